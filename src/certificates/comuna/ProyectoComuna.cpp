/*
 * Describes the common-installation certificate as two record tables, Comuna and Comuna2, bound to
 * RegProyecto and RegComunaEscomesa members, and hands them to RecordStore for reset, load and
 * save. Sheet 1 mixes shared field groups (snapshots, holder, gases, supply, network, spares) with
 * this certificate's own columns. Sheet 2 holds the representative, site, uses, plan and right of
 * way. The binding is built once and shared by all three operations, so each of them sees the same
 * columns.
 */
#include "certificates/comuna/ProyectoComuna.h"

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
// The Null rule used throughout: a Null column leaves its member as it was instead of resetting
// it.
constexpr auto kSkipped = F::OnNull::Skipped;

// Table Comuna. The holder's NIF and street-type and town codes, the test durations and the inlet
// and outlet pressures skip a Null, since statement 3's tests are optional. The other columns take
// the generic rule.
RecordTable sheet1() {
    auto& r = RegProyecto;
    auto& c = RegComunaEscomesa;
    RecordTable t(QStringLiteral("Comuna"));
    t.add(F::text("Fecha", r.Fecha))
        .add(SnapshotFields::company())
        .add(SnapshotFields::technician())
        .add(F::int16("Realizado", r.Realizado))
        .add(F::int16("Modificado", r.Modificado))
        .add(F::int16("Ampliado", r.Ampliado))
        .add(F::int16("Revisado", r.Revisado))
        .add(withNullRule(holder(), {"NifTitular", "IdVia", "IdPob"}, kSkipped))
        .add(gases())
        .add(supply())
        .add(ComunaEscomesaFields::network())
        .add(F::real("CabalMaxim", r.CabalMaxim))
        .add(F::text("NumEnvasos", c.NumEnvasos).resetTo(QStringLiteral("0")).onNull(kSkipped))
        .add(F::int16("Une60620", r.Une60620))
        .add(F::int16("Une60670", r.Une60670))
        .add(F::text("ResistenciaMecanica", r.ResistenciaMecanica))
        .add(F::text("Duracion1", r.Duracion1).onNull(kSkipped))
        .add(F::real("PresionEntrada", r.PresionEntrada).onNull(kSkipped))
        .add(F::real("PresionSalida", r.PresionSalida).onNull(kSkipped))
        .add(F::text("Duracion2", r.Duracion2).onNull(kSkipped))
        .add(F::int16("Croquis", r.Croquis))
        .add(F::int16("Actas", c.Actas))
        .add(F::int16("Certificado", r.Certificado))
        .add(F::int16("Documentacion", c.Documentacion))
        .add(F::int16("Otros", r.Otros))
        .add(ComunaEscomesaFields::sparesAndWelder());
    return t;
}

// Every column of sheet 2 came with a later version: Null skips it.
RecordTable sheet2() {
    // Table Comuna2, every field under the skip rule. Planol and Dret go to RegComunaEscomesa, the
    // members bound to the form's plan and right-of-way boxes.
    auto& c = RegComunaEscomesa;
    RecordTable t(QStringLiteral("Comuna2"));
    t.add(withNullRule(representativeAndSite() + uses() +
                           QList<RecordField>{F::int16("Planol", c.Planol), F::int16("Dret", c.Dret)},
                       kSkipped));
    return t;
}

} // namespace

// Built on the first call and kept for the program's life; reset, load and save all walk these
// same two tables in this order.
const RecordBinding& tablasComuna() {
    static const RecordBinding tables = {sheet1(), sheet2()};
    return tables;
}

// Defaults come from each field's own reset value; fields marked kept on reset are left alone.
void InicializarVariablesComuna() {
    RecordStore::reset(tablasComuna());
}

bool CargarProyectoComuna(std::int32_t IdProyecto) {
    // The spare columns count as unset when Null or empty (see their bindings).
    return RecordStore::load(tablasComuna(), IdProyecto, QStringLiteral("Funciones - CargarProyectoComuna"));
}

// Returns RecordStore's result unchanged; the title names this function in any error box.
bool GrabarProyectoComuna(std::int32_t IdProyecto) {
    return RecordStore::save(tablasComuna(), IdProyecto,
                             QStringLiteral("Funciones - GrabarProyectoComuna"));
}
