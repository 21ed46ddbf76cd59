#include "database/SearchColumns.h"

#include "database/Connection.h"
#include "database/Db.h"
#include "database/SchemaBatch.h"

#include <QSet>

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

QString expression(const Copy& copy, const QString& row) {
    QStringList parts;
    for (const QString& source : copy.sources) {
        const QString value = row + Db::ident(source);
        parts << (copy.nullAsEmpty ? QStringLiteral("COALESCE(%1,'')").arg(value) : value);
    }
    return (copy.compact ? QStringLiteral("vcompact(") : QStringLiteral("vfold(")) +
           parts.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

// "expr, expr" of the copies over the row `row` ("NEW." in a trigger).
QString values(const Table& t, const QString& row) {
    QStringList list;
    for (const Copy& copy : t.copies)
        list << expression(copy, row);
    return list.join(QStringLiteral(", "));
}

QString columns(const Table& t) {
    QStringList list{QStringLiteral("Id")};
    for (const Copy& copy : t.copies)
        list << Db::ident(copy.column);
    return list.join(QLatin1Char(','));
}

QString trigger(const Table& t, const char* what) {
    return t.table + QStringLiteral("_Cerca_") + QLatin1String(what);
}

const char* const kTriggers[] = {"Alta", "Canvi", "Baixa"};

bool fill(const Table& t, Db::Error* error) {
    const QString side = Db::ident(copiesTable(t.table));
    return Db::exec(QStringLiteral("DELETE FROM ") + side, {}, error) &&
           Db::exec(QStringLiteral("INSERT INTO ") + side + QStringLiteral(" (") + columns(t) +
                        QStringLiteral(") SELECT rowid, ") + values(t, QString()) +
                        QStringLiteral(" FROM ") + Db::ident(t.table),
                    {}, error);
}

bool makeTriggers(const Table& t, Db::Error* error) {
    const QString side = Db::ident(copiesTable(t.table));
    const QString on = QStringLiteral(" ON ") + Db::ident(t.table) + QStringLiteral(" BEGIN ");
    const QString drop =
        QStringLiteral("DELETE FROM ") + side + QStringLiteral(" WHERE Id = OLD.rowid; ");
    const QString put = QStringLiteral("INSERT OR REPLACE INTO ") + side + QStringLiteral(" (") +
                        columns(t) + QStringLiteral(") VALUES (NEW.rowid, ") +
                        values(t, QStringLiteral("NEW.")) + QStringLiteral("); ");
    const QString create = QStringLiteral("CREATE TRIGGER IF NOT EXISTS ");
    return Db::exec(create + Db::ident(trigger(t, "Alta")) + QStringLiteral(" AFTER INSERT") + on +
                        put + QStringLiteral("END"),
                    {}, error) &&
           Db::exec(create + Db::ident(trigger(t, "Canvi")) + QStringLiteral(" AFTER UPDATE") + on +
                        drop + put + QStringLiteral("END"),
                    {}, error) &&
           Db::exec(create + Db::ident(trigger(t, "Baixa")) + QStringLiteral(" AFTER DELETE") + on +
                        drop + QStringLiteral("END"),
                    {}, error);
}

// Every source column is there (an upkeep that failed half-way may have
// left one out): the triggers would fail every write otherwise.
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
    for (const Table& t : tables()) {
        if (t.table.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        for (const Copy& copy : t.copies)
            if (copy.column.compare(column, Qt::CaseInsensitive) == 0)
                return &copy;
    }
    return nullptr;
}

Condition contains(const QString& table, const QStringList& copies, const QString& text) {
    QStringList tests;
    QVariantList params;
    for (const QString& column : copies) {
        const Copy* copy = find(table, column);
        tests << QStringLiteral("vcontains(c.%1, ?)").arg(Db::ident(column));
        params << (copy && copy->compact ? Db::foldCompact(text) : Db::fold(text));
    }
    // CROSS JOIN keeps the copies the outer loop, walked in key order.
    return {QStringLiteral("%1 AS c CROSS JOIN %2")
                .arg(Db::ident(copiesTable(table)), Db::ident(table)),
            QStringLiteral("%1.rowid = c.Id AND (%2)")
                .arg(Db::ident(table), tests.join(QStringLiteral(" OR "))),
            QStringLiteral("c.Id"), params};
}

void AgregarCamposCerca() {
    QSet<QString> triggers;
    const Db::Rows existing =
        Db::query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"));
    for (int i = 0; i < existing.count(); ++i)
        triggers.insert(existing.value(i, QStringLiteral("name")).toString());

    for (const Table& t : tables()) {
        if (!hasSources(t))
            continue;
        // A new table of copies: made and filled in one batch, with its triggers.
        const QString side = copiesTable(t.table);
        SchemaBatch batch(side, t.copies.first().column);
        QList<QPair<QString, QString>> columnTypes{
            {QStringLiteral("Id"), QStringLiteral("LONG PRIMARY KEY")}};
        for (const Copy& copy : t.copies)
            columnTypes.append({copy.column, QStringLiteral("MEMO")});
        batch.createWith(side, columnTypes);
        batch.rows([t](Db::Error* error) { return makeTriggers(t, error) && fill(t, error); });
        if (batch.run())
            continue;
        bool complete = true;
        for (const char* what : kTriggers)
            complete = complete && triggers.contains(trigger(t, what));
        if (complete)
            continue;
        // Copies without their triggers may be stale: made again from the rows.
        Db::Transaction repair;
        if (makeTriggers(t, nullptr) && fill(t, nullptr))
            repair.commit();
    }
}

} // namespace SearchColumns
