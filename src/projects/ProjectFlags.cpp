/*
 * Reads a stored project's variant, either from the Campo1 mark of its first-table row or, for
 * periodic revisions, from Revision.Tipo. It writes the result into the shared globals that the
 * type's forms and reports read.
 */
#include "projects/ProjectFlags.h"

#include "common/Globals.h"
#include "projects/ProjectTypes.h"

namespace {

// Campo1 of the project's first-table row; Null when there is no row.
QVariant storedMark(const ProjectTypes::Info& info, std::int32_t numProyecto, bool* ok,
                    Db::Error* error) {
    const Db::Rows rows = Db::query(QStringLiteral("SELECT Campo1 FROM %1 WHERE IdProyecto = ?")
                                        .arg(Db::ident(info.firstTable)),
                                    {numProyecto});
    *ok = rows.ok();
    if (!rows.ok() && error)
        *error = rows.error();
    return rows.value(QStringLiteral("Campo1"));
}

bool hasMark(const ProjectTypes::Info& info, std::int32_t numProyecto, Db::Error* error) {
    bool ok = false;
    const QVariant mark = storedMark(info, numProyecto, &ok, error);
    // A failed read, a missing row and a Null Campo1 all count as unmarked; otherwise the stored
    // text must equal the type's marker text exactly.
    return ok && !mark.isNull() && mark.toString() == ProjectTypes::markerText(info.marker);
}

} // namespace

bool LeerVarianteProyecto(int tipo, std::int32_t numProyecto, Db::Error* error) {
    const ProjectTypes::Info* info = ProjectTypes::find(tipo);
    // A type without list info has no variant to read and counts as read.
    if (!info)
        return true;
    Db::Error failure;
    switch (tipo) {
    case TipoIndividual:
    case TipoComuna:
    case TipoEscomesa:
        EsNova = hasMark(*info, numProyecto, &failure);
        break;
    case TipoInspeccion:
        EsReceptora5 = hasMark(*info, numProyecto, &failure);
        break;
    case TipoInspeccionComuna:
        // Cleared without a read, so this type never fails here.
        EsReceptora5 = false;
        break;
    case TipoRevisionPeriodica: {
        const Db::Rows rows = Db::query(
            QStringLiteral("SELECT Tipo FROM Revision WHERE IdProyecto = ?"), {numProyecto});
        if (!rows.ok())
            failure = rows.error();
        // TipoRevision is written even when the read failed.
        TipoRevision = rows.value(QStringLiteral("Tipo")).toInt();
        break;
    }
    default:
        break;
    }
    // Only a failed read is an error; an unmarked or missing project is not.
    if (failure.isSet() && error)
        *error = failure;
    return !failure.isSet();
}
