/*
 * Declares the individual certificate's two tables as RecordTable field lists. They are bound to
 * RegProyecto, the company and technician snapshots, RegComunaEscomesa.NumEnvasos and EsNova.
 * tablasIndividual builds the combined binding once. The reset, load and save functions pass it to
 * RecordStore together with a context string for error reports. Sheet 1 holds the first four
 * entries of each appliance family and sheet 2 the next five.
 */
#include "certificates/individual/ProyectoIndividual.h"

#include "certificates/shared/InstallationFields.h"
#include "certificates/shared/RecordStore.h"
#include "certificates/shared/RegComunaEscomesa.h"
#include "certificates/shared/RegProyecto.h"
#include "certificates/shared/SnapshotFields.h"
#include "common/Globals.h"

namespace {

using F = RecordField;
using namespace InstallationFields;
// The two null rules used below: Skipped, which as sheet 2's comment says makes a Null column skip
// its member, and Empty, used for NifTitular and Observs.
constexpr auto kSkipped = F::OnNull::Skipped;
constexpr auto kEmpty = F::OnNull::Empty;

RecordTable sheet1() {
    auto& r = RegProyecto;
    RecordTable t(QStringLiteral("Individual"));
    t.add(F::text("Fecha", r.Fecha))
        .add(SnapshotFields::company())
        .add(SnapshotFields::technician())
        .add(F::int16("Realizado", r.Realizado))
        .add(F::int16("Modificado", r.Modificado))
        .add(F::int16("Ampliado", r.Ampliado))
        .add(F::int16("Revisado", r.Revisado))
        .add(withNullRule(withNullRule(holder(), {"IdVia", "IdPob"}, kSkipped), {"NifTitular"},
                          kEmpty))
        .add(gases())
        .add(uses())
        .add(supply())
        .add(F::real("PotenciaNominal", r.PotenciaNominal))
        .family("Cantidad", r.Cantidad, 0, 4)
        .family("Tipo", r.Tipo, 0, 4)
        .family("InstaladoPrevisto", r.InstaladoPrevisto, 0, 4)
        .family("Contraseña", r.Contraseña, 0, 4, kSkipped)
        .family("PotenciaKcal", r.PotenciaKcal, 0, 4)
        .family("Potencia", r.Potencia, 0, 4)
        .add(F::int16("Une60620", r.Une60620))
        .add(F::int16("Une60670", r.Une60670))
        .add(F::text("ResistenciaMecanica", r.ResistenciaMecanica))
        .add(F::text("Duracion1", r.Duracion1).onNull(kSkipped))
        .add(F::real("PresionEntrada", r.PresionEntrada))
        .add(F::real("PresionSalida", r.PresionSalida))
        .add(F::text("Duracion2", r.Duracion2).onNull(kSkipped))
        .add(F::int16("Croquis", r.Croquis))
        .add(F::int16("Certificado", r.Certificado))
        .add(F::int16("Otros", r.Otros))
        .add(F::text("Texto1", r.Texto1))
        .add(F::marker("Campo1", EsNova, QStringLiteral("nova")))
        .add(F::text("Campo2", r.Campo2Individual))
        .add(F::text("Campo3", r.Campo3Individual))
        .add(F::text("Campo4", RegComunaEscomesa.NumEnvasos))
        .add(F::text("Observs", r.Observs).onNull(kEmpty))
        .add(F::int16("Comprobado", r.Comprobado).onNull(kSkipped));
    return t;
}

// Every column of sheet 2 came with a later version: Null skips it.
RecordTable sheet2() {
    auto& r = RegProyecto;
    RecordTable t(QStringLiteral("Individual2"));
    // The same six families continue here from index 4 with five entries (indexes 4 to 8), so the
    // two sheets together cover nine appliance rows.
    t.add(withNullRule(representativeAndSite(), kSkipped))
        .family("Cantidad", r.Cantidad, 4, 5, kSkipped)
        .family("Tipo", r.Tipo, 4, 5, kSkipped)
        .family("InstaladoPrevisto", r.InstaladoPrevisto, 4, 5, kSkipped)
        .family("Contraseña", r.Contraseña, 4, 5, kSkipped)
        .family("PotenciaKcal", r.PotenciaKcal, 4, 5, kSkipped)
        .family("Potencia", r.Potencia, 4, 5, kSkipped);
    return t;
}

} // namespace

const RecordBinding& tablasIndividual() {
    // The function-local static is built on the first call and shared afterwards; sheet1 comes
    // before sheet2 in the binding.
    static const RecordBinding tables = {sheet1(), sheet2()};
    return tables;
}

void InicializarVariablesIndividual() {
    // Resets every member bound by the two tables.
    RecordStore::reset(tablasIndividual());
}

bool CargarProyectoIndividual(std::int32_t IdProyecto) {
    // The context string names this function in any error report RecordStore shows.
    return RecordStore::load(tablasIndividual(), IdProyecto,
                             QStringLiteral("Funciones - CargarProyectoIndividual"));
}

bool GrabarProyectoIndividual(std::int32_t IdProyecto) {
    // Both tables go through one RecordStore::save call with the same project number.
    return RecordStore::save(tablasIndividual(), IdProyecto,
                             QStringLiteral("Funciones - GrabarProyectoIndividual"));
}
