#include "database/SearchColumns.h"

#include "database/Connection.h"
#include "database/Db.h"
#include "database/SchemaBatch.h"

#include <QSet>

#include <sqlite3.h>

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

// The copy folded from the columns of `row` (a table's name and a dot).
QString expression(const Copy& copy, const QString& row) {
    QStringList parts;
    for (const QString& source : copy.sources) {
        const QString value = row + Db::ident(source);
        parts << (copy.nullAsEmpty ? QStringLiteral("COALESCE(%1,'')").arg(value) : value);
    }
    return (copy.compact ? QStringLiteral("vcompact(") : QStringLiteral("vfold(")) +
           parts.join(QStringLiteral(" || ")) + QLatin1Char(')');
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

bool fill(const Table& t, Db::Error* error) {
    const QString side = Db::ident(copiesTable(t.table));
    return Db::exec(QStringLiteral("DELETE FROM ") + side, {}, error) &&
           Db::exec(QStringLiteral("INSERT INTO ") + side + QStringLiteral(" (Id,") + columns(t) +
                        QStringLiteral(") SELECT rowid, ") + values(t, QString()) +
                        QStringLiteral(" FROM ") + Db::ident(t.table),
                    {}, error);
}

// Plain SQL only, so that every SQLite client runs them: a new row, or a row
// whose id or searched text changed, gets a copy marked pending; a row that
// goes takes its copy. Old copies are deleted before the new one goes in, so
// that no conflict arises whatever conflict rule the writing statement has.
bool makeTriggers(const Table& t, Db::Error* error) {
    const QString side = Db::ident(copiesTable(t.table));
    const QString on = QStringLiteral(" ON ") + Db::ident(t.table);
    const QString mark = QStringLiteral("INSERT INTO ") + side + QStringLiteral(" (Id, ") +
                         Db::ident(kPending) + QStringLiteral(") VALUES (NEW.rowid, 1); END");
    QStringList changed{QStringLiteral("OLD.rowid IS NOT NEW.rowid")};
    for (const Copy& copy : t.copies)
        for (const QString& source : copy.sources)
            changed << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(Db::ident(source));
    const QString create = QStringLiteral("CREATE TRIGGER IF NOT EXISTS ");
    return Db::exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (Id) WHERE %3 IS NOT NULL")
                        .arg(Db::ident(pendingIndex(t)), side, Db::ident(kPending)),
                    {}, error) &&
           Db::exec(create + Db::ident(trigger(t, "Alta")) + QStringLiteral(" AFTER INSERT") + on +
                        QStringLiteral(" BEGIN DELETE FROM ") + side +
                        QStringLiteral(" WHERE Id = NEW.rowid; ") + mark,
                    {}, error) &&
           Db::exec(create + Db::ident(trigger(t, "Canvi")) + QStringLiteral(" AFTER UPDATE") + on +
                        QStringLiteral(" WHEN ") + changed.join(QStringLiteral(" OR ")) +
                        QStringLiteral(" BEGIN DELETE FROM ") + side +
                        QStringLiteral(" WHERE Id IN (OLD.rowid, NEW.rowid); ") + mark,
                    {}, error) &&
           Db::exec(create + Db::ident(trigger(t, "Baixa")) + QStringLiteral(" AFTER DELETE") + on +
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

// The connection's wait for a lock another program holds, none while this
// lives.
class NoWaiting {
public:
    explicit NoWaiting(sqlite3* handle) : m_handle(handle) {
        const Db::Rows current = Db::query(QStringLiteral("PRAGMA busy_timeout"));
        m_previous = current.isEmpty() ? 0 : current.row(0).value(0).toInt();
        sqlite3_busy_timeout(m_handle, 0);
    }
    ~NoWaiting() { sqlite3_busy_timeout(m_handle, m_previous); }
    NoWaiting(const NoWaiting&) = delete;
    NoWaiting& operator=(const NoWaiting&) = delete;

private:
    sqlite3* m_handle;
    int m_previous = 0;
};

// Folds the pending copies of `t` when it can at once; false when none is
// left pending.
bool pendingAfterFolding(const Table& t) {
    const Db::Rows pending =
        Db::query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NOT NULL LIMIT 1")
                      .arg(Db::ident(copiesTable(t.table)), Db::ident(kPending)));
    if (pending.isEmpty())
        return false;
    sqlite3* handle = Db::sqliteHandle(Db::cn());
    if (!handle || !sqlite3_get_autocommit(handle))
        return true;
    std::optional<Db::Transaction> transaction;
    {
        // Only the lock is not waited for: once it is taken, the commit waits
        // for the programs still reading, as every write does.
        const NoWaiting noWaiting(handle);
        transaction.emplace(Db::Transaction::Lock::Write);
    }
    return !(transaction->isActive() && foldMarked(t, nullptr) && transaction->commit());
}

// Every source column is there (an upkeep that failed half-way may have
// left one out): the copies cannot be folded otherwise.
bool hasSources(const Table& t) {
    for (const Copy& copy : t.copies)
        for (const QString& source : copy.sources)
            if (!ExisteCampo(t.table, source))
                return false;
    return true;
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

Condition contains(const QString& table, const QStringList& copies, const QString& text) {
    const Table* searched = findTable(table);
    const bool pending = searched && pendingAfterFolding(*searched);
    const QString row = Db::ident(table) + QLatin1Char('.');
    QStringList stored, read;
    QVariantList storedParams, readParams;
    for (const QString& column : copies) {
        const Copy* copy = find(table, column);
        const QString folded = copy && copy->compact ? Db::foldCompact(text) : Db::fold(text);
        stored << QStringLiteral("vcontains(c.%1, ?)").arg(Db::ident(column));
        read << QStringLiteral("vcontains(%1, ?)")
                    .arg(copy ? expression(*copy, row) : QStringLiteral("NULL"));
        storedParams << folded;
        readParams << folded;
    }
    // CROSS JOIN keeps the copies the outer loop, walked in key order; the
    // stored copies are tested there, so a row that does not match (and is
    // not pending) is never read.
    Condition condition{QStringLiteral("%1 AS c CROSS JOIN %2")
                            .arg(Db::ident(copiesTable(table)), Db::ident(table)),
                        row + QStringLiteral("rowid = c.Id AND (") +
                            stored.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                        QStringLiteral("c.Id"), storedParams};
    if (pending) {
        const QString mark = QStringLiteral("c.") + Db::ident(kPending);
        condition.sql = QStringLiteral("%1rowid = c.Id AND (%2 IS NOT NULL OR %3) AND (%2 IS NULL "
                                       "OR %4)")
                            .arg(row, mark, stored.join(QStringLiteral(" OR ")),
                                 read.join(QStringLiteral(" OR ")));
        condition.params = storedParams + readParams;
    }
    return condition;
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
        if (!hasSources(t))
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
                return dropEarlierTriggers(t, error) && makeTriggers(t, error) &&
                       (keptTrue || fill(t, error));
            });
        } else {
            // A new table of copies: made and filled in one batch, with its
            // triggers.
            QList<QPair<QString, QString>> columnTypes{
                {QStringLiteral("Id"), QStringLiteral("LONG PRIMARY KEY")}};
            for (const Copy& copy : t.copies)
                columnTypes.append({copy.column, QStringLiteral("MEMO")});
            columnTypes.append({kPending, QStringLiteral("LONG")});
            batch.createWith(side, columnTypes);
            batch.rows([t](Db::Error* error) { return makeTriggers(t, error) && fill(t, error); });
        }
        if (batch.run())
            continue;
        if (all(t, trigger) && !any(t, earlierTrigger) && existing.contains(pendingIndex(t)))
            continue;
        // Copies without their triggers may be stale: made again from the rows.
        Db::Transaction repair;
        if (dropEarlierTriggers(t, nullptr) && makeTriggers(t, nullptr) && fill(t, nullptr))
            repair.commit();
    }
}

} // namespace SearchColumns
