/*
 * Applies a batch of schema changes to the SQLite file once: a guard column marks the batch as
 * done, and run() carries out the queued operations inside one transaction. The builder methods
 * only append Op records in call order. run() walks them through runFrom, which groups consecutive
 * operations on one table: a new table is created with all its columns, several NULL fills become
 * one UPDATE, and several column changes become one rebuild or a series of ALTER TABLE ADD COLUMN.
 * When a grouped attempt fails without losing the transaction, the same operations are replayed
 * singly through runOp and the helpers of the anonymous namespace.
 */
#include "database/SchemaBatch.h"

#include "database/Connection.h"
#include "database/ForeignKeysOff.h"
#include "database/TableRebuild.h"

#include <QSet>
#include <QSqlQuery>

#include <optional>

namespace {

// Errors built here carry code -1 and a Catalan text; they are used for conditions this file
// detects itself rather than ones SQLite reports.
Db::Error failure(const QString& description) {
    return {-1, description};
}

// Lets callers write `return fail(error, ...)`; with a null pointer only false comes back.
bool fail(Db::Error* error, const QString& description) {
    if (error)
        *error = failure(description);
    return false;
}

// Compares without case, as SQLite matches column names, so "ID" finds "id"; the first match wins
// and -1 means absent.
int indexOfColumn(const QList<SqlColumn>& columns, const QString& name) {
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

bool hasPrimaryKey(const QList<SqlColumn>& columns) {
    for (const SqlColumn& c : columns)
        if (c.primaryKey)
            return true;
    return false;
}

QString missingTable(const QString& table) {
    return QStringLiteral("No existeix la taula '%1'.").arg(table);
}

QString missingColumn(const QString& table, const QString& column) {
    return QStringLiteral("No existeix el camp '%1' a la taula '%2'.").arg(column, table);
}

QString indexSql(const QString& table, const QString& column) {
    return QStringLiteral("CREATE INDEX ") + Db::ident(column) + QStringLiteral(" ON ") +
           Db::ident(table) + QStringLiteral(" (") + Db::ident(column) + QLatin1Char(')');
}

// Chooses between ALTER TABLE ADD COLUMN and a full rebuild with the new column appended last,
// according to what addableInPlace says of the type words.
bool addColumn(const QString& table, const QString& column, const QString& typeWords,
               Db::Error* error) {
    const QSqlDatabase db = Db::cn();
    const auto columns = readColumns(db, table);
    if (!columns)
        return fail(error, missingTable(table));
    // The column is there already (a batch stopped half-way): nothing to do,
    // and the rest of the batch still applies.
    if (indexOfColumn(*columns, column) >= 0)
        return true;
    const SqlColumn added = SqlColumn::fromTypeWords(column, typeWords);
    if (added.addableInPlace())
        return Db::exec(db,
                        QStringLiteral("ALTER TABLE ") + Db::ident(table) +
                            QStringLiteral(" ADD COLUMN ") + added.definition(),
                        {}, error);
    // A column that cannot be added in place is not taken into a rebuild of a table that already
    // has a key.
    if (hasPrimaryKey(*columns))
        return fail(error, QStringLiteral("La taula '%1' ja té clau primària.").arg(table));
    return rebuildTable(db, table, *columns + QList<SqlColumn>{added}, error);
}

// Rebuilds the table after `change` has rewritten one of its columns; the
// change returns false (with its reason) to leave the table as it is.
bool changeColumn(const QString& table, const QString& column,
                  const std::function<bool(QList<SqlColumn>&, int, Db::Error*)>& change,
                  Db::Error* error) {
    const QSqlDatabase db = Db::cn();
    auto columns = readColumns(db, table);
    if (!columns)
        return fail(error, missingTable(table));
    const int at = indexOfColumn(*columns, column);
    if (at < 0)
        return fail(error, missingColumn(table, column));
    // The change has already written its reason into `error`; returning before the rebuild leaves
    // the stored table untouched.
    if (!change(*columns, at, error))
        return false;
    return rebuildTable(db, table, *columns, error);
}

// The column as "ALTER COLUMN <type words>" leaves it: the new type, and the
// key and NOT NULL it had.
SqlColumn altered(const SqlColumn& column, const QString& typeWords) {
    // Example: a column "ID INTEGER PRIMARY KEY NOT NULL" altered to "LONG" keeps its key and NOT
    // NULL; new type words can add these flags but never remove them.
    SqlColumn changed = SqlColumn::fromTypeWords(column.name, typeWords);
    changed.primaryKey = changed.primaryKey || column.primaryKey;
    changed.notNull = changed.notNull || column.notNull;
    return changed;
}

// Rebuilds the whole table even when altered() yields the same column; only the grouped path in
// reshapeAtOnce skips unchanged columns.
bool alterColumn(const QString& table, const QString& column, const QString& typeWords,
                 Db::Error* error) {
    return changeColumn(
        table, column,
        [&](QList<SqlColumn>& columns, int at, Db::Error*) {
            columns[at] = altered(columns[at], typeWords);
            return true;
        },
        error);
}

// True when SQLite could drop the column in place: no index, key or
// reference uses it, and no view or trigger could.
bool droppable(const QSqlDatabase& db, const QString& table, const SqlColumn& column) {
    // A key or reference on the column rules it out without asking SQLite.
    if (column.primaryKey || !column.references.isEmpty())
        return false;
    // One row comes back if the file holds any view or trigger at all, or if an index of this
    // table is partial, has an expression or rowid key column, or keys on this column.
    const Db::Rows users =
        Db::query(db,
                  QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('view', 'trigger') "
                                 "UNION ALL SELECT 1 FROM pragma_index_list(?) AS l, "
                                 "pragma_index_xinfo(l.name) AS i WHERE l.partial OR (i.key AND "
                                 "(i.cid < 0 OR i.name = ? COLLATE NOCASE)) LIMIT 1"),
                  {table, column.name});
    // A query that fails counts as not droppable, so the column is left to the one-by-one path.
    return users.ok() && users.isEmpty();
}

// Refuses when any column is already the key; otherwise the chosen column becomes key and NOT NULL
// and the table is rebuilt.
bool addPrimaryKey(const QString& table, const QString& column, Db::Error* error) {
    return changeColumn(
        table, column,
        [&](QList<SqlColumn>& columns, int at, Db::Error* reason) {
            if (hasPrimaryKey(columns))
                return fail(reason,
                            QStringLiteral("La taula '%1' ja té clau primària.").arg(table));
            columns[at].primaryKey = true;
            columns[at].notNull = true;
            return true;
        },
        error);
}

} // namespace

