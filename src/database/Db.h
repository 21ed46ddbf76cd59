#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlError;

struct sqlite3;

// The one connection to vesk.mdb (an SQLite file) and a small helper over it.
// Every value reaches SQL as a bound parameter; no value is pasted into SQL.
namespace Db {

inline constexpr char kConnectionName[] = "cn";

// A failure: the engine's number and description, for the standard error box.
struct Error {
    long number = 0;
    QString description;
    bool isSet() const { return number != 0 || !description.isEmpty(); }
};

// All rows of a query, fetched at once, so the count is exact before any row
// is visited. Values are looked up by column name without regard to case.
class Rows {
public:
    int count() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool ok() const { return !m_error.isSet(); }
    const Error& error() const { return m_error; }
    const QSqlRecord& row(int index) const { return m_rows.at(index); }
    // Null QVariant for a missing column or row.
    QVariant value(int row, const QString& column) const;
    QVariant value(const QString& column) const { return value(0, column); }
    QStringList columns() const;

private:
    friend Rows query(const QString&, const QVariantList&);
    friend Rows query(QSqlDatabase, const QString&, const QVariantList&);
    QList<QSqlRecord> m_rows;
    QSqlRecord m_columns;
    Error m_error;
};

// The connection `cn`.
QSqlDatabase cn();
// Opens `cn` on an SQLite file (created when missing). On failure the
// connection stays closed and the error says why.
bool open(const QString& path, Error* error = nullptr);
// Closes and removes `cn` (tests, and the end of the process).
void close();
bool isOpen();
// How many times `cn` has been opened: what is remembered about the file
// holds for one opening.
int openings();

// Prepares an SQLite connection: a double-quoted name that is no column is an
// error (not a text literal), and the text folding: the functions vfold(x),
// vcompact(x) and vcontains(text, part) (byte for byte, for folded text),
// vfoldcontains(x, part) and vcompactcontains(x, part) (vcontains(vfold(x),
// part) and vcontains(vcompact(x), part), without the folded text made),
// the collation VNOCASE and a LIKE that ignores case and accents for every
// letter. `open` does this for `cn`; other connections (report windows,
// sibling databases) call it themselves.
bool registerTextFolding(QSqlDatabase db);

// Text folded as the lookups compare it: case folded, accents removed.
QString fold(const QString& text);
// Folded text without its blanks and punctuation ('%' and '_' are kept, as
// characters of their own): how the address searches compare, so that
// "Major, 5", "Major 5" and "Major5" are one text. SQL: vcompact(x).
QString foldCompact(const QString& text);

// Escapes user text for  LIKE ? ESCAPE '\'  so '%', '_' and '\' match
// literally; contains() wraps it in '%'.
QString likeEscape(const QString& text);
QString likeContains(const QString& text);
QString likeStartsWith(const QString& text);

// Runs a query on `cn` (or on another connection) with positional "?" values.
Rows query(const QString& sql, const QVariantList& params = {});
Rows query(QSqlDatabase db, const QString& sql, const QVariantList& params = {});

// Runs a statement; false and the error on failure. rowsAffected when asked.
//
// A write that finds a table of search copies gone (another program dropped
// it, and the triggers of the table it copies, which name it, stay) makes
// that table again and runs once more, in one transaction: the caller's
// when one is open, else one of its own, so that the table and the write
// land together or not at all. When the table cannot be made, the failure
// says so in Catalan, or says why the file took no change.
bool exec(const QString& sql, const QVariantList& params = {}, Error* error = nullptr,
          int* rowsAffected = nullptr);
bool exec(QSqlDatabase db, const QString& sql, const QVariantList& params = {},
          Error* error = nullptr, int* rowsAffected = nullptr);

// One column's value, in column order.
using Values = QList<QPair<QString, QVariant>>;

// Updates the row whose key columns equal the given values, or inserts it when
// there is none. The key columns and their values are part of `values`.
bool upsert(const QString& table, const QStringList& keyColumns, const Values& values,
            Error* error = nullptr);
bool upsert(QSqlDatabase db, const QString& table, const QStringList& keyColumns,
            const Values& values, Error* error = nullptr);

// Inserts one row; `newId` gets the key the database gave it (the rowid of
// an INTEGER PRIMARY KEY AUTOINCREMENT table).
bool insert(const QString& table, const Values& values, Error* error = nullptr,
            qint64* newId = nullptr);

// Table and column names cannot be bound: they come from the program, never
// from the user; this quotes one for SQL.
QString ident(const QString& name);

// A transaction on `cn` (a savepoint, so guards nest). Rolls back unless
// commit() succeeded.
//
// SQLite undoes a whole transaction by itself when a write fails for want of
// room or for a disk error; the guards know it then (lost()). A guard opened
// inside a lost or abandoned one does not begin, since it would start a
// transaction of its own and commit it alone, and commit() fails with the
// cause rather than with SQLite's "no such savepoint".
class Transaction {
public:
    enum class Lock {
        // The write lock is taken at the first write.
        Deferred,
        // The write lock is taken at once when this guard is the outermost
        // (BEGIN IMMEDIATE): another program writing the same file waits until
        // the commit, so what is read inside stays true until then.
        Write,
        // The whole file taken at once when this guard is the outermost
        // (BEGIN EXCLUSIVE): no other program reads it until the commit, and
        // the guard does not begin while another program reads it, so that
        // the commit cannot find a reader in its way.
        Exclusive,
    };

