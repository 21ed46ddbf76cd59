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
    t.deleteTables = {QStringLiteral("Croquis")};
    t.projectList = false;
    t.formName = fixedName(QStringLiteral("frmCroquisInstalacion"));
    t.chooserButton = QStringLiteral("cmdImpresCroquis");
    t.chooserCaption = QStringLiteral("Imprès Croquis de la Instal·lació");
    t.customerColumn = QStringLiteral("IdCliente");
    t.customerInUse = QStringLiteral(" existeix en algun croquis i no es pot eliminar");
    t.reportWindows = {
        sheet("frmRptCroquis", "Imprimir Croquis de la Instal·lació", fixed("rptCroquis"),
              byNumber("SELECT * FROM Croquis WHERE IdProyecto = ?"), "_Croquis.pdf", false),
    };
    t.sheets = fixedSheets({QStringLiteral("frmRptCroquis")});
    CertificateTypes::add(std::move(t));
}
