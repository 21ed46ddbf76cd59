/*
 * Registers the installation sketch as certificate type 0, filling one CertificateType with its
 * tables, record functions, form, list window, print sheet and picture check, then adding it to
 * CertificateTypes. Every field is set before the single add at the end, which takes the
 * descriptor by move.
 */
#include "certificates/croquis/CroquisPicture.h"
#include "certificates/croquis/ProyectoCroquis.h"
#include "certificates/croquis/frmCroquisInstalacion.h"
#include "certificates/shared/TypeDescriptions.h"
#include "common/Globals.h"
#include "reports/SheetRules.h"

using namespace TypeDescriptions;
using namespace SheetRules;

// The installation sketch (type 0): its own list window.
void registerCroquisType() {
    CertificateType t;
    t.tipo = TipoCroquis;
    t.name = QStringLiteral("Croquis");
    t.firstTable = QStringLiteral("Croquis");
    // Deleting a sketch removes its row from Croquis only, the one table it has.
    t.deleteTables = {QStringLiteral("Croquis")};
    t.bindings = tablasCroquis;
    t.reset = InicializarVariablesCroquis;
    t.load = CargarCroquis;
    // Adapts the descriptor's by-reference signature to GrabarCroquis, which takes the number by
    // value.
    t.save = [](std::int32_t& n) { return GrabarCroquis(n); };
    t.form = formFactory<frmCroquisInstalacion>();
    t.projectList = false;
    t.listWindow = QStringLiteral("frmListaCroquis");
    t.formName = fixedName(QStringLiteral("frmCroquisInstalacion"));
    t.chooserButton = QStringLiteral("cmdImpresCroquis");
    t.chooserCaption = QStringLiteral("Imprès Croquis de la Instal·lació");
    t.customerColumn = QStringLiteral("IdCliente");
    // The suffix of the message shown when a customer in use by a sketch is to be deleted;
    // customerColumn names where that use is looked for.
    t.customerInUse = QStringLiteral(" existeix en algun croquis i no es pot eliminar");
    t.reportWindows = {
        // A sketch keeps the street type as the customer's code ("c."): the
        // sheet prints its name, or what is stored when Vias does not know it.
        sheet("frmRptCroquis", "Imprimir Croquis de la Instal·lació", fixed("rptCroquis"),
              byNumber("SELECT Croquis.*, COALESCE((SELECT Nombre FROM Vias WHERE Vias.Id = "
                       "TRIM(Croquis.Via) COLLATE VNOCASE), Croquis.Via) AS DescVia FROM Croquis "
                       "WHERE IdProyecto = ?"),
              "_Croquis.pdf", false),
    };
    t.sheets = fixedSheets({QStringLiteral("frmRptCroquis")});
    // Runs before the sheet is shown, printed or exported, so a sketch whose picture cannot be
    // read stops with the reason instead of printing an empty box.
    t.sheetCheck = CroquisPicture::comprobar;
    t.printCopiesQuestion =
        QStringLiteral("Indiqui el nombre de còpies que vol imprimir del Croquis");
    CertificateTypes::add(std::move(t));
}
