#include "certificates/glp/LpgHead.h"

#include "certificates/shared/RegProyecto.h"
#include "certificates/shared/SnapshotFields.h"
#include "common/Globals.h"

namespace {

// Campo1 is written as "" on every save and never read back. A marker whose
// flag is always set writes its mark on every save, and its load can only set
// the flag again.
RecordField emptyCampo1() {
    static bool always = true;
    return RecordField::marker(QStringLiteral("Campo1"), always, QStringLiteral(""));
}

} // namespace

QList<RecordField> lpgHead() {
    using F = RecordField;
    auto& r = RegProyecto;
    QList<RecordField> head{F::text("Fecha", r.Fecha)};
    head << SnapshotFields::company() << SnapshotFields::technician();
    head << F::int32("IdCliente", gIdCliente).resetTo(-1).onNull(F::OnNull::Skipped)
         << F::text("Cliente", r.Cliente) << F::text("NifTitular", r.NifTitular)
         << F::text("NombreRepre", r.NombreRepre) << F::text("DniRepre", r.DniRepre)
         << F::text("Reglamentario", r.Reglamentario) << F::text("Digitos", r.Digitos)
         << F::text("NumContador", r.NumContador) << F::text("LetraControl", r.LetraControl)
         << F::text("Via", r.Via) << F::text("IdVia", r.IdVia) << F::text("Direccion", r.Direccion)
         << F::text("Num", r.Num) << F::text("Esc", r.Esc) << F::text("Piso", r.Piso)
         << F::text("Puerta", r.Puerta) << F::text("CodigoPostal", r.CodigoPostal)
         << F::text("Poblacion", r.Poblacion) << F::text("IdPob", r.IdPob)
         << F::text("Telefono", r.Telefono) << emptyCampo1() << F::text("Observs", r.Observs)
         << F::text("Provincia", r.Provincia) << F::text("DescVia", r.DescVia)
         << F::text("Bloque", r.Bloque) << F::text("Poligono", r.Poligono)
         << F::text("Nave", r.Nave) << F::text("Comarca", r.Comarca)
         << F::text("Municipio", r.Municipio) << F::text("Pais", r.Pais);
    return head;
}
