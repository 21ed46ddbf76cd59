/*
 * Builds the column lists that the common-installation and service-line tables add to their
 * installation's own columns. Each call returns a new list pairing a column name with a member of
 * the global records RegComunaEscomesa, RegProyecto or RegTecnico, or with EsNova, and sets a null
 * policy on some entries.
 */
#include "certificates/comuna/ComunaEscomesaFields.h"

#include "certificates/shared/RegComunaEscomesa.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "masterdata/DatosTecnico.h"

namespace ComunaEscomesaFields {

using F = RecordField;

QList<RecordField> network() {
    auto& c = RegComunaEscomesa;
    return {
        F::int16("Telemesura", c.Telemesura),
        F::int16("ValvulesExces", c.ValvulesExces),
        F::int16("ConjuntoReg", c.ConjuntoReg),
        F::real("PotenciaDiseño", c.PotenciaDiseño),
        F::int16("NumInstalaciones", c.NumInstalaciones),
    };
}

// The columns come from three records. Texto1, Campo8, Campo9 and Observs belong to the project,
// and the welder's pair to the technician. Campo1 has no column variable: it is a marker tied to
// EsNova with the text "nova".
QList<RecordField> sparesAndWelder() {
    auto& r = RegProyecto;
    auto& c = RegComunaEscomesa;
    constexpr auto kUnset = F::OnNull::NullOrEmptyResets;
    constexpr auto kLater = F::OnNull::Skipped;
    return {
        F::text("Texto1", r.Texto1),
        F::marker("Campo1", EsNova, QStringLiteral("nova")),
        F::int32("Campo2", c.Campo2).onNull(kUnset),
        F::int32("Campo3", c.Campo3).onNull(kUnset),
        F::int32("Campo4", c.Campo4).onNull(kUnset),
        F::int16("Campo5", c.Campo5).onNull(kUnset),
        F::int16("Campo6", c.Campo6).onNull(kUnset),
        F::int16("Campo7", c.Campo7).onNull(kUnset),
        F::text("Campo8", r.Campo8).onNull(kUnset),
        F::text("Campo9", r.Campo9).onNull(kUnset),
        F::text("Campo10", c.Campo10).onNull(kUnset),
        F::text("MOPEntrada", c.MOPEntrada).onNull(kUnset),
        F::text("MOPSalida", c.MOPSalida).onNull(kUnset),
        F::text("IdentificadorSoldador", RegTecnico.IdentificadorSoldador).onNull(kLater),
        F::text("ExpeditSoldador", RegTecnico.ExpeditSoldador).onNull(kLater),
        F::text("Observs", r.Observs).onNull(F::OnNull::Empty),
    };
}

} // namespace ComunaEscomesaFields
