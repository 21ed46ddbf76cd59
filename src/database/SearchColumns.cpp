#include "database/SearchColumns.h"

#include "database/Connection.h"
#include "database/Db.h"
#include "database/SchemaBatch.h"

#include <QSet>

namespace SearchColumns {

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

// "c1 = expr, c2 = expr" over the row `row` ("NEW." in a trigger).
QString assignments(const Table& t, const QString& row) {
    QStringList set;
    for (const Copy& copy : t.copies)
        set << Db::ident(copy.column) + QStringLiteral(" = ") + expression(copy, row);
    return set.join(QStringLiteral(", "));
}

QString insertTrigger(const Table& t) {
    return t.table + QStringLiteral("_Cerca_Alta");
}

QString updateTrigger(const Table& t) {
    return t.table + QStringLiteral("_Cerca_Canvi");
}

bool fill(const Table& t, Db::Error* error) {
    return Db::exec(QStringLiteral("UPDATE ") + Db::ident(t.table) + QStringLiteral(" SET ") +
                        assignments(t, QString()),
                    {}, error);
}

bool makeTriggers(const Table& t, Db::Error* error) {
    const QString body = QStringLiteral(" BEGIN UPDATE ") + Db::ident(t.table) +
                         QStringLiteral(" SET ") + assignments(t, QStringLiteral("NEW.")) +
                         QStringLiteral(" WHERE rowid = NEW.rowid; END");
    QStringList sources;
    for (const Copy& copy : t.copies)
        for (const QString& source : copy.sources)
            if (!sources.contains(Db::ident(source), Qt::CaseInsensitive))
                sources << Db::ident(source);
    return Db::exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS ") + Db::ident(insertTrigger(t)) +
                        QStringLiteral(" AFTER INSERT ON ") + Db::ident(t.table) + body,
                    {}, error) &&
           Db::exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS ") + Db::ident(updateTrigger(t)) +
                        QStringLiteral(" AFTER UPDATE OF ") + sources.join(QLatin1Char(',')) +
                        QStringLiteral(" ON ") + Db::ident(t.table) + body,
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

Condition contains(const QString& table, const QString& column, const QString& text,
                   const QString& alias) {
    const Copy* copy = find(table, column);
    const QString folded = copy && copy->compact ? Db::foldCompact(text) : Db::fold(text);
    const QString qualified =
        (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + Db::ident(column);
    return {QStringLiteral("vcontains(%1, ?)").arg(qualified), {folded}};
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
        // New copies: added and filled in one batch, with their triggers.
        SchemaBatch batch(t.table, t.copies.first().column);
        for (const Copy& copy : t.copies)
            batch.add(t.table, copy.column, QStringLiteral("MEMO"));
        batch.rows([t](Db::Error* error) { return makeTriggers(t, error) && fill(t, error); });
        if (batch.run())
            continue;
        if (triggers.contains(insertTrigger(t)) && triggers.contains(updateTrigger(t)))
            continue;
        // Copies without their triggers may be stale: made again from the rows.
        Db::Transaction repair;
        if (makeTriggers(t, nullptr) && fill(t, nullptr))
            repair.commit();
    }
}

} // namespace SearchColumns
