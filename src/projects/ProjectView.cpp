#include "projects/ProjectView.h"

#include "certificates/shared/ProjectSheets.h"
#include "common/MainWindowLink.h"
#include "common/Messages.h"
#include "projects/StoredSheets.h"
#include "reports/ProjectSheetsWindow.h"

#include <QPointer>

namespace {

// Every sheet of the project in one viewer window, opening on the first, in
// front of the list it was chosen in; none when the project has no sheets.
QPointer<ProjectSheetsWindow> showSheets(QList<PreparedSheet> sheets, const QString& title) {
    if (sheets.isEmpty())
        return nullptr;
    auto* window = new ProjectSheetsWindow(title, VentanaPrincipal());
    for (PreparedSheet& sheet : sheets)
        window->addSheet(std::move(sheet));
    window->show();
    window->raise();
    return window;
}

// VisualizarFulls, giving the viewer it opened.
ViewEnd view(int tipo, std::int32_t numProyecto, bool declaracio, const QString& title,
             Db::Error* error, QPointer<ProjectSheetsWindow>* shown) {
    StoredSheets::Read read = StoredSheets::read(tipo, numProyecto, declaracio);
    switch (read.outcome) {
    case StoredSheets::Read::Outcome::Read:
        *shown = showSheets(std::move(read.sheets), title);
        return ViewEnd::Shown;
    case StoredSheets::Read::Outcome::Gone:
        return ViewEnd::Gone;
    case StoredSheets::Read::Outcome::Refused:
        MsgBox(read.refusal, MsgStyle::vbInformation);
        return ViewEnd::Refused;
    case StoredSheets::Read::Outcome::Failed:
        break;
    }
    if (error)
        *error = Db::explainFailure(
            read.failure, QStringLiteral("no s'ha pogut llegir el projecte %1").arg(numProyecto));
    return ViewEnd::Failed;
}

} // namespace

ViewEnd VisualizarFulls(int tipo, std::int32_t numProyecto, bool declaracio, const QString& title,
                        Db::Error* error) {
    QPointer<ProjectSheetsWindow> shown;
    return view(tipo, numProyecto, declaracio, title, error, &shown);
}

ViewEnd VisualizarProyecto(int tipo, std::int32_t numProyecto, Db::Error* error) {
    const QString title = QStringLiteral("Visualitzar");
    const bool declaracio =
        ProjectSheets::tieneDeclaracion(tipo) &&
        MsgBox(QStringLiteral("Vol visualitzar la Declaració Responsable?"),
               MsgStyle::vbYesNo + MsgStyle::vbQuestion, title) == MsgAnswer::vbYes;
    // The project is looked for again after the question: another program
    // may have deleted it while the box was up.
    QPointer<ProjectSheetsWindow> viewer;
    const ViewEnd end =
        view(tipo, numProyecto, declaracio,
             QStringLiteral("Visualitzar projecte núm. %1").arg(numProyecto), error, &viewer);
    if (end != ViewEnd::Shown)
        return end;
    // The box answers the viewer, the window shown last, and stays over it.
    MsgBox(QStringLiteral("Fi de la visualització. Premi ACCEPTAR per continuar"),
           MsgStyle::vbOKOnly + MsgStyle::vbInformation, title);
    // The list closes after the box: the viewer is the window the user goes
    // on in.
    if (viewer)
        viewer->activateWindow();
    return end;
}
