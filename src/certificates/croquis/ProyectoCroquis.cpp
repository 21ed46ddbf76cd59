#include "certificates/croquis/ProyectoCroquis.h"

#include "certificates/croquis/RegCroquis.h"
#include "certificates/shared/RecordStore.h"
#include "certificates/shared/RegProyecto.h"
#include "certificates/shared/SnapshotFields.h"
#include "common/Globals.h"

#include <QSet>

namespace {

using F = RecordField;

// The snapshots as a sketch row stores them: no street-type or town codes of
// the company; like every column of the row, a Null leaves its member.
QList<RecordField> snapshots() {
    static const QSet<QString> notStored = {QStringLiteral("IdViaEmpresa"),
                                            QStringLiteral("IdPobEmpresa")};
    QList<RecordField> fields;
    for (const RecordField& field : SnapshotFields::company() + SnapshotFields::technician())
        if (!notStored.contains(field.column()))
            fields << field.keptOnReset().onNull(F::OnNull::Skipped);
    return fields;
}

RecordTable croquis() {
    auto& c = RegCroquis;
    auto& r = RegProyecto;
    RecordTable t(QStringLiteral("Croquis"));
    t.add(F::int16("tipoescomesa", c.TipoEscomesa).keptOnReset())
        .add(F::int16("tipocomuna", c.TipoComuna).keptOnReset())
        .add(F::int16("Tipoindividual", c.TipoIndividual).keptOnReset())
        .add(F::text("descripcion", c.Descripcion))
        .add(snapshots())
        .add(F::int32("IdCliente", gIdCliente).resetTo(-1))
        .add(F::text("Cliente", r.Cliente))
        .add(F::text("NifTitular", r.NifTitular))
        .add(F::text("Via", r.Via))
        .add(F::text("Direccion", r.Direccion))
        .add(F::text("Num", r.Num))
        .add(F::text("Esc", r.Esc))
        .add(F::text("Piso", r.Piso))
        .add(F::text("Puerta", r.Puerta))
        .add(F::text("CodigoPostal", r.CodigoPostal))
        .add(F::text("Poblacion", r.Poblacion))
        .add(F::text("Telefono", r.Telefono))
        .add(F::text("Imagen", RutaImatgeCroquis))
        .add(F::text("Fecha", c.Fecha));
    QList<RecordField> skipping;
    for (const RecordField& field : t.fields())
        skipping << field.onNull(F::OnNull::Skipped);
    RecordTable table(QStringLiteral("Croquis"));
    table.add(skipping);
    return table;
}

} // namespace

const RecordBinding& tablasCroquis() {
    static const RecordBinding tables = {croquis()};
    return tables;
}

void InicializarVariablesCroquis() {
    RecordStore::reset(tablasCroquis());
}

bool CargarCroquis(std::int32_t IdProyecto) {
    return RecordStore::load(tablasCroquis(), IdProyecto,
                             QStringLiteral("Funciones - CargarCroquis"));
}

bool GrabarCroquis(std::int32_t IdProyecto) {
    return RecordStore::save(tablasCroquis(), IdProyecto, QStringLiteral("Funciones - GrabarCroquis"));
}
