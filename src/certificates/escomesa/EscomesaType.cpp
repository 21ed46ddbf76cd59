/*
 * Describes the service-line certificate type and adds it to CertificateTypes: the tables Escomesa
 * and Escomesa2, the reset, load and save functions from ProyectoEscomesa, the frmEscomesa form
 * factory, the chooser and list texts, the wording for deletion and for a customer still in use,
 * and two print sheets. Both sheets and the declaration read the same query, so every printout of
 * one certificate sees the same joined row.
 */
#include "certificates/escomesa/ProyectoEscomesa.h"
#include "certificates/escomesa/frmEscomesa.h"
#include "certificates/shared/TypeDescriptions.h"
#include "common/Globals.h"
#include "reports/SheetRules.h"

using namespace TypeDescriptions;
using namespace SheetRules;

namespace {

// The one parameter is the certificate number. The LEFT JOIN keeps the Escomesa row when Escomesa2
// has no row for that number; the Escomesa2 columns then come back Null.
const QString kQuery =
    QStringLiteral("SELECT * FROM Escomesa LEFT JOIN Escomesa2 ON Escomesa2.IdProyecto = "
                   "Escomesa.IdProyecto WHERE Escomesa.IdProyecto = ?");

} // namespace

void registerEscomesaType() {
    CertificateType t;
    t.tipo = TipoEscomesa;
    t.name = QStringLiteral("Escomesa");
    t.firstTable = QStringLiteral("Escomesa");
    // Both tables are keyed by IdProyecto, so each holds one row per certificate.
    t.deleteTables = {QStringLiteral("Escomesa"), QStringLiteral("Escomesa2")};
    t.variant = CertificateType::Variant::Nova;
    t.bindings = tablasEscomesa;
    t.reset = InicializarVariablesEscomesa;
    t.load = CargarProyectoEscomesa;
    // GrabarProyectoEscomesa takes the number by value. The lambda adapts it to the by-reference
    // signature that save expects, so the number is never changed here.
    t.save = [](std::int32_t& n) { return GrabarProyectoEscomesa(n); };
    t.form = formFactory<frmEscomesa>();
    t.formName = fixedName(QStringLiteral("frmEscomesa"));
    t.beforeCreate = clearNova;
    t.modifyCaption = fullCaption(frmEscomesa::kCaption, true);
    t.newBuildingHolder = true;
    t.chooserButton = QStringLiteral("cmdEscomesa");
    t.chooserCaption = QStringLiteral("Escomesa Interior de Gas");
    t.listWords = QStringLiteral(" Escomesa Interior");
    t.deleteQuestion =
        QStringLiteral("Està segur que vol eliminar el Certificat d'Escomesa Núm.: ");
    t.customerColumn = QStringLiteral("IdCliente");
    t.customerInUse = QStringLiteral(" existeix en alguna escomesa i no es pot eliminar");
    t.customerCheckOrder = 3;
    const QString caption = QStringLiteral("Imprimir Certificat Escomesa Interior");
    // Both windows share the caption and kQuery. The first chooses its report name through
    // byEsNova; the second always uses rptEscomesa2.
    t.reportWindows = {
        sheet("frmRptEscomesa", caption, byEsNova("rptEscomesaN", "rptEscomesa"), byNumber(kQuery),
              "_Escomesa1.pdf", false),
        sheet("frmRptEscomesa2", caption, fixed("rptEscomesa2"), byNumber(kQuery), "_Escomesa2.pdf",
              true),
    };
    t.sheets = novaSheets(QStringLiteral("frmRptEscomesa"), QStringLiteral("frmRptEscomesa2"));
    t.declarationQuery = kQuery;
    t.signedPrefix = QStringLiteral("ESC_");
    t.signedMergedSuffix = QStringLiteral("_Escomesa.pdf");
    CertificateTypes::add(std::move(t));
}
