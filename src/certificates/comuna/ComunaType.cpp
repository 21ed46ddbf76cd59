/*
 * Registers the common-installation certificate type: its tables, the functions that reset, load
 * and save its globals, the data form and captions, the text for the customer-in-use check, and
 * two print sheets. The first sheet's report is picked by EsNova; both sheets and the declaration
 * read the same query.
 */
#include "certificates/comuna/ProyectoComuna.h"
#include "certificates/comuna/frmComuna.h"
#include "certificates/shared/TypeDescriptions.h"
#include "common/Globals.h"
#include "reports/SheetRules.h"

using namespace TypeDescriptions;
using namespace SheetRules;

namespace {

// The LEFT JOIN still returns the Comuna row when a project has no Comuna2 row; the Comuna2
// columns are then null.
const QString kQuery = QStringLiteral(
    "SELECT * FROM Comuna LEFT JOIN Comuna2 ON Comuna2.IdProyecto = Comuna.IdProyecto "
    "WHERE Comuna.IdProyecto = ?");

} // namespace

void registerComunaType() {
    CertificateType t;
    t.tipo = TipoComuna;
    t.name = QStringLiteral("Comuna");
    t.firstTable = QStringLiteral("Comuna");
    // Deleting a certificate removes its rows from both tables.
    t.deleteTables = {QStringLiteral("Comuna"), QStringLiteral("Comuna2")};
    t.variant = CertificateType::Variant::Nova;
    t.bindings = tablasComuna;
    t.reset = InicializarVariablesComuna;
    t.load = CargarProyectoComuna;
    // The lambda takes the number by reference and passes it on to GrabarProyectoComuna.
    t.save = [](std::int32_t& n) { return GrabarProyectoComuna(n); };
    t.form = formFactory<frmComuna>();
    t.formName = fixedName(QStringLiteral("frmComuna"));
    t.beforeCreate = clearNova;
    t.modifyCaption = fullCaption(frmComuna::kCaption, true);
    t.newBuildingHolder = true;
    t.chooserButton = QStringLiteral("cmdComuna");
    t.chooserCaption = QStringLiteral("Instal·lació Comuna de Gas");
    t.listWords = QStringLiteral(" Comuna");
    t.deleteQuestion = QStringLiteral("Està segur que vol eliminar el Certificat de Comuna Núm.: ");
    t.customerColumn = QStringLiteral("IdCliente");
    t.customerInUse =
        QStringLiteral(" existeix en alguna instal·lació comuna i no es pot eliminar");
    t.customerCheckOrder = 2;
    const QString caption = QStringLiteral("Imprimir Certificat Instal·lació Comuna");
    t.reportWindows = {
        sheet("frmRptComuna", caption, byEsNova("rptComunaN", "rptComuna"), byNumber(kQuery),
              "_Comuna1.pdf", false),
        sheet("frmRptComuna2", caption, fixed("rptComuna2"), byNumber(kQuery), "_Comuna2.pdf",
              false),
    };
    t.sheets = novaSheets(QStringLiteral("frmRptComuna"), QStringLiteral("frmRptComuna2"));
    t.declarationQuery = kQuery;
    t.signedPrefix = QStringLiteral("COM_");
    t.signedMergedSuffix = QStringLiteral("_Comuna.pdf");
    CertificateTypes::add(std::move(t));
}
