/*
 * Reads one project's stored mark from the table of its certificate type, sets the matching
 * global, then returns EsNova and EsReceptora5 as flags. The revision type and any unhandled type
 * leave those two globals as an earlier project set them.
 */
#include "reports/batch/StoredFlags.h"

#include "common/Globals.h"
#include "database/Db.h"

namespace {

QString campo1(const QString& table, int n) {
    const Db::Rows rows = Db::query(
        QStringLiteral("SELECT campo1 FROM %1 WHERE IdProyecto=?").arg(Db::ident(table)), {n});
    // A Null campo1 converts to an empty string, so it matches no mark.
    return rows.value(QStringLiteral("campo1")).toString();
}

} // namespace

ReportSheets::ProjectFlags StoredFlags::read(int tipo, int n) {
    ReportSheets::ProjectFlags flags;
    switch (tipo) {
    case TipoIndividual:
        EsNova = campo1(QStringLiteral("Individual"), n) == QStringLiteral("nova");
        break;
    case TipoComuna:
        EsNova = campo1(QStringLiteral("Comuna"), n) == QStringLiteral("nova");
        break;
    case TipoEscomesa:
        EsNova = campo1(QStringLiteral("Escomesa"), n) == QStringLiteral("nova");
        break;
    case TipoRevisionPeriodica:
        TipoRevision =
            Db::query(QStringLiteral("SELECT Tipo FROM Revision WHERE IdProyecto=?"), {n})
                .value(QStringLiteral("Tipo"))
                .toInt();
        break;
    case TipoInspeccion:
        EsReceptora5 = campo1(QStringLiteral("Inspeccion"), n) == QStringLiteral("Receptora5");
        break;
    case TipoInspeccionComuna:
        // Type 9 has no stored mark: its flag is always cleared.
        EsReceptora5 = false;
        break;
    default:
        break;
    }
    flags.esNova = EsNova;
    flags.esReceptora5 = EsReceptora5;
    return flags;
}