// The guard pair is what run() probes: once that column exists the batch counts as applied.
SchemaBatch::SchemaBatch(QString guardTable, QString guardColumn)
    : m_guardTable(std::move(guardTable)), m_guardColumn(std::move(guardColumn)) {}

SchemaBatch& SchemaBatch::create(const QString& table) {
    // Op fields are, in order: kind, table, column, type words, column/type pairs, value and row
    // work; each builder fills only what its kind uses and returns *this for chaining.
    m_ops.append({Kind::Create, table, {}, {}, {}, {}, {}});
    return *this;
}

SchemaBatch& SchemaBatch::add(const QString& table, const QString& column,
                              const QString& typeWords) {
    m_ops.append({Kind::Add, table, column, typeWords, {}, {}, {}});
    return *this;
}

SchemaBatch& SchemaBatch::add(const QString& table, const QStringList& columns,
                              const QString& typeWords) {
    for (const QString& column : columns)
        add(table, column, typeWords);
    return *this;
}

// Both bounds are included: base "Obs" with 1 and 3 queues Obs1, Obs2 and Obs3; from greater than
// to queues nothing.
SchemaBatch& SchemaBatch::addRun(const QString& table, const QString& base, int from, int to,
                                 const QString& typeWords) {
    for (int n = from; n <= to; ++n)
        add(table, base + QString::number(n), typeWords);
    return *this;
}

SchemaBatch& SchemaBatch::alter(const QString& table, const QString& column,
                                const QString& typeWords) {
    m_ops.append({Kind::Alter, table, column, typeWords, {}, {}, {}});
    return *this;
}

SchemaBatch& SchemaBatch::drop(const QString& table, const QString& column) {
    m_ops.append({Kind::Drop, table, column, {}, {}, {}, {}});
    return *this;
}

// CreateWith is never merged with its neighbours; runOp issues it as a single CREATE TABLE.
SchemaBatch& SchemaBatch::createWith(const QString& table,
                                     const QList<QPair<QString, QString>>& columnTypes) {
    m_ops.append({Kind::CreateWith, table, {}, {}, columnTypes, {}, {}});
    return *this;
}

