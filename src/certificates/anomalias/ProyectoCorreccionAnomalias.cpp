#include "certificates/anomalias/ProyectoCorreccionAnomalias.h"

#include "certificates/anomalias/RegCorreccionAnomalias.h"
#include "certificates/shared/RecordStore.h"
#include "common/Messages.h"
#include "common/Regional.h"

#include <QDate>

namespace {

using F = RecordField;

RecordTable correccion() {
    auto& r = RegCorreccionAnomalias;
    RecordTable t(QStringLiteral("CorreccionAnomalias"), QStringLiteral("ProId"));
    t.add(F::text("ProData", r.ProData))
        .add(F::int32("CliId", r.CliId).resetTo(-1))
        .add(F::text("CliNom", r.CliNom))
        .add(F::text("CliNif", r.CliNif))
        .add(F::text("CliDirNom", r.CliDirNom))
        .add(F::text("CliTelefon", r.CliTelefon))
        .add(F::text("CliDirMunicipi", r.CliDirMunicipi))
        .add(F::text("CliDirProvincia", r.CliDirProvincia))
        .add(F::text("CliMobil", r.CliMobil))
        .add(F::text("CliPolissa", r.CliPolissa))
        .add(F::text("CliCUPS", r.CliCUPS))
        .add(F::text("AnoEmpDistriduidora", r.AnoEmpDistriduidora))
        .add(F::text("AnoEmpComercialitzadora", r.AnoEmpComercialitzadora))
        .add(F::int16("AnoTipoGas", r.AnoTipoGas))
        .add(F::int16("AnoInstCarac", r.AnoInstCarac))
        .add(F::int16("AnoInstTipo", r.AnoInstTipo))
        .add(F::text("AnoNom1", r.AnoNom1))
        .add(F::text("AnoCodi1", r.AnoCodi1))
        .add(F::text("AnoDesc1", r.AnoDesc1))
        .add(F::text("AnoNom2", r.AnoNom2))
        .add(F::text("AnoCodi2", r.AnoCodi2))
        .add(F::text("AnoDesc2", r.AnoDesc2))
        .add(F::int16("AnoCorregit", r.AnoCorregit))
        .add(F::int16("AnoVerificat", r.AnoVerificat))
        .add(F::text("AnoDataExp", r.AnoDataExp))
        .add(F::text("AnoEmesPer", r.AnoEmesPer));
    return t;
}

// Adds the row without its key and gives back the number the database chose.
bool insertNumbered(const RecordTable& table, std::int32_t* id, Db::Error* error) {
    Db::Values values = RecordStore::rowValues(table, 0);
    values.removeFirst(); // the key: the database numbers the row
    QStringList columns, marks;
    QVariantList params;
    for (const auto& [column, value] : values) {
        columns << Db::ident(column);
        marks << QStringLiteral("?");
        params << value;
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(Db::ident(table.table()), columns.join(QStringLiteral(", ")),
                                 marks.join(QStringLiteral(", ")));
    if (!Db::exec(sql, params, error))
        return false;
    const Db::Rows rows = Db::query(QStringLiteral("SELECT last_insert_rowid() AS n"));
    if (!rows.ok() || rows.count() != 1) {
        *error = rows.error();
        return false;
    }
    *id = rows.value(QStringLiteral("n")).toInt();
    return true;
}

bool saveRow(const RecordTable& table, std::int32_t* id, Db::Error* error) {
    const Db::Rows existing =
        Db::query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?")
                      .arg(Db::ident(table.keyColumn()), Db::ident(table.table())),
                  {QVariant(int(*id))});
    if (!existing.ok()) {
        *error = existing.error();
        return false;
    }
    if (existing.count() == 0)
        return insertNumbered(table, id, error);
    return Db::upsert(table.table(), {table.keyColumn()}, RecordStore::rowValues(table, *id),
                      error);
}

} // namespace

const RecordBinding& tablasCorreccionAnomalias() {
    static const RecordBinding tables = {correccion()};
    return tables;
}

void InicializarVariablesCorreccionAnomalias() {
    RecordStore::reset(tablasCorreccionAnomalias());
    RegCorreccionAnomalias.ProData = Regional::formatDate(QDate::currentDate());
}

bool CargarProyectoCorreccionAnomalias(std::int32_t ProId) {
    return RecordStore::load(tablasCorreccionAnomalias(), ProId,
                             QStringLiteral("Funciones - CargarProyectoCorreccionAnomalias"));
}

bool GrabarProyectoCorreccionAnomalias(std::int32_t& ProId) {
    Db::Error error;
    std::int32_t id = ProId;
    Db::Transaction transaction;
    bool ok = transaction.isActive();
    if (!ok)
        error = Db::lastError(Db::cn());
    if (ok)
        ok = saveRow(tablasCorreccionAnomalias().first(), &id, &error);
    if (ok)
        ok = transaction.commit(&error);
    if (!ok) {
        transaction.rollback();
        if (!error.isSet())
            error = {-1, QStringLiteral("No s'ha pogut desar el projecte")};
        MostrarError(QStringLiteral("Funciones - GrabarProyectoCorreccionAnomalias"), error.number,
                     error.description);
        return false;
    }
    ProId = id;
    return true;
}
