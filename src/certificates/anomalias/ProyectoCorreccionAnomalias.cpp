/*
 * Maps table CorreccionAnomalias onto the global record RegCorreccionAnomalias, pairing each
 * column with the member of the same name. Reset, load and save all go through RecordStore with
 * that one mapping, which is built on first use. RecordStore moves values between the row and the
 * global record, so the form and the sheets see the same data.
 */
#include "certificates/anomalias/ProyectoCorreccionAnomalias.h"

#include "certificates/anomalias/RegCorreccionAnomalias.h"
#include "certificates/shared/RecordStore.h"
#include "common/Regional.h"

#include <QDate>

namespace {

using F = RecordField;

RecordTable correccion() {
    auto& r = RegCorreccionAnomalias;
    RecordTable t(QStringLiteral("CorreccionAnomalias"), QStringLiteral("ProId"));
    // autoKey leaves ProId to the database, which is why saving a new row returns its number.
    // CliId resets to -1, the form's value for no holder. Every other member takes its field's
    // plain default.
    t.autoKey()
        .add(F::text("ProData", r.ProData))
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

} // namespace

const RecordBinding& tablasCorreccionAnomalias() {
    static const RecordBinding tables = {correccion()};
    return tables;
}

void InicializarVariablesCorreccionAnomalias() {
    RecordStore::reset(tablasCorreccionAnomalias());
    // Set after the reset, so a fresh record carries today's date in the regional format instead
    // of the reset's empty text.
    RegCorreccionAnomalias.ProData = Regional::formatDate(QDate::currentDate());
}

bool CargarProyectoCorreccionAnomalias(std::int32_t ProId) {
    return RecordStore::load(tablasCorreccionAnomalias(), ProId,
                             QStringLiteral("Funciones - CargarProyectoCorreccionAnomalias"));
}

bool GrabarProyectoCorreccionAnomalias(std::int32_t& ProId) {
    // Passes the number's address, so RecordStore can write the new row's number into the caller's
    // ProId.
    return RecordStore::save(tablasCorreccionAnomalias(), &ProId,
                             QStringLiteral("Funciones - GrabarProyectoCorreccionAnomalias"));
}
