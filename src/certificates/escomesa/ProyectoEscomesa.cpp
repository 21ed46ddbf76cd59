/*
 * Binds the service-line record to its two tables as RecordTables over members of RegProyecto,
 * RegComunaEscomesa and shared field groups. The binding is built once and kept. Reset, load and
 * save each hand that same binding to RecordStore, so a column added to sheet1 or sheet2 is reset,
 * read and written with no further change.
 */
#include "certificates/escomesa/ProyectoEscomesa.h"

#include "certificates/comuna/ComunaEscomesaFields.h"
#include "certificates/shared/InstallationFields.h"
#include "certificates/shared/RecordStore.h"
#include "certificates/shared/RegComunaEscomesa.h"
#include "certificates/shared/RegProyecto.h"
#include "certificates/shared/SnapshotFields.h"
#include "common/Globals.h"

namespace {

using F = RecordField;
using namespace InstallationFields;
// Under this rule a Null column leaves its member as it is instead of overwriting it.
constexpr auto kSkipped = F::OnNull::Skipped;

RecordTable sheet1() {
    auto& r = RegProyecto;
    auto& c = RegComunaEscomesa;
    RecordTable t(QStringLiteral("Escomesa"));
    t.add(F::text("Fecha", r.Fecha))
        .add(SnapshotFields::company())
        .add(SnapshotFields::technician())
        .add(F::int16("Realizado", r.Realizado))
        .add(F::int16("Modificado", r.Modificado))
        .add(F::int16("Ampliado", r.Ampliado))
        .add(F::int16("Revisado", r.Revisado))
        .add(withNullRule(holder(), {"IdVia", "IdPob"}, kSkipped))
        .add(F::int16("Aerea", c.Aerea))
        .add(F::int16("Enterrada", c.Enterrada))
        .add(gases())
        .add(supply())
        .add(ComunaEscomesaFields::network())
        .add(F::real("PresionServicio", c.PresionServicio))
        .add(F::int16("MaterialAcer", c.MaterialAcer))
        .add(F::int16("MaterialPe80", c.MaterialPe80))
        .add(F::int16("MaterialPe100", c.MaterialPe100))
        .add(F::int16("MaterialCu", c.MaterialCu))
        .add(F::int16("Diametro", c.Diametro))
        .add(F::int16("Sdr", c.Sdr))
        .add(F::text("ResistenciaMecanica", r.ResistenciaMecanica).resetTo(QStringLiteral("0")))
        .add(F::int16("Croquis", r.Croquis))
        .add(F::int16("Planol", c.Planol))
        .add(F::int16("Dret", c.Dret))
        .add(F::int16("Actas", c.Actas))
        .add(F::int16("Certificado", r.Certificado))
        .add(F::int16("Otros", r.Otros))
        .add(F::text("Duracion", r.Duracion1).onNull(F::OnNull::NullOrEmptyResets))
        .add(ComunaEscomesaFields::sparesAndWelder());
    return t;
}

// Every column of sheet 2 came with a later version: Null skips it.
RecordTable sheet2() {
    RecordTable t(QStringLiteral("Escomesa2"));
    // The whole second table takes the Null-skipping rule, so a row written before these columns
    // existed loads with its members unchanged.
    t.add(withNullRule(representativeAndSite() + uses() +
                           QList<RecordField>{F::int16("Tecnica", RegComunaEscomesa.Tecnica)},
                       kSkipped));
    return t;
}

} // namespace

const RecordBinding& tablasEscomesa() {
    // The function-local static is built on the first call and shared afterwards. C++ makes that
    // first construction happen once, even when calls race.
    static const RecordBinding tables = {sheet1(), sheet2()};
    return tables;
}

void InicializarVariablesEscomesa() {
    // Resets only the members these two tables bind.
    RecordStore::reset(tablasEscomesa());
}

bool CargarProyectoEscomesa(std::int32_t IdProyecto) {
    // The spare columns count as unset when Null or empty (see their bindings).
    return RecordStore::load(tablasEscomesa(), IdProyecto, QStringLiteral("Funciones - CargarProyectoEscomesa"));
}

// Writes both tables under the number it is given; the number itself is not changed.
bool GrabarProyectoEscomesa(std::int32_t IdProyecto) {
    return RecordStore::save(tablasEscomesa(), IdProyecto,
                             QStringLiteral("Funciones - Grabar Proyecto Escomesa"));
}