SchemaBatch& SchemaBatch::index(const QString& table, const QString& column) {
    m_ops.append({Kind::Index, table, column, {}, {}, {}, {}});
    return *this;
}

SchemaBatch& SchemaBatch::primaryKey(const QString& table, const QString& column) {
    m_ops.append({Kind::PrimaryKey, table, column, {}, {}, {}, {}});
    return *this;
}

SchemaBatch& SchemaBatch::setWhereNull(const QString& table, const QString& column,
                                       const QVariant& value) {
    m_ops.append({Kind::SetWhereNull, table, column, {}, {}, value, {}});
    return *this;
}

SchemaBatch& SchemaBatch::rows(RowWork work) {
    m_ops.append({Kind::Rows, {}, {}, {}, {}, {}, std::move(work)});
    return *this;
}

// Returns false when the guard column exists (lastError cleared, nothing runs), when the
// transaction cannot start, or when it is abandoned; true once committed, even if some statements
// failed, with lastError holding the last of them.
bool SchemaBatch::run(Db::Error* lastError) const {
    if (lastError)
        *lastError = {};
    if (ExisteCampo(m_guardTable, m_guardColumn))
        return false;
    // A batch may rebuild a table inside its transaction.
    ForeignKeysOff rebuilds(Db::cn());
    Db::Transaction transaction;
    // Inside an upkeep that has stopped, nothing more runs.
    if (!transaction.isActive()) {
        if (lastError)
            *lastError = transaction.error();
        return false;
    }
    Db::Error last;
    // runFrom returns the next op still to handle, which may skip several grouped ops, or stay at
    // i when the transaction was lost, so the check below ends the loop.
    for (qsizetype i = 0; i < m_ops.size();) {
        Db::Error error;
        i = runFrom(i, transaction, &error);
        // Only the latest statement error survives; earlier ones are overwritten.
        if (error.isSet())
            last = error;
        // A statement fails for its own reason (a missing table) and the rest
        // still applies; a failure of the file (no room, a disk error) or a
        // transaction SQLite has undone stops the whole upkeep: going on would
        // store a batch without the statement that failed, and its guard
        // column would keep it from ever running again.
        if (Db::isFileFailure(error) || transaction.lost()) {
            transaction.abandon(error);
            if (lastError)
                *lastError = transaction.error();
            return false;
        }
    }
    Db::Error commitError;
    // A failed commit is abandoned like a failure of the file, so the caller sees the
    // transaction's own error.
    if (!transaction.commit(&commitError)) {
        transaction.abandon(commitError);
        if (lastError)
            *lastError = transaction.error();
        return false;
    }
    if (lastError)
        *lastError = last;
    return true;
}

qsizetype SchemaBatch::runFrom(qsizetype i, const Db::Transaction& transaction,
                               Db::Error* error) const {
    // Only a Create whose table is not stored yet is merged with the ops after it; an existing
    // table goes on to the Create case of runOp.
    if (m_ops[i].kind == Kind::Create && !storedTableName(Db::cn(), m_ops[i].table))
        return createCoalesced(i, error);
    // After an attempt at once that SQLite undid with the transaction, a
    // statement would run outside it and be kept on its own.
    if (m_ops[i].kind == Kind::SetWhereNull) {
        const qsizetype end = runEnd(i);
        // A lone fill goes straight to runOp; a failed grouped UPDATE is retried one column at a
        // time.
        if (end - i > 1 && fillNullsAtOnce(i, end))
            return end;
        if (transaction.lost())
            return i;
    }
    if (changesColumns(m_ops[i])) {
        const qsizetype end = runEnd(i);
        // Success may still leave `error` set by one ADD COLUMN that failed for its own reason.
        if (reshapeAtOnce(i, end, error))
            return end;
        if (transaction.lost())
            return i;
        // What the attempt left is the one-by-one changes' to say.
        *error = {};
    }
    // A false return with no reason gets a generic one, so run() still records that the op failed.
    if (!runOp(m_ops[i], error) && !error->isSet())
        *error = failure(QStringLiteral("Error desconegut"));
    return i + 1;
}