    Transaction();
    explicit Transaction(Lock lock);
    explicit Transaction(QSqlDatabase db, Lock lock = Lock::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return m_active; }
    // True while active when SQLite has rolled the transaction back itself:
    // nothing of it will reach the file.
    bool lost() const;
    // Undoes the whole transaction, the guards around this one included;
    // each of them then fails its commit with `cause`.
    void abandon(const Error& cause);
    bool commit(Error* error = nullptr);
    void rollback();
    // Why the guard did not begin, or why its commit failed.
    const Error& error() const { return m_error; }

private:
    void end();

    QSqlDatabase m_db;
    QString m_name;
    bool m_active = false;
    bool m_outermostBegin = false; // began with BEGIN IMMEDIATE or EXCLUSIVE
    Error m_error;
};

// Settings of `cn` for a one-off bulk job (the schema upkeep; the copy a
// benchmark measures it against): a page cache large enough for the job's
// changed pages to stay in memory until it commits instead of spilling to the
// file half-way, and pages freed by a dropped table not overwritten one by
// one (rows deleted inside pages still are). Journal and sync stay as they
// are: the job stays all or nothing. The previous settings come back when
// the object goes.
class BulkJob {
public:
    BulkJob();
    ~BulkJob();
    BulkJob(const BulkJob&) = delete;
    BulkJob& operator=(const BulkJob&) = delete;

private:
    QVariant m_cacheSize;
    QVariant m_secureDelete;
};

Error lastError(const QSqlDatabase& db);
// A failure of a statement on `db` as the helpers above give it: a failure of
// the file said in Catalan, no room with the number ErrorDiscPle.
Error errorOf(const QSqlDatabase& db, const QSqlError& error);

// A failure for want of room on the disk (SQLite's "database or disk is
// full", a write the system refused for lack of space or over a file-size
// limit) comes with the number ErrorDiscPle, as a failed settings write does,
// and a Catalan description. True for such a failure.
bool isDiskFull(const Error& error);
// True for a failure of the file rather than of the statement: no room, a
// read or write error, a damaged or locked file, no memory, a lost
// transaction. What the transaction did before it may not reach the file.
bool isFileFailure(const Error& error);
// True for a file another program holds (SQLite's "database is locked").
bool isHeld(const Error& error);
// The failure as a box shows it. A failure of the file (a full disk, a file
// another program holds, a read-only file or folder, a disk error, a damaged
// file) says why in Catalan, what was not done ("no s'ha desat el projecte
// 12") and what to do; any other failure as it is.
Error explainFailure(const Error& cause, const QString& consequence);
// Why, as explainFailure says it ("La base de dades està bloquejada per un
// altre programa que la fa servir"), without what was not done nor the
// advice; any other failure's description as it is.
QString failureReason(const Error& cause);

// SQLite's own handle of an open connection; null for any other driver.
sqlite3* sqliteHandle(const QSqlDatabase& db);

} // namespace Db
