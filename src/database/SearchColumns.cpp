#include "database/SearchColumns.h"

#include "database/Connection.h"
#include "database/Db.h"
#include "database/LockWait.h"
#include "database/SchemaBatch.h"
#include "database/TableRebuild.h"

#include <QHash>
#include <QPair>
#include <QSet>

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <optional>

namespace SearchColumns {

QString copiesTable(const QString& table) {
    return table + QStringLiteral("Cerca");
}

namespace {

QStringList names(const char* list) {
    return QString::fromUtf8(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Holder name and address of a certificate table.
Table certificate(const char* table, const char* name, const char* address) {
    return {
        QString::fromUtf8(table),
        {{kName, {QString::fromUtf8(name)}, false, true}, {kAddress, names(address), true, true}}};
}

const Table* findTable(const QString& table) {
    for (const Table& t : tables())
        if (t.table.compare(table, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The source columns of a copy of `row` (a table's name and a dot), joined.
QString joined(const Copy& copy, const QString& row) {
    QStringList parts;
    for (const QString& source : copy.sources) {
        const QString value = row + Db::ident(source);
        parts << (copy.nullAsEmpty ? QStringLiteral("COALESCE(%1,'')").arg(value) : value);
    }
    return parts.join(QStringLiteral(" || "));
}

// The copy folded from the columns of `row`.
QString expression(const Copy& copy, const QString& row) {
    return (copy.compact ? QStringLiteral("vcompact(") : QStringLiteral("vfold(")) +
           joined(copy, row) + QLatin1Char(')');
}

// Whether the columns of `row`, folded as the copy is, hold the folded text
// of the parameter: what a search reads of a row whose copy it cannot use.
QString readMatch(const Copy& copy, const QString& row) {
    return (copy.compact ? QStringLiteral("vcompactcontains(") : QStringLiteral("vfoldcontains(")) +
           joined(copy, row) + QStringLiteral(", ?)");
}

// "expr, expr" of the copies over the row `row`.
QString values(const Table& t, const QString& row) {
    QStringList list;
    for (const Copy& copy : t.copies)
        list << expression(copy, row);
    return list.join(QStringLiteral(", "));
}

QString columns(const Table& t) {
    QStringList list;
    for (const Copy& copy : t.copies)
        list << Db::ident(copy.column);
    return list.join(QLatin1Char(','));
}

// The triggers that mark the copies, and those of earlier builds, which
// folded them with this program's functions.
QString trigger(const Table& t, const char* what) {
    return t.table + QStringLiteral("_CercaPendent_") + QLatin1String(what);
}

QString earlierTrigger(const Table& t, const char* what) {
    return t.table + QStringLiteral("_Cerca_") + QLatin1String(what);
}

const char* const kTriggers[] = {"Alta", "Canvi", "Baixa"};

// The pending copies, found without reading the others.
QString pendingIndex(const Table& t) {
    return copiesTable(t.table) + QLatin1Char('_') + kPending;
}

// The table of copies: the row's id, a copy each, the pending mark.
QList<QPair<QString, QString>> copiesColumns(const Table& t) {
    QList<QPair<QString, QString>> columnTypes{
        {QStringLiteral("Id"), QStringLiteral("LONG PRIMARY KEY")}};
    for (const Copy& copy : t.copies)
        columnTypes.append({copy.column, QStringLiteral("MEMO")});
    columnTypes.append({kPending, QStringLiteral("LONG")});
    return columnTypes;
}

bool fill(QSqlDatabase db, const Table& t, Db::Error* error) {
    const QString side = Db::ident(copiesTable(t.table));
    return Db::exec(db, QStringLiteral("DELETE FROM ") + side, {}, error) &&
           Db::exec(db,
                    QStringLiteral("INSERT INTO ") + side + QStringLiteral(" (Id,") + columns(t) +
                        QStringLiteral(") SELECT rowid, ") + values(t, QString()) +
                        QStringLiteral(" FROM ") + Db::ident(t.table),
                    {}, error);
}

// Plain SQL only, so that every SQLite client runs them: a new row, or a row
// whose id or searched text changed, gets a copy marked pending; a row that
// goes takes its copy. Old copies are deleted before the new one goes in, so
// that no conflict arises whatever conflict rule the writing statement has.
bool makeTriggers(QSqlDatabase db, const Table& t, Db::Error* error) {
    const QString side = Db::ident(copiesTable(t.table));
    const QString on = QStringLiteral(" ON ") + Db::ident(t.table);
    const QString mark = QStringLiteral("INSERT INTO ") + side + QStringLiteral(" (Id, ") +
                         Db::ident(kPending) + QStringLiteral(") VALUES (NEW.rowid, 1); END");
    QStringList changed{QStringLiteral("OLD.rowid IS NOT NEW.rowid")};
    for (const Copy& copy : t.copies)
        for (const QString& source : copy.sources)
            changed << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(Db::ident(source));
    const QString create = QStringLiteral("CREATE TRIGGER IF NOT EXISTS ");
    return Db::exec(db,
                    QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (Id) WHERE %3 IS NOT NULL")
                        .arg(Db::ident(pendingIndex(t)), side, Db::ident(kPending)),
                    {}, error) &&
           Db::exec(db,
                    create + Db::ident(trigger(t, "Alta")) + QStringLiteral(" AFTER INSERT") + on +
                        QStringLiteral(" BEGIN DELETE FROM ") + side +
                        QStringLiteral(" WHERE Id = NEW.rowid; ") + mark,
                    {}, error) &&
           Db::exec(db,
                    create + Db::ident(trigger(t, "Canvi")) + QStringLiteral(" AFTER UPDATE") + on +
                        QStringLiteral(" WHEN ") + changed.join(QStringLiteral(" OR ")) +
                        QStringLiteral(" BEGIN DELETE FROM ") + side +
                        QStringLiteral(" WHERE Id IN (OLD.rowid, NEW.rowid); ") + mark,
                    {}, error) &&
           Db::exec(db,
                    create + Db::ident(trigger(t, "Baixa")) + QStringLiteral(" AFTER DELETE") + on +
                        QStringLiteral(" BEGIN DELETE FROM ") + side +
                        QStringLiteral(" WHERE Id = OLD.rowid; END"),
                    {}, error);
}

bool dropEarlierTriggers(const Table& t, Db::Error* error) {
    for (const char* what : kTriggers)
        if (!Db::exec(QStringLiteral("DROP TRIGGER IF EXISTS ") +
                          Db::ident(earlierTrigger(t, what)),
                      {}, error))
            return false;
    return true;
}

// Folds the pending copies from their rows, walking the pending ones alone.
bool foldMarked(const Table& t, Db::Error* error) {
    const QString side = Db::ident(copiesTable(t.table));
    const QString source = Db::ident(t.table);
    return Db::exec(QStringLiteral("UPDATE %1 SET (%2,%3) = (SELECT %4, NULL FROM %5 WHERE "
                                   "%5.rowid = %1.Id) WHERE %3 IS NOT NULL")
                        .arg(side, columns(t), Db::ident(kPending),
                             values(t, source + QLatin1Char('.')), source),
                    {}, error);
}

// Makes the missing copies (rows another program's write left without one),
// drops those of no row and folds the pending ones.
bool foldAll(const Table& t, bool missing) {
    const QString side = Db::ident(copiesTable(t.table));
    const QString source = Db::ident(t.table);
    return (!missing ||
            (Db::exec(QStringLiteral("INSERT INTO %1 (Id,%2) SELECT rowid, %3 FROM %4 WHERE "
                                     "rowid NOT IN (SELECT Id FROM %1)")
                          .arg(side, columns(t), values(t, source + QLatin1Char('.')), source)) &&
             Db::exec(QStringLiteral("DELETE FROM %1 WHERE Id NOT IN (SELECT rowid FROM %2)")
                          .arg(side, source)))) &&
           foldMarked(t, nullptr);
}

// How many copies (or rows) a table holds and the sum of their ids: a copy
// deleted, made, or moved to another id changes it. Read from the ids alone.
using Signature = QPair<qint64, qint64>;

QString signatureOf(const QString& table, const char* id) {
    return QStringLiteral("SELECT count(*) AS n, ifnull(sum(%1), 0) AS s FROM %2")
        .arg(QLatin1String(id), Db::ident(table));
}

std::optional<Signature> copiesSignature(const Table& t, Db::Error* error) {
    const Db::Rows rows = Db::query(signatureOf(copiesTable(t.table), "Id"));
    if (!rows.ok()) {
        if (error)
            *error = rows.error();
        return std::nullopt;
    }
    return Signature{rows.value(QStringLiteral("n")).toLongLong(),
                     rows.value(QStringLiteral("s")).toLongLong()};
}

// What this connection last found of a table: as the file stood at
// `version`, every row had its copy, and the copies had `copies`.
struct Whole {
    int opening = 0;
    qint64 version = -1;
    Signature copies{-1, 0};
};

QHash<QString, Whole>& wholeAt() {
    static QHash<QString, Whole> known;
    return known;
}

void rememberWhole(const Table& t, qint64 version, const Signature& copies) {
    wholeAt().insert(t.table, Whole{Db::openings(), version, copies});
}

// Every source column is there (an upkeep that failed half-way may have
// left one out): the copies cannot be folded otherwise.
bool hasSources(const QSqlDatabase& db, const Table& t) {
    for (const Copy& copy : t.copies)
        for (const QString& source : copy.sources)
            if (!ExisteCampo(db, t.table, source))
                return false;
    return true;
}

// Makes on `db` the table of copies another program dropped, with its
// triggers (theirs name it, so until then every write to the table's rows
// fails, whoever writes), filled from the rows.
bool remake(QSqlDatabase db, const Table& t, Db::Error* error) {
    if (!hasSources(db, t))
        return false;
    QList<SqlColumn> columns;
    for (const auto& [name, typeWords] : copiesColumns(t))
        columns.append(SqlColumn::fromTypeWords(name, typeWords));
    return Db::exec(db, createTableSql(copiesTable(t.table), columns), {}, error) &&
           makeTriggers(db, t, error) && fill(db, t, error);
}

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds& pause() {
    static std::chrono::milliseconds length{1000};
    return length;
}

// A try on a table's copies that could not be made at once: on which
// opening, as the file stood (data_version) and when.
struct FailedTry {
    int opening = 0;
    qint64 version = -1;
    Clock::time_point at;
};

QHash<QString, FailedTry>& failedTries() {
    static QHash<QString, FailedTry> failed;
    return failed;
}

// Runs `work` on the copies of `t` at once, or not at all: a write that
// would wait for another program, or undo the caller's work when it fails,
// is not begun. It takes the whole file from its start, with no wait, so
// that while another program reads or writes the file it fails before any
// work, holding SQLite's lock for an instant: a write begun before the
// readers are gone would do all the work and then fail to commit, keeping
// every new reader out meanwhile (SQLite takes the lock that does so to
// spill a large change and to commit), and undo it.
//
// A try that failed is not made again, at the next search, on the file as
// it stood: only once another program has written it (`version`, SQLite's
// data_version, changed) or after the pause. Meanwhile the searches match
// the rows' own columns, so a keystroke costs no try, and another program
// meets the lock once a pause at most.
bool tryAtOnce(const Table& t, qint64 version, const std::function<bool()>& work) {
    sqlite3* handle = Db::sqliteHandle(Db::cn());
    if (!handle || !sqlite3_get_autocommit(handle))
        return false;
    const auto failed = failedTries().constFind(t.table);
    if (failed != failedTries().cend() && failed->opening == Db::openings() &&
        failed->version == version && Clock::now() < failed->at + pause())
        return false;
    const LockWait noWait(std::chrono::milliseconds(0));
    Db::Transaction transaction(Db::Transaction::Lock::Exclusive);
    if (transaction.isActive() && work() && transaction.commit()) {
        failedTries().remove(t.table);
        return true;
    }
    failedTries().insert(t.table, FailedTry{Db::openings(), version, Clock::now()});
    return false;
}

// Where the copies of a table stand for a search.
enum class Copies {
    Folded,  // every row has its copy, folded
    Pending, // some copies are still to be folded
    Missing, // some rows may have no copy
    None,    // the table of copies is gone
};

// Whether some row may lack its copy. Looked at only when another program
// has written the file since the table was last found whole (SQLite's
// data_version), and then by the copies' signature first: the rows are read
// (their ids alone) only when the copies changed. The copies follow the rows
// by their triggers, whoever writes.
std::optional<bool> missingCopies(const Table& t, qint64* version, Db::Error* error) {
    const Db::Rows current = Db::query(QStringLiteral("PRAGMA data_version"));
    if (!current.ok()) {
        *error = current.error();
        return std::nullopt;
    }
    *version = current.row(0).value(0).toLongLong();
    const Whole known = wholeAt().value(t.table);
    const bool sameOpening = known.opening == Db::openings();
    if (sameOpening && known.version == *version)
        return false;
    const std::optional<Signature> copies = copiesSignature(t, error);
    if (!copies)
        return std::nullopt;
    if (sameOpening && known.copies == *copies) {
        rememberWhole(t, *version, *copies);
        return false;
    }
    const Db::Rows rows = Db::query(signatureOf(t.table, "rowid"));
    if (!rows.ok()) {
        *error = rows.error();
        return std::nullopt;
    }
    // The copies read before the rows: a later change of the copies shows
    // against them at the next search.
    if (Signature{rows.value(QStringLiteral("n")).toLongLong(),
                  rows.value(QStringLiteral("s")).toLongLong()} != *copies)
        return true;
    rememberWhole(t, *version, *copies);
    return false;
}

// Makes the copies of `t` ready for a search, folding them when it can at
// once; none and the error when the file cannot be read.
std::optional<Copies> readyCopies(const Table& t, Db::Error* error) {
    qint64 version = -1;
    const std::optional<bool> missing = missingCopies(t, &version, error);
    if (!missing) {
        // Another program may have dropped the table of copies: made again
        // when it can be at once, else the rows are searched by their own
        // columns. A file that cannot be read says so.
        if (Db::isFileFailure(*error))
            return std::nullopt;
        const Db::Rows stored = Db::query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = "
                                                         "'table' AND name = ? COLLATE NOCASE"),
                                          {copiesTable(t.table)});
        if (!stored.ok())
            *error = stored.error();
        if (!stored.ok() || !stored.isEmpty())
            return std::nullopt;
        *error = {};
        const bool remade = tryAtOnce(t, version, [&t] { return remake(Db::cn(), t, nullptr); });
        return remade ? Copies::Folded : Copies::None;
    }
    const Db::Rows pending =
        Db::query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NOT NULL LIMIT 1")
                      .arg(Db::ident(copiesTable(t.table)), Db::ident(kPending)));
    if (!pending.ok()) {
        *error = pending.error();
        return std::nullopt;
    }
    if (!*missing && pending.isEmpty())
        return Copies::Folded;
    // When it made missing copies, their signature, read before the commit.
    Signature copies;
    const bool folded = tryAtOnce(t, version, [&t, &missing, &copies] {
        if (!foldAll(t, *missing))
            return false;
        if (!*missing)
            return true;
        const std::optional<Signature> made = copiesSignature(t, nullptr);
        if (made)
            copies = *made;
        return made.has_value();
    });
    if (!folded)
        return *missing ? Copies::Missing : Copies::Pending;
    // This connection's own writes leave the version as it was read.
    if (*missing)
        rememberWhole(t, version, copies);
    return Copies::Folded;
}

} // namespace

const QList<Table>& tables() {
    static const QList<Table> all = [] {
        QList<Table> list;
        for (const char* t : {"Individual", "Comuna", "Escomesa", "Revision", "Marcha",
                              "Inspeccion", "InspeccionComuna", "GLPPropio", "GLPDepositos"})
            list << certificate(t, "Cliente", "Direccion Num Esc Piso Puerta");
        list << certificate("Croquis", "Cliente", "Direccion Num Piso Puerta")
             << certificate("VehiclesEsbarjo", "CliNom", "CliDirNom CliDirNum CliDirPis")
             << certificate("CorreccionAnomalias", "CliNom", "CliDirNom")
             << Table{QStringLiteral("Clientes"),
                      {{QStringLiteral("CercaTitular"), {QStringLiteral("titular")}, false, false},
                       {QStringLiteral("CercaDni"), {QStringLiteral("dni")}, false, false}}};
        return list;
    }();
    return all;
}

const Copy* find(const QString& table, const QString& column) {
    const Table* t = findTable(table);
    if (!t)
        return nullptr;
    for (const Copy& copy : t->copies)
        if (copy.column.compare(column, Qt::CaseInsensitive) == 0)
            return &copy;
    return nullptr;
}

QString searchedTableOf(const QString& copies) {
    for (const Table& t : tables())
        if (copiesTable(t.table).compare(copies, Qt::CaseInsensitive) == 0)
            return t.table;
    return {};
}

bool remakeCopies(QSqlDatabase db, const QString& table, Db::Error* error) {
    const Table* t = findTable(table);
    return t && remake(db, *t, error);
}

std::chrono::milliseconds retryPause() {
    return pause();
}

void setRetryPause(std::chrono::milliseconds length) {
    pause() = length;
}

PagedQuery::Statement contains(const QString& table, const QStringList& copies, const QString& text,
                               const QString& columns, bool descending) {
    PagedQuery::Statement statement;
    statement.descending = descending;
    const Table* searched = findTable(table);
    std::optional<Copies> state = Copies::Folded;
    if (searched)
        state = readyCopies(*searched, &statement.failure);
    if (!state)
        return statement;
    const QString row = Db::ident(table) + QLatin1Char('.');
    QStringList stored, read;
    QVariantList storedParams, readParams;
    for (const QString& column : copies) {
        const Copy* copy = find(table, column);
        const QString folded = copy && copy->compact ? Db::foldCompact(text) : Db::fold(text);
        stored << QStringLiteral("vcontains(c.%1, ?)").arg(Db::ident(column));
        read << (copy ? readMatch(*copy, row) : QStringLiteral("vcontains(NULL, ?)"));
        storedParams << folded;
        readParams << folded;
    }
    const QString side = Db::ident(copiesTable(table));
    const QString mark = QStringLiteral("c.") + Db::ident(kPending);
    const QString storedMatch = QLatin1Char('(') + stored.join(QStringLiteral(" OR ")) + ')';
    const QString readMatch = QLatin1Char('(') + read.join(QStringLiteral(" OR ")) + ')';
    // CROSS JOIN keeps the copies the outer loop, walked in key order; the
    // stored copies are tested there, so a row that does not match (and is
    // not pending) is never read.
    statement.select = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + side +
                       QStringLiteral(" AS c CROSS JOIN ") + Db::ident(table);
    statement.key = QStringLiteral("c.Id");
    switch (*state) {
    case Copies::Folded:
        statement.where = row + QStringLiteral("rowid = c.Id AND ") + storedMatch;
        statement.params = storedParams;
        break;
    case Copies::Pending:
        statement.where = QStringLiteral("%1rowid = c.Id AND (%2 IS NOT NULL OR %3) AND (%2 IS "
                                         "NULL OR %4)")
                              .arg(row, mark, storedMatch, readMatch);
        statement.params = storedParams + readParams;
        break;
    case Copies::Missing:
        // Rows without a copy are only found by walking the rows themselves.
        statement.select = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
                           Db::ident(table) + QStringLiteral(" LEFT JOIN ") + side +
                           QStringLiteral(" AS c ON c.Id = ") + row + QStringLiteral("rowid");
        statement.key = row + QStringLiteral("rowid");
        statement.where = QStringLiteral("(c.Id IS NOT NULL AND %1 IS NULL AND %2) OR ((c.Id IS "
                                         "NULL OR %1 IS NOT NULL) AND %3)")
                              .arg(mark, storedMatch, readMatch);
        statement.params = storedParams + readParams;
        break;
    case Copies::None:
        statement.select =
            QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + Db::ident(table);
        statement.key = row + QStringLiteral("rowid");
        statement.where = readMatch;
        statement.params = readParams;
        break;
    }
    return statement;
}

void AgregarCamposCerca() {
    QSet<QString> existing;
    const Db::Rows rows = Db::query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('trigger', 'index')"));
    for (int i = 0; i < rows.count(); ++i)
        existing.insert(rows.value(i, QStringLiteral("name")).toString());
    const auto all = [&existing](const Table& t, QString (*name)(const Table&, const char*)) {
        for (const char* what : kTriggers)
            if (!existing.contains(name(t, what)))
                return false;
        return true;
    };
    const auto any = [&existing](const Table& t, QString (*name)(const Table&, const char*)) {
        for (const char* what : kTriggers)
            if (existing.contains(name(t, what)))
                return true;
        return false;
    };

    for (const Table& t : tables()) {
        if (!hasSources(Db::cn(), t))
            continue;
        const QString side = copiesTable(t.table);
        SchemaBatch batch(side, kPending);
        if (ExisteCampo(side, QStringLiteral("Id"))) {
            // Copies of an earlier build: the mark joins them. They are true
            // when that build's triggers were all there, since they ran on
            // every write (no other program could write the table).
            const bool keptTrue = all(t, earlierTrigger);
            batch.add(side, kPending, QStringLiteral("LONG"));
            batch.rows([t, keptTrue](Db::Error* error) {
                return dropEarlierTriggers(t, error) && makeTriggers(Db::cn(), t, error) &&
                       (keptTrue || fill(Db::cn(), t, error));
            });
        } else {
            // A new table of copies: made and filled in one batch, with its
            // triggers.
            batch.createWith(side, copiesColumns(t));
            batch.rows([t](Db::Error* error) {
                return makeTriggers(Db::cn(), t, error) && fill(Db::cn(), t, error);
            });
        }
        if (batch.run())
            continue;
        if (all(t, trigger) && !any(t, earlierTrigger) && existing.contains(pendingIndex(t)))
            continue;
        // Copies without their triggers may be stale: made again from the rows.
        Db::Transaction repair;
        if (dropEarlierTriggers(t, nullptr) && makeTriggers(Db::cn(), t, nullptr) &&
            fill(Db::cn(), t, nullptr))
            repair.commit();
    }
}

} // namespace SearchColumns
