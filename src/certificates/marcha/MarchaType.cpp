/*
 * Describes the commissioning certificate to the shared certificate code. It fills one
 * CertificateType with its tables, reset, load and save functions, form, captions, chooser texts,
 * customer check and single printable sheet, then hands it to CertificateTypes::add.
 */
#include "certificates/marcha/ProyectoMarcha.h"
#include "certificates/marcha/frmPuestaMarcha.h"
#include "certificates/shared/TypeDescriptions.h"
#include "common/Globals.h"
#include "reports/SheetRules.h"

using namespace TypeDescriptions;
using namespace SheetRules;

void registerMarchaType() {
    CertificateType t;
    t.tipo = TipoMarcha;
    t.name = QStringLiteral("Marcha");
    t.firstTable = QStringLiteral("Marcha");
    // Both tables are listed, so a deleted certificate leaves no appliance row behind in Marcha2.
    t.deleteTables = {QStringLiteral("Marcha"), QStringLiteral("Marcha2")};
    t.bindings = tablasMarcha;
    t.reset = InicializarVariablesMarcha;
    t.load = CargarProyectoMarcha;
    // GrabarProyectoMarcha takes the number by value, so the reference passed in here comes back
    // unchanged.
    t.save = [](std::int32_t& n) { return GrabarProyectoMarcha(n); };
    t.form = formFactory<frmPuestaMarcha>();
    t.formName = fixedName(QStringLiteral("frmPuestaMarcha"));
    t.technicianOnCreate = false;
    t.modifyCaption = fullCaption(frmPuestaMarcha::kCaption);
    t.chooserButton = QStringLiteral("cmdMarxa");
    t.chooserCaption = QStringLiteral("Posada en Marxa d'Aparell de Gas");
    t.listWords = QStringLiteral(" Posada en Marxa");
    t.deleteQuestion =
        QStringLiteral("Està segur que vol eliminar el Certificat de Posada en Marxa Núm.: ");
    t.customerColumn = QStringLiteral("IdCliente");
    t.customerInUse = QStringLiteral(" existeix en alguna posada en marxa i no es pot eliminar");
    t.customerCheckOrder = 4;
    // Because of the LEFT JOIN, a certificate with no Marcha2 row still prints its header, with
    // the appliance columns Null.
    t.reportWindows = {
        sheet("frmRptMarcha", "Imprimir Certificat de Posada en Marxa", fixed("rptMarcha"),
              byNumber("SELECT * FROM Marcha LEFT JOIN Marcha2 ON Marcha.IdProyecto = "
                       "Marcha2.IdProyecto WHERE Marcha.IdProyecto = ?"),
              "_Marxa.pdf", true),
    };
    t.sheets = fixedSheets({QStringLiteral("frmRptMarcha")});
    CertificateTypes::add(std::move(t));
}
