/*
 * Registers the periodic review under TipoRevisionPeriodica: its one table, the ProyectoRevision
 * reset, load and save functions, captions, the customer-deletion check and one report window. The
 * form, form-name and report-name lambdas read TipoRevision each time they are called, so it must
 * already hold the current row's Tipo. A value of 1 chooses frmRevision and rptRevision; any other
 * value chooses frmRevision2 and rptRevision2.
 */
#include "certificates/revision/ProyectoRevision.h"
#include "certificates/revision/frmRevision.h"
#include "certificates/revision/frmRevision2.h"
#include "certificates/shared/TypeDescriptions.h"
#include "common/Globals.h"
#include "reports/SheetRules.h"

using namespace TypeDescriptions;
using namespace SheetRules;

// The periodic review: two forms over one table, chosen by the stored Tipo.
void registerRevisionType() {
    CertificateType t;
    t.tipo = TipoRevisionPeriodica;
    t.name = QStringLiteral("Revision");
    t.firstTable = QStringLiteral("Revision");
    t.deleteTables = {QStringLiteral("Revision")};
    t.variant = CertificateType::Variant::TipoRevision;
    t.bindings = tablasRevision;
    t.reset = InicializarVariablesRevision;
    t.load = CargarProyectoRevision;
    // Adapts the save signature, which takes the number by reference, to GrabarProyectoRevision,
    // which takes it by value.
    t.save = [](std::int32_t& n) { return GrabarProyectoRevision(n); };
    // Nothing in the program creates a review; a stored one opens in the
    // form of its variant.
    t.form = [] {
        // formFactory<T>() yields a creator, which is called at once here, so each call builds a
        // new form of the chosen class.
        return TipoRevision == 1 ? formFactory<frmRevision>()() : formFactory<frmRevision2>()();
    };
    t.formName = [] {
        return TipoRevision == 1 ? QStringLiteral("frmRevision") : QStringLiteral("frmRevision2");
    };
    t.modifyCaption = fullCaption(QStringLiteral("CERTIFICAT DE REVISIÓ PERIÒDICA DE GAS"));
    t.deleteQuestion =
        QStringLiteral("Està segur que vol eliminar el Certificat de Revisió Núm.: ");
    t.customerColumn = QStringLiteral("IdCliente");
    t.customerInUse = QStringLiteral(" existeix en alguna revisió i no es pot eliminar");
    t.customerCheckOrder = 5;
    t.reportWindows = {
        sheet(
            "frmRptRevision", "Imprimir Certificat Revisió Periòdica Canalitzats",
            [](const SheetArgs&) {
                return TipoRevision == 1 ? QStringLiteral("rptRevision")
                                         : QStringLiteral("rptRevision2");
            },
            byNumber("SELECT * FROM Revision WHERE IdProyecto = ?"), "_Revisio.pdf", true),
    };
    t.sheets = fixedSheets({QStringLiteral("frmRptRevision")});
    CertificateTypes::add(std::move(t));
}
