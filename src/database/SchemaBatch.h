#pragma once

#include "database/Db.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

// One guarded batch of a schema step. The batch runs only when its guard
// column is missing; then every statement runs in order. A column or table
// that is already there is left as it is; a statement that fails (its table
// is missing, say) is skipped and the rest still applies. The whole batch is
// one transaction, so a start that stops half-way leaves nothing behind and
// the next start runs it again. A failure of the file (no room on the disk, a
// disk error) or a transaction SQLite undid stops the batch and abandons the
// transaction around it: the upkeep that runs it stops there, whole.
//
// SQLite cannot create a table without columns: a `create` followed by the
// additions to that table becomes one CREATE TABLE with those columns (and
// the key and indexes the batch adds), in the same order. Type changes, key
// additions and dropped columns rebuild the table, keeping its rows and its
// column order; consecutive changes to one table rebuild it once.
class SchemaBatch {
public:
    using RowWork = std::function<bool(Db::Error*)>;

    SchemaBatch(QString guardTable, QString guardColumn);

    // "CREATE TABLE t" with no columns.
    SchemaBatch& create(const QString& table);
    // "ALTER TABLE t ADD COLUMN c <type words>".
    SchemaBatch& add(const QString& table, const QString& column, const QString& typeWords);
    SchemaBatch& add(const QString& table, const QStringList& columns, const QString& typeWords);
    // A counted run: base1 .. baseN, one addition each.
    SchemaBatch& addRun(const QString& table, const QString& base, int from, int to,
                        const QString& typeWords);
    // "ALTER TABLE t ALTER COLUMN c <type words>".
    SchemaBatch& alter(const QString& table, const QString& column, const QString& typeWords);
    // "ALTER TABLE t DROP COLUMN c".
    SchemaBatch& drop(const QString& table, const QString& column);
    // "CREATE TABLE t(c type,...)" in one statement.
    SchemaBatch& createWith(const QString& table,
                            const QList<QPair<QString, QString>>& columnTypes);
    // "CREATE INDEX c ON t (c)".
    SchemaBatch& index(const QString& table, const QString& column);
    // "ALTER TABLE t ADD PRIMARY KEY (c)".
    SchemaBatch& primaryKey(const QString& table, const QString& column);
    // "UPDATE t SET c = value WHERE c IS NULL".
    SchemaBatch& setWhereNull(const QString& table, const QString& column, const QVariant& value);
    // Row work of the step (filling or copying rows).
    SchemaBatch& rows(RowWork work);

    // Runs the batch when its guard column is missing. Returns true when it
    // ran and was kept; `lastError` gets the most recent failure of the batch
    // (unset when every statement succeeded). False with `lastError` set when
    // the batch stopped for a failure of the file, or could not begin inside
    // an upkeep that had stopped: nothing of it is kept.
    bool run(Db::Error* lastError = nullptr) const;

    const QString& guardTable() const { return m_guardTable; }
    const QString& guardColumn() const { return m_guardColumn; }

private:
    enum class Kind { Create, Add, Alter, Drop, CreateWith, Index, PrimaryKey, SetWhereNull, Rows };
    struct Op {
        Kind kind;
        QString table;
        QString column;
        QString typeWords;
        QList<QPair<QString, QString>> columnTypes;
        QVariant value;
        RowWork work;
    };

    bool runOp(const Op& op, Db::Error* error) const;
    // Runs the operation at `i`, or the run of operations that starts there
    // when they can be done at once; returns the index of the next one.
    qsizetype runFrom(qsizetype i, const Db::Transaction& transaction, Db::Error* error) const;
    static bool changesColumns(const Op& op);
    // The end of the run of operations like `at` on its table: column
    // changes, or fillings of Null.
    qsizetype runEnd(qsizetype at) const;
    // Fills the Nulls of several columns in one pass over the rows, as the
    // fillings one after the other would; false, having changed nothing,
    // when the statement fails (a column is missing, say).
    bool fillNullsAtOnce(qsizetype from, qsizetype to) const;
    // Works out what a run of column changes makes of an existing table and
    // writes it at once: nothing when the columns stay as they are, ADD
    // COLUMN for each new column, or a single rebuild when a column changes,
    // goes or becomes the key. Returns false, having changed nothing, where
    // the changes must be made one by one (a change that would fail, a table
    // not laid out as this program lays out its tables).
    bool reshapeAtOnce(qsizetype from, qsizetype to, Db::Error* error) const;
    // Creates a missing table from the additions that follow its `create`;
    // returns the index of the first operation not consumed.
    qsizetype createCoalesced(qsizetype at, Db::Error* error) const;

    QString m_guardTable;
    QString m_guardColumn;
    QList<Op> m_ops;
};
