/*
 * Builds the sketches' project list on the shared list window. design() supplies the captions,
 * messages, query and columns, and runOperation acts on the chosen sketch: it copies NumProyecto
 * into IdCroquis, then modifies, deletes or views the sketch. Any other action falls to the base
 * window.
 */
#include "projects/frmListaCroquis.h"

#include "certificates/croquis/RegCroquis.h"
#include "common/Globals.h"
#include "common/Messages.h"
#include "database/SearchColumns.h"
#include "projects/ProjectDeletion.h"
#include "projects/ProjectOpening.h"
#include "reports/pdf/Firma.h"

namespace {

using namespace ProjectListQuery;

ProjectListWindow::Design design() {
    ProjectListWindow::Design d;
    d.objectName = QStringLiteral("frmListaCroquis");
    d.caption = QStringLiteral("Llista de Projectes Imprès Croquis");
    d.searchCaption = QStringLiteral("Buscar un Croquis");
    d.noneChosen = QStringLiteral("No ha seleccionat cap Croquis");
    d.copyQuestion = QStringLiteral("Indiqui el nombre de còpies que vol del Croquis Núm.: ");
    d.gone = QStringLiteral("El croquis %1 ja no existeix: l'ha esborrat un altre programa.");
    d.query = frmListaCroquis::consulta;
    // Nine columns, in the order of the nine fields the query selects: Id is IdProyecto, Data is
    // Fecha, and so on.
    d.columns = {{QStringLiteral("Id"), 550},       {QStringLiteral("Data"), 1100},
                 {QStringLiteral("Client"), 2800},  {QStringLiteral("Emplaçament"), 2800},
                 {QStringLiteral("Num"), 600},      {QStringLiteral("Pis"), 600},
                 {QStringLiteral("Porta"), 600},    {QStringLiteral("CP"), 700},
                 {QStringLiteral("Població"), 2100}};
    return d;
}

} // namespace

frmListaCroquis::frmListaCroquis(QWidget* parent) : ProjectListWindow(design(), parent) {
    IdCroquis = 0;
}

Statement frmListaCroquis::consulta(SearchField field, SortOrder order, const QString& text) {
    // Searches the Croquis table for the text in the name column or the address column, chosen by
    // the search field. A descending sort order sets the last flag.
    return SearchColumns::contains(
        QStringLiteral("Croquis"),
        {field == SearchField::Nom ? SearchColumns::kName : SearchColumns::kAddress}, text,
        QStringLiteral("IdProyecto, Fecha, Cliente, Direccion, Num, Piso, Puerta, CodigoPostal, "
                       "Poblacion"),
        order == SortOrder::Descendent);
}

bool frmListaCroquis::runOperation(Db::Error* failure) {
    // This must come before the switch, because eliminar and visualizar read IdCroquis, not
    // NumProyecto.
    IdCroquis = NumProyecto;
    switch (accion()) {
    case AccionModificar:
        // The sheet form enables the main window when it closes; when none
        // opened (the sketch could not be read) the list stays.
        if (!AbrirProyectoParaModificar(tipo(), IdCroquis, failure))
            return false;
        keepMainWindowDisabled();
        return true;
    case AccionEliminar:
        // Returns true whether the user answered no or the removal failed; any database error is
        // left in failure.
        eliminar(failure);
        return true;
    case AccionVisualizar:
        return viewEnds(visualizar(failure));
    default:
        return ProjectListWindow::runOperation(failure);
    }
}

void frmListaCroquis::eliminar(Db::Error* failure) {
    // vbDefaultButton2 makes No the default button, so pressing Enter does not delete.
    const int answer =
        MsgBox(QStringLiteral("Està segur que vol eliminar el Croquis Núm.: ") +
                   QString::number(IdCroquis) + QStringLiteral(" ?"),
               MsgStyle::vbYesNo + MsgStyle::vbInformation + MsgStyle::vbDefaultButton2,
               QStringLiteral("Info"));
    // Only the row goes: the picture file may serve other sketches.
    if (answer == MsgAnswer::vbYes && ProjectDeletion::remove(tipo(), IdCroquis, failure))
        MsgBox(QStringLiteral("Croquis eliminat correctament"), MsgStyle::vbInformation,
               QStringLiteral("Info"));
}

ViewEnd frmListaCroquis::visualizar(Db::Error* failure) {
    // Cleared so that the viewer neither writes into a folder left over from a batch nor signs
    // with an earlier certificate choice.
    CarpetaDestino.clear();
    CertIdentificador.clear();
    return VisualizarFulls(tipo(), IdCroquis, false,
                           QStringLiteral("Visualitzar croquis núm. %1").arg(IdCroquis), failure);
}
