/*
 * Builds the RecordField bindings of the company and technician snapshots from the master-data
 * records RegEmpresa and RegTecnico. company() marks every field as kept on reset, and three of
 * them also take the Skipped rule for Null. technician() keeps every field except the name.
 */
#include "certificates/shared/SnapshotFields.h"

#include "masterdata/DatosEmpresa.h"
#include "masterdata/DatosTecnico.h"

namespace SnapshotFields {

QList<RecordField> company() {
    using F = RecordField;
    // Given only to EmailEmpresa, IdViaEmpresa and IdPobEmpresa; every other company field keeps
    // its default OnNull rule.
    const auto later = F::OnNull::Skipped;
    auto& e = RegEmpresa;
    const QList<RecordField> fields = {
        F::text("NombreEmpresa", e.NombreEmpresa),
        F::text("NifEmpresa", e.NifEmpresa),
        F::text("EmailEmpresa", e.EmailEmpresa).onNull(later),
        F::text("ReicEmpresa", e.ReicEmpresa),
        F::text("CategoriaEmpresa", e.CategoriaEmpresa),
        F::text("ViaEmpresa", e.ViaEmpresa),
        F::text("IdViaEmpresa", e.IdViaEmpresa).onNull(later),
        F::text("DireccionEmpresa", e.DireccionEmpresa),
        F::text("NumEmpresa", e.NumEmpresa),
        F::text("EscaleraEmpresa", e.EscaleraEmpresa),
        F::text("PisoEmpresa", e.PisoEmpresa),
        F::text("PuertaEmpresa", e.PuertaEmpresa),
        F::text("CodigoPostalEmpresa", e.CodigoPostalEmpresa),
        F::text("PoblacionEmpresa", e.PoblacionEmpresa),
        F::text("IdPobEmpresa", e.IdPobEmpresa).onNull(later),
        F::text("TelefonoEmpresa", e.TelefonoEmpresa),
        F::text("InscritaEmpresa", e.InscritaEmpresa),
    };
    // keptOnReset is called on each const element of the finished list, so onNull(later) and
    // keptOnReset end up on the same field. Each result is appended as a new element.
    QList<RecordField> kept;
    for (const RecordField& field : fields)
        kept.append(field.keptOnReset());
    return kept;
}

QList<RecordField> technician() {
    using F = RecordField;
    auto& t = RegTecnico;
    // NombreTecnico is the only field here without keptOnReset, so a reset clears the name and
    // keeps the other four.
    return {
        F::text("NombreTecnico", t.NombreTecnico),
        F::text("NifTecnico", t.NifTecnico).keptOnReset(),
        F::text("CarnetTecnico", t.CarnetTecnico).keptOnReset(),
        F::text("CategoriaTecnico", t.CategoriaTecnico).keptOnReset(),
        F::text("ExpeditTecnico", t.ExpeditTecnico).keptOnReset(),
    };
}

} // namespace SnapshotFields
