/*
 * Describes the individual gas certificate type to the type registry and hands the description to
 * CertificateTypes::add. The description covers its two tables, the reset, load and save
 * functions, the form factory and name, the chooser and list texts, the customer-in-use check and
 * two printed sheets. Both sheets and the signed declaration read the project through the same
 * query.
 */
#include "certificates/individual/ProyectoIndividual.h"
#include "certificates/individual/frmIndividual.h"
#include "certificates/shared/TypeDescriptions.h"
#include "common/Globals.h"
#include "reports/SheetRules.h"

using namespace TypeDescriptions;
using namespace SheetRules;

namespace {

// The LEFT JOIN keeps the Individual row even when the project has no Individual2 row yet; the
// single ? takes the project number.
const QString kQuery =
    QStringLiteral("SELECT * FROM Individual LEFT JOIN Individual2 ON Individual2.IdProyecto = "
                   "Individual.IdProyecto WHERE Individual.IdProyecto = ?");

} // namespace

void registerIndividualType() {
    CertificateType t;
    t.tipo = TipoIndividual;
    t.name = QStringLiteral("Individual");
    t.firstTable = QStringLiteral("Individual");
    t.deleteTables = {QStringLiteral("Individual"), QStringLiteral("Individual2")};
    t.variant = CertificateType::Variant::Nova;
    t.bindings = tablasIndividual;
    t.reset = InicializarVariablesIndividual;
    t.load = CargarProyectoIndividual;
    // The save entry takes the number by reference, but this wrapper only passes its value on to
    // GrabarProyectoIndividual.
    t.save = [](std::int32_t& n) { return GrabarProyectoIndividual(n); };
    t.form = formFactory<frmIndividual>();
    t.formName = fixedName(QStringLiteral("frmIndividual"));
    t.beforeCreate = clearNova;
    t.modifyCaption = fullCaption(frmIndividual::kCaption, true);
    t.newBuildingHolder = true;
    t.chooserButton = QStringLiteral("cmdIndividual");
    t.chooserCaption = QStringLiteral("Instal·lació Individual de Gas");
    t.listWords = QStringLiteral(" Individual");
    t.deleteQuestion =
        QStringLiteral("Està segur que vol eliminar el Certificat d'Individual Núm.: ");
    t.customerColumn = QStringLiteral("IdCliente");
    t.customerInUse =
        QStringLiteral(" existeix en alguna instal·lació individual i no es pot eliminar");
    t.customerCheckOrder = 1;
    const QString caption = QStringLiteral("Imprimir Certificat Individual");
    // Sheet 1 picks its report by EsNova ("rptIndividualN" when set, else "rptIndividual"), while
    // sheet 2 always uses "rptIndividual2". Both feed the project number into kQuery and write
    // their own PDF suffix.
    t.reportWindows = {
        sheet("frmRptIndividual", caption, byEsNova("rptIndividualN", "rptIndividual"),
              byNumber(kQuery), "_Individual1.pdf", false),
        sheet("frmRptIndividual2", caption, fixed("rptIndividual2"), byNumber(kQuery),
              "_Individual2.pdf", false),
    };
    t.sheets = novaSheets(QStringLiteral("frmRptIndividual"), QStringLiteral("frmRptIndividual2"));
    t.declarationQuery = kQuery;
    t.signedPrefix = QStringLiteral("IND_");
    t.signedMergedSuffix = QStringLiteral("_Individual.pdf");
    // The filled description is moved into the registry, so t is not used after this.
    CertificateTypes::add(std::move(t));
}
