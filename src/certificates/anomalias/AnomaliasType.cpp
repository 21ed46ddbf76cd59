/*
 * Describes the anomaly-correction certificate to the type table: its table and key column, how
 * its record is reset, loaded and saved, its data form, the texts of the lists and questions, and
 * its single printed sheet.
 */
#include "certificates/anomalias/ProyectoCorreccionAnomalias.h"
#include "certificates/anomalias/frmCorreccionAnomalias.h"
#include "certificates/shared/TypeDescriptions.h"
#include "common/Globals.h"
#include "reports/SheetRules.h"

using namespace TypeDescriptions;
using namespace SheetRules;

// The anomaly correction (type 13): keyed by the database, its new form
// showing the forecast number; no technician.
void registerCorreccionAnomaliasType() {
    CertificateType t;
    t.tipo = TipoCorreccionAnomalias;
    t.name = QStringLiteral("CorreccionAnomalias");
    t.firstTable = QStringLiteral("CorreccionAnomalias");
    t.deleteTables = {QStringLiteral("CorreccionAnomalias")};
    t.keyColumn = QStringLiteral("ProId");
    // ProId is an auto-increment column, so the type leaves the numbering to the database.
    t.databaseKey = true;
    t.forecastKey = true;
    t.bindings = tablasCorreccionAnomalias;
    t.reset = InicializarVariablesCorreccionAnomalias;
    t.load = CargarProyectoCorreccionAnomalias;
    // The save entry takes the number by reference, because saving a new row writes the database's
    // number back into n.
    t.save = [](std::int32_t& n) { return GrabarProyectoCorreccionAnomalias(n); };
    t.form = formFactory<frmCorreccionAnomalias>();
    t.columns = CertificateType::ListColumns::Anomaly;
    t.formName = fixedName(QStringLiteral("frmCorreccionAnomalias"));
    t.technicianOnCreate = false;
    t.technicianOnModify = false;
    t.chooserButton = QStringLiteral("cmdCorreccionAnomalias");
    t.chooserCaption = QStringLiteral("Correcció d'anomalies");
    t.listWords = QStringLiteral(" Correcció d'anomalies");
    t.deleteQuestion =
        QStringLiteral("Està segur que vol eliminar el Certificat de Correcció d'anomalies Núm.: ");
    t.customerColumn = QStringLiteral("CliId");
    t.customerInUse =
        QStringLiteral(" existeix en alguna correcció d'anomalies i no es pot eliminar");
    // One print window: sheet rptCorreccionAnomalias, fed by the row with the certificate's ProId
    // and saved under a name ending in _CorreccionAnomalias.pdf.
    t.reportWindows = {
        sheet("frmRptCorreccionAnomalias", "Imprimir Certificat Correcció d'anomalies",
              fixed("rptCorreccionAnomalias"),
              byNumber("SELECT * FROM CorreccionAnomalias WHERE ProId = ?"),
              "_CorreccionAnomalias.pdf", false),
    };
    t.sheets = fixedSheets({QStringLiteral("frmRptCorreccionAnomalias")});
    CertificateTypes::add(std::move(t));
}
