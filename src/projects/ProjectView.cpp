#include "projects/ProjectView.h"

#include "certificates/shared/ProjectSheets.h"
#include "certificates/shared/StoredVariant.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/Messages.h"
#include "reports/ProjectSheetsWindow.h"
#include "reports/ReportSheets.h"

#include <QPointer>

namespace {

// Every sheet of the project in one viewer window, opening on the first, in
// front of the list it was chosen in; none when the project has no sheets.
QPointer<ProjectSheetsWindow> showSheets(const QList<ReportSheets::ProjectSheet>& sheets,
                                         int numProyecto) {
    if (sheets.isEmpty())
        return nullptr;
    auto* window = new ProjectSheetsWindow(
        QStringLiteral("Visualitzar projecte núm. %1").arg(numProyecto), VentanaPrincipal());
    for (const ReportSheets::ProjectSheet& sheet : sheets)
        window->addSheet(PreparedSheet::of(sheet));
    window->show();
    window->raise();
    return window;
}

} // namespace

bool VisualizarProyecto(int tipo, std::int32_t numProyecto, Db::Error* error) {
    const QString title = QStringLiteral("Visualitzar");
    ProjectSheets::ProjectFlags flags;
    if (ProjectSheets::tieneDeclaracion(tipo))
        flags.declaracio =
            MsgBox(QStringLiteral("Vol visualitzar la Declaració Responsable?"),
                   MsgStyle::vbYesNo + MsgStyle::vbQuestion, title) == MsgAnswer::vbYes;
    Db::Error failure;
    LeerVarianteProyecto(tipo, numProyecto, &failure);
    flags.esNova = EsNova;
    flags.esReceptora5 = EsReceptora5;
    const QPointer<ProjectSheetsWindow> viewer =
        showSheets(ProjectSheets::sheetsForProject(tipo, numProyecto, flags), numProyecto);
    // The box answers the viewer, the window shown last, and stays over it.
    MsgBox(QStringLiteral("Fi de la visualització. Premi ACCEPTAR per continuar"),
           MsgStyle::vbOKOnly + MsgStyle::vbInformation, title);
    // The list closes after the box: the viewer is the window the user goes
    // on in.
    if (viewer)
        viewer->activateWindow();
    if (failure.isSet() && error)
        *error = failure;
    return !failure.isSet();
}