// Gathers the Add, Index and PrimaryKey ops that follow the Create on the same table, so the table
// is created once with its final columns.
qsizetype SchemaBatch::createCoalesced(qsizetype at, Db::Error* error) const {
    const QString& table = m_ops[at].table;
    QList<SqlColumn> columns;
    QStringList indexes;
    qsizetype next = at + 1;
    for (; next < m_ops.size(); ++next) {
        const Op& op = m_ops[next];
        if (op.table.compare(table, Qt::CaseInsensitive) != 0)
            break;
        if (op.kind == Kind::Add) {
            if (indexOfColumn(columns, op.column) < 0)
                columns.append(SqlColumn::fromTypeWords(op.column, op.typeWords));
        } else if (op.kind == Kind::Index) {
            indexes << indexSql(table, op.column);
        } else if (op.kind == Kind::PrimaryKey) {
            const int key = indexOfColumn(columns, op.column);
            // A key on a column not gathered yet, or a second key, records an error but the table
            // is still created without it.
            if (key < 0 || hasPrimaryKey(columns)) {
                *error = failure(missingColumn(table, op.column));
            } else {
                columns[key].primaryKey = true;
                columns[key].notNull = true;
            }
        } else {
            // Any other kind ends the group, even on the same table; it runs on the next call of
            // runFrom.
            break;
        }
    }
    // A Create with no Add after it creates nothing, and the gathered Index and PrimaryKey ops are
    // skipped with it.
    if (columns.isEmpty()) {
        *error = failure(QStringLiteral("La taula '%1' no té camps.").arg(table));
        return next;
    }
    // When the CREATE fails, its indexes are not attempted.
    if (!Db::exec(createTableSql(table, columns), {}, error))
        return next;
    // A failing index leaves its error set and the next index still runs, except after a failure
    // of the file.
    for (const QString& sql : indexes)
        if (!Db::exec(sql, {}, error) && Db::isFileFailure(*error))
            break;
    return next;
}

bool SchemaBatch::changesColumns(const Op& op) {
    return op.kind == Kind::Add || op.kind == Kind::Alter || op.kind == Kind::Drop ||
           op.kind == Kind::PrimaryKey;
}

// Example: Add T.a, Alter T.b, Drop t.c, Index T.a from 0 gives 3: the first three all change
// columns of one table (names compared without case) and the Index ends the run.
qsizetype SchemaBatch::runEnd(qsizetype at) const {
    const auto sameRun = [&](const Op& op) {
        return (op.kind == m_ops[at].kind || (changesColumns(op) && changesColumns(m_ops[at]))) &&
               op.table.compare(m_ops[at].table, Qt::CaseInsensitive) == 0;
    };
    qsizetype end = at + 1;
    while (end < m_ops.size() && sameRun(m_ops[end]))
        ++end;
    return end;
}

// Example: columns a and b with values 0 and '' give "UPDATE t SET a = coalesce(a, ?), b =
// coalesce(b, ?) WHERE a IS NULL OR b IS NULL"; a row where only a is null keeps its b. No error
// is kept: a failure makes the caller replay the fills singly.
bool SchemaBatch::fillNullsAtOnce(qsizetype from, qsizetype to) const {
    QStringList sets, nulls;
    QVariantList values;
    for (qsizetype k = from; k < to; ++k) {
        const QString column = Db::ident(m_ops[k].column);
        sets << column + QStringLiteral(" = coalesce(") + column + QStringLiteral(", ?)");
        nulls << column + QStringLiteral(" IS NULL");
        values << m_ops[k].value;
    }
    return Db::exec(QStringLiteral("UPDATE ") + Db::ident(m_ops[from].table) +
                        QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE ") + nulls.join(QStringLiteral(" OR ")),
                    values);
}

