/*
 * Fills one CertificateType for each LPG type and adds it to CertificateTypes. For each it sets
 * the tables to delete, the record functions, the form factory, the chooser and list texts, the
 * wording for deletion and for a customer in use, and the print sheets. Neither type sets a
 * variant, a beforeCreate step or a signed-file prefix, and every report name is fixed, unlike the
 * service line. The two query strings are shared between the print windows and the declaration.
 */
#include "certificates/glp/ProyectoGLPDepositos.h"
#include "certificates/glp/ProyectoGLPPropio.h"
#include "certificates/glp/frmGLPDepositos.h"
#include "certificates/glp/frmGLPUsoPropio.h"
#include "certificates/shared/TypeDescriptions.h"
#include "common/Globals.h"
#include "reports/SheetRules.h"

using namespace TypeDescriptions;
using namespace SheetRules;

namespace {

// Used for both own-use sheets and for the declaration.
const QString kGLPPropio = QStringLiteral("SELECT * FROM GLPPropio WHERE IdProyecto = ?");
// The nested LEFT JOINs keep the GLPDepositos row when GLPDepositos2 or GLPDepositos3 has no row
// for that number; the missing table's columns then come back Null.
const QString kGLPDepositos3 = QStringLiteral(
    "SELECT * FROM (GLPDepositos LEFT JOIN GLPDepositos2 ON GLPDepositos.IdProyecto = "
    "GLPDepositos2.IdProyecto) LEFT JOIN GLPDepositos3 ON GLPDepositos.IdProyecto = "
    "GLPDepositos3.IdProyecto WHERE GLPDepositos.IdProyecto = ?");

} // namespace

// LPG cylinders for own use (type 10).
void registerGLPPropioType() {
    CertificateType t;
    t.tipo = TipoGLPPropio;
    t.name = QStringLiteral("GLPPropio");
    t.firstTable = QStringLiteral("GLPPropio");
    // This type keeps its whole record in one table, so deleting it touches only GLPPropio.
    t.deleteTables = {QStringLiteral("GLPPropio")};
    t.bindings = tablasGLPPropio;
    t.reset = InicializarVariablesGLPPropio;
    t.load = CargarProyectoGLPPropio;
    t.save = [](std::int32_t& n) { return GrabarProyectoGLPPropio(n); };
    t.form = formFactory<frmGLPUsoPropio>();
    t.formName = fixedName(QStringLiteral("frmGLPUsoPropio"));
    t.modifyCaption = fullCaption(frmGLPUsoPropio::kCaption);
    t.chooserButton = QStringLiteral("cmdGLPUsoPropio");
    t.chooserCaption = QStringLiteral("Envasos GLP per a ús Propi");
    t.listWords = QStringLiteral(" Envasos GLP per a Ús Propi");
    t.deleteQuestion =
        QStringLiteral("Està segur que vol eliminar el Certificat de GLP Propi Núm.: ");
    t.customerColumn = QStringLiteral("IdCliente");
    t.customerInUse =
        QStringLiteral(" existeix en alguna instal·lació GLP d'ús propi i no es pot eliminar");
    const QString caption = QStringLiteral("Imprimir Certificat GLP per a ús Propi");
    // Both sheets read the same single-table row and differ only in their report and output file.
    t.reportWindows = {
        sheet("frmRptGLPPropio", caption, fixed("rptGLPPropio"), byNumber(kGLPPropio),
              "_GLP_Propi.pdf", true),
        sheet("frmRptGLPPropio2", caption, fixed("rptGLPPropio2"), byNumber(kGLPPropio),
              "_GLP_Propi2.pdf", true),
    };
    t.sheets = fixedSheets({QStringLiteral("frmRptGLPPropio"), QStringLiteral("frmRptGLPPropio2")});
    t.declarationQuery = kGLPPropio;
    CertificateTypes::add(std::move(t));
}

// LPG tank storage (type 11): three tables, the tanks and lines in the
// second and third.
void registerGLPDepositosType() {
    CertificateType t;
    t.tipo = TipoGLPDepositos;
    t.name = QStringLiteral("GLPDepositos");
    t.firstTable = QStringLiteral("GLPDepositos");
    // Every table keyed by the number is listed, so deleting the certificate removes its rows from
    // all three.
    t.deleteTables = {QStringLiteral("GLPDepositos"), QStringLiteral("GLPDepositos2"),
                      QStringLiteral("GLPDepositos3")};
    t.bindings = tablasGLPDepositos;
    t.reset = InicializarVariablesGLPDepositos;
    t.load = CargarProyectoGLPDepositos;
    t.save = [](std::int32_t& n) { return GrabarProyectoGLPDepositos(n); };
    t.form = formFactory<frmGLPDepositos>();
    t.formName = fixedName(QStringLiteral("frmGLPDepositos"));
    t.modifyCaption = fullCaption(frmGLPDepositos::kCaption);
    t.chooserButton = QStringLiteral("cmdGLPDepositos");
    t.chooserCaption = QStringLiteral("Emmagatzematge GLP en Dipòsits");
    t.listWords = QStringLiteral(" Emmagatzematge GLP en Dipòsits");
    t.deleteQuestion =
        QStringLiteral("Està segur que vol eliminar el Certificat de GLP en Dipòsits Núm.: ");
    t.customerColumn = QStringLiteral("IdCliente");
    t.customerInUse =
        QStringLiteral(" existeix en alguna instal·lació GLP de dipòsits i no es pot eliminar");
    const QString caption = QStringLiteral("Imprimir Certificat Emmagatzematge GLP en Dipòsits");
    // The first two sheets read GLPDepositos alone, and their two queries return the same row;
    // only the third needs the joined tanks and lines.
    t.reportWindows = {
        sheet("frmRptGLPDepositos", caption, fixed("rptGLPDepositos"),
              byNumber("SELECT * FROM GLPDepositos WHERE IdProyecto = ?"), "_GLP_Diposits.pdf",
              true),
        sheet("frmRptGLPDepositos2", caption, fixed("rptGLPDepositos2"),
              byNumber("SELECT * FROM GLPDepositos WHERE GLPDepositos.IdProyecto = ?"),
              "_GLP_Diposits2.pdf", true),
        sheet("frmRptGLPDepositos3", caption, fixed("rptGLPDepositos3"), byNumber(kGLPDepositos3),
              "_GLP_Diposits3.pdf", true),
    };
    t.sheets =
        fixedSheets({QStringLiteral("frmRptGLPDepositos"), QStringLiteral("frmRptGLPDepositos2"),
                     QStringLiteral("frmRptGLPDepositos3")});
    // The declaration reads the three-table join, the same one the third sheet uses.
    t.declarationQuery = kGLPDepositos3;
    CertificateTypes::add(std::move(t));
}
