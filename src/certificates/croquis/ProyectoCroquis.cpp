/*
 * Defines the installation sketch's record as one table, Croquis, and passes it to RecordStore for
 * reset, load and save. The row reuses the shared snapshot and holder field groups but drops the
 * columns a sketch row lacks, then adds its kind options, description, picture path and date.
 * Which fields survive a reset is decided here by marking them kept.
 */
#include "certificates/croquis/ProyectoCroquis.h"

#include "certificates/croquis/RegCroquis.h"
#include "certificates/shared/InstallationFields.h"
#include "certificates/shared/RecordStore.h"
#include "certificates/shared/SnapshotFields.h"

#include <QSet>

namespace {

using F = RecordField;

// The fields but those of the named columns, which a sketch row lacks.
QList<RecordField> without(const QList<RecordField>& fields, const QSet<QString>& columns) {
    QList<RecordField> kept;
    for (const RecordField& field : fields)
        if (!columns.contains(field.column()))
            kept << field;
    return kept;
}

RecordTable croquis() {
    auto& c = RegCroquis;
    // The three kind options survive a reset, so a new sketch opens with the last kind chosen; the
    // description does not.
    QList<RecordField> fields = {F::int16("tipoescomesa", c.TipoEscomesa).keptOnReset(),
                                 F::int16("tipocomuna", c.TipoComuna).keptOnReset(),
                                 F::int16("Tipoindividual", c.TipoIndividual).keptOnReset(),
                                 F::text("descripcion", c.Descripcion)};
    // The snapshots without the company's street-type and town codes.
    for (const RecordField& field :
         without(SnapshotFields::company() + SnapshotFields::technician(),
                 {QStringLiteral("IdViaEmpresa"), QStringLiteral("IdPobEmpresa")}))
        fields << field.keptOnReset();
    // The holder fields are not kept, so a reset empties them and, with them, the chosen customer.
    fields << without(InstallationFields::holder(),
                      {QStringLiteral("IdVia"), QStringLiteral("IdPob")});
    // Imagen binds the global RutaImatgeCroquis rather than a RegCroquis member.
    fields << F::text("Imagen", RutaImatgeCroquis) << F::text("Fecha", c.Fecha);
    RecordTable t(QStringLiteral("Croquis"));
    // Like every column of the row, a Null leaves its member as it was.
    t.add(InstallationFields::withNullRule(fields, F::OnNull::Skipped));
    return t;
}

} // namespace

const RecordBinding& tablasCroquis() {
    // Built once on the first call and shared by reset, load and save.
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