// Returns false, having changed nothing, when the group cannot be done together: no stored table,
// unreadable columns, hasOwnLayout false, an op on an absent column, dropping the last or an
// undroppable column, a second key, or an add that needs a rebuild of a keyed table.
bool SchemaBatch::reshapeAtOnce(qsizetype from, qsizetype to, Db::Error* error) const {
    const QSqlDatabase db = Db::cn();
    const auto stored = storedTableName(db, m_ops[from].table);
    if (!stored)
        return false;
    auto columns = readColumns(db, *stored);
    if (!columns || !hasOwnLayout(db, *stored, *columns))
        return false;
    QList<SqlColumn> appended;
    bool rebuild = false;
    for (qsizetype k = from; k < to; ++k) {
        const Op& op = m_ops[k];
        const int at = indexOfColumn(*columns, op.column);
        if (op.kind == Kind::Add) {
            // A column already present is skipped, as addColumn would skip it.
            if (at >= 0)
                continue;
            const SqlColumn added = SqlColumn::fromTypeWords(op.column, op.typeWords);
            if (added.addableInPlace())
                appended.append(added);
            else if (hasPrimaryKey(*columns))
                return false;
            else
                rebuild = true;
            // The planned layout gains the column too, so a later Alter, Drop or key in the same
            // group finds it and a rebuild includes it.
            columns->append(added);
        } else if (at < 0) {
            return false;
        } else if (op.kind == Kind::Alter) {
            const SqlColumn changed = altered((*columns)[at], op.typeWords);
            // Only a real difference from the stored column forces a rebuild.
            rebuild = rebuild || changed != (*columns)[at];
            (*columns)[at] = changed;
        } else if (op.kind == Kind::Drop) {
            if (columns->size() == 1 || !droppable(db, *stored, (*columns)[at]))
                return false;
            columns->removeAt(at);
            rebuild = true;
        } else { // Kind::PrimaryKey
            if (hasPrimaryKey(*columns))
                return false;
            (*columns)[at].primaryKey = true;
            (*columns)[at].notNull = true;
            rebuild = true;
        }
    }
    // Each added column makes SQLite reread the definition of every table of
    // the file (about a millisecond with these tables); a rebuild rereads them
    // about three times and copies the rows once. A table without rows is
    // created anew at no cost; a small one is rebuilt when several columns
    // come at once.
    if (!appended.isEmpty() && !rebuild) {
        // Example: five in-place columns give a limit of 500 and the count reads at most 501 rows;
        // a table of 300 rows is rebuilt, one of 600 gets five ALTERs. With one to three columns
        // the limit is 0, so only an empty table is rebuilt.
        const qsizetype limit = appended.size() >= 4 ? appended.size() * 100 : 0;
        const Db::Rows rows = Db::query(db,
                                        QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM ") +
                                            Db::ident(*stored) + QStringLiteral(" LIMIT ?)"),
                                        {limit + 1});
        // If the count query fails, the columns are added in place.
        rebuild = rows.ok() && rows.row(0).value(0).toLongLong() <= limit;
    }
    if (rebuild) {
        // A rebuild that fails leaves the table as it was; the changes are
        // then made one by one, so that only the one that fails is skipped.
        return rebuildTable(db, *stored, *columns, nullptr);
    }
    // A non-file failure of one ADD leaves `error` set and the loop goes on; the group still
    // returns true, so it is not replayed.
    for (const SqlColumn& column : appended) {
        // After a failure of the file nothing more may run: the batch stops.
        if (!Db::exec(db,
                      QStringLiteral("ALTER TABLE ") + Db::ident(*stored) +
                          QStringLiteral(" ADD COLUMN ") + column.definition(),
                      {}, error) &&
            Db::isFileFailure(*error))
            break;
    }
    return true;
}

bool SchemaBatch::runOp(const Op& op, Db::Error* error) const {
    switch (op.kind) {
    case Kind::Create:
        // The table is there already; its missing columns follow one by one.
        return true;
    case Kind::Add:
        return addColumn(op.table, op.column, op.typeWords, error);
    case Kind::Alter:
        return alterColumn(op.table, op.column, op.typeWords, error);
    case Kind::Drop:
        // A dropped column reaching here goes straight to SQLite's DROP COLUMN, with no rebuild.
        return Db::exec(QStringLiteral("ALTER TABLE ") + Db::ident(op.table) +
                            QStringLiteral(" DROP COLUMN ") + Db::ident(op.column),
                        {}, error);
    case Kind::CreateWith: {
        QList<SqlColumn> columns;
        for (const auto& [name, typeWords] : op.columnTypes)
            columns.append(SqlColumn::fromTypeWords(name, typeWords));
        return Db::exec(createTableSql(op.table, columns), {}, error);
    }
    case Kind::Index:
        return Db::exec(indexSql(op.table, op.column), {}, error);
    case Kind::PrimaryKey:
        return addPrimaryKey(op.table, op.column, error);
    case Kind::SetWhereNull:
        return Db::exec(QStringLiteral("UPDATE ") + Db::ident(op.table) + QStringLiteral(" SET ") +
                            Db::ident(op.column) + QStringLiteral(" = ? WHERE ") +
                            Db::ident(op.column) + QStringLiteral(" IS NULL"),
                        {op.value}, error);
    case Kind::Rows:
        // The row work reports its failure through the same error pointer.
        return op.work(error);
    }
    // Reached only by a kind the switch does not list.
    return false;
}
