#include "projects/ProjectView.h"

#include "certificates/shared/StoredVariant.h"
#include "common/Globals.h"
#include "common/Messages.h"
#include "reports/ReportSheets.h"
#include "reports/ReportWindow.h"

namespace {

// A report window that cannot prepare its sheet says why in its viewer; the
// next sheet is shown all the same.
ReportWindow* loadSheet(const ReportSheets::ProjectSheet& sheet) {
    ReportWindow* window = ReportWindow::get(sheet.window);
    if (window)
        window->Cargar_Report(sheet.args);
    return window;
}

void showSheets(const QList<ReportSheets::ProjectSheet>& sheets, bool loadAllFirst) {
    QList<ReportWindow*> loaded;
    for (const ReportSheets::ProjectSheet& sheet : sheets) {
        ReportWindow* window = loadSheet(sheet);
        if (!window)
            continue;
        if (loadAllFirst)
            loaded << window;
        else
            window->show();
    }
    for (ReportWindow* window : loaded)
        window->show();
}

} // namespace

bool VisualizarProyecto(int tipo, std::int32_t numProyecto, Db::Error* error) {
    const QString title = QStringLiteral("Visualitzar");
    ReportSheets::ProjectFlags flags;
    if (ReportSheets::tieneDeclaracion(tipo))
        flags.declaracio =
            MsgBox(QStringLiteral("Vol visualitzar la Declaració Responsable?"),
                   MsgStyle::vbYesNo + MsgStyle::vbQuestion, title) == MsgAnswer::vbYes;
    Db::Error failure;
    LeerVarianteProyecto(tipo, numProyecto, &failure);
    flags.esNova = EsNova;
    flags.esReceptora5 = EsReceptora5;
    // The review of a habitable vehicle loads both its sheets before showing
    // either.
    showSheets(ReportSheets::sheetsForProject(tipo, numProyecto, flags),
               tipo == TipoRevisionGLPVehicles);
    MsgBox(QStringLiteral("Fi de la visualització. Premi ACEPTAR per continuar"),
           MsgStyle::vbOKOnly + MsgStyle::vbInformation, title);
    if (failure.isSet() && error)
        *error = failure;
    return !failure.isSet();
}
