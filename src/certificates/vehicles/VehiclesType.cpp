/*
 * Registers the two certificate types stored in VehiclesEsbarjo: the recreational vehicle
 * installation and the LPG cylinder review. Both start from vehicleBase, which sets the shared
 * table, key and delete order. They then differ in bindings, reset, load and save functions, form,
 * captions and report sheets. Each function ends by handing its filled CertificateType to
 * CertificateTypes::add. Of the two, only the LPG type has a copySave, and only the installation
 * type names a customer column. kVehicle is the one-row query behind three of the four sheets.
 */
#include "certificates/shared/TypeDescriptions.h"
#include "certificates/vehicles/ProyectoVehiclesEsbarjo.h"
#include "certificates/vehicles/RevisioInstalacionsAlimentatsEnvasosGLPVehiclesHabitables.h"
#include "certificates/vehicles/VehicleGlpCopySave.h"
#include "certificates/vehicles/frmVehiclesEsbarjo.h"
#include "common/Globals.h"
#include "reports/SheetRules.h"

using namespace TypeDescriptions;
using namespace SheetRules;

namespace {

// The query takes one parameter, the certificate's ProId, which byNumber supplies.
const QString kVehicle = QStringLiteral("SELECT * FROM VehiclesEsbarjo WHERE ProId = ?");

// The vehicle's row with its appliances, then one source per appliance
// position 0..8, so the template can place each position.
QList<SourceQuery> vehicleWithPositions(const SheetArgs& a) {
    // The LEFT JOIN keeps the vehicle's row even when it has no appliances, and it gives one row
    // per appliance otherwise.
    QList<SourceQuery> sources{
        {QStringLiteral("SELECT * FROM VehiclesEsbarjo V LEFT JOIN VehiclesEsbarjoAparells A "
                        "ON A.ProId = V.ProId WHERE V.ProId = ?"),
         {a.n}}};
    // Nine extra sources, one per position 0..8, each with the position and then the ProId as
    // parameters. A position with no appliance row returns no rows.
    for (int position = 0; position <= 8; ++position) {
        sources.append({QStringLiteral("SELECT DecAparell, DecPotNom, DecEnvas, DecQuantitat "
                                       "FROM VehiclesEsbarjoAparells WHERE DecPosicio = ? AND "
                                       "ProId = ?"),
                        {position, a.n}});
    }
    return sources;
}

// What the two vehicle types share: one table keyed by the database, the
// appliance rows deleted first (they refer to their vehicle row).
CertificateType vehicleBase(int tipo, bool esCertGLP) {
    CertificateType t;
    t.tipo = tipo;
    t.firstTable = QStringLiteral("VehiclesEsbarjo");
    t.deleteTables = {QStringLiteral("VehiclesEsbarjoAparells"), QStringLiteral("VehiclesEsbarjo")};
    t.keyColumn = QStringLiteral("ProId");
    t.databaseKey = true;
    // esCertGLP is what tells the two types apart on their shared table.
    t.esCertGLP = esCertGLP;
    t.columns = CertificateType::ListColumns::Vehicle;
    t.copyCaptionTag = true;
    return t;
}

} // namespace

// The installation in a recreational vehicle (type 12).
void registerVehiclesEsbarjoType() {
    CertificateType t = vehicleBase(TipoVehiclesEsbarjo, false);
    t.name = QStringLiteral("VehiclesEsbarjo");
    t.bindings = tablasVehiclesEsbarjo;
    t.reset = InicializarVariablesVehiclesEsbarjo;
    t.load = CargarProyectoVehiclesEsbarjo;
    // The lambda wraps the vehicle save in the type's save signature, passing the ProId through by
    // reference.
    t.save = [](std::int32_t& n) { return GrabarProyectoVehiclesEsbarjo(n); };
    t.form = formFactory<frmVehiclesEsbarjo>();
    t.formName = fixedName(QStringLiteral("frmVehiclesEsbarjo"));
    t.chooserButton = QStringLiteral("cmdVehiclesEsbarjo");
    t.chooserCaption = QStringLiteral("Instal·lació en Vehicles d'Esbarjo");
    t.listWords = QStringLiteral(" Vehicles d'Esbarjo");
    t.deleteQuestion =
        QStringLiteral("Està segur que vol eliminar el Certificat de Vehicles d'Esbarjo Núm.: ");
    // Only this type sets these two fields. The LPG type leaves them as vehicleBase does, although
    // it uses the same table.
    t.customerColumn = QStringLiteral("CliId");
    t.customerInUse = QStringLiteral(" existeix en algun vehicle d'esbarjo i no es pot eliminar");
    // Every sheet of both vehicle certificates is signed after its export
    // when a signing certificate is chosen.
    t.reportWindows = {
        sheet("frmRptVehiclesEsbarjo", "Imprimir Certificat Vehicles d'Esbarjo",
              fixed("rptVehiclesEsbarjo"), byNumber(kVehicle), "_VehiclesEsbarjo.pdf", true),
        sheet("frmRptVehiclesEsbarjo2", "Imprimir Certificat Individual",
              fixed("rptVehiclesEsbarjo2"), vehicleWithPositions, "_VehiclesEsbarjo2.pdf", true),
    };
    // The sheet list names the same two windows as reportWindows, in the same order.
    t.sheets = fixedSheets(
        {QStringLiteral("frmRptVehiclesEsbarjo"), QStringLiteral("frmRptVehiclesEsbarjo2")});
    CertificateTypes::add(std::move(t));
}

// The review of LPG cylinders in a habitable vehicle (type 14), on the same
// table with EsCertGLP set.
void registerRevisionGLPVehiclesType() {
    CertificateType t = vehicleBase(TipoRevisionGLPVehicles, true);
    t.name = QStringLiteral("VehiclesEsbarjoGLP");
    t.bindings = tablasVehiclesEsbarjoGLP;
    t.reset = InicializarVariablesVehiclesEsbarjoGLP;
    t.load = CargarProyectoVehiclesEsbarjoGLP;
    t.save = [](std::int32_t& n) { return GrabarProyectoVehiclesEsbarjoGLP(n); };
    // A copy carries the appliance rows the source has.
    t.copySave = [](std::int32_t& n) { return GrabarCopiaVehiclesEsbarjoGLP(n); };
    t.form = formFactory<RevisioInstalacionsAlimentatsEnvasosGLPVehiclesHabitables>();
    t.formName =
        fixedName(QStringLiteral("RevisioInstalacionsAlimentatsEnvasosGLPVehiclesHabitables"));
    t.chooserButton = QStringLiteral("cmdVehiclesEsbarjoGLP");
    t.chooserCaption = QStringLiteral("Revisió GLP en Vehicles d'esbarjo");
    t.listWords = QStringLiteral(" GLP Vehicles d'Esbarjo");
    t.deleteQuestion = QStringLiteral(
        "Està segur que vol eliminar el Certificat de GLP Vehicles d'Esbarjo Núm.: ");
    const QString caption = QStringLiteral("Imprimir Certificat GLP Vehicles d'Esbarjo");
    // Both LPG sheets share the caption and the one-row query. They differ only in template and
    // output file suffix.
    t.reportWindows = {
        sheet("frmRptGLPVehiclesEsbarjo", caption, fixed("rptGLPVehiclesEsbarjo"),
              byNumber(kVehicle), "_GLPVehiclesEsbarjo.pdf", true),
        sheet("frmRptGLPVehiclesEsbarjo2", caption, fixed("rptGLPVehiclesEsbarjo2"),
              byNumber(kVehicle), "_GLPVehiclesEsbarjo2.pdf", true),
    };
    t.sheets = fixedSheets(
        {QStringLiteral("frmRptGLPVehiclesEsbarjo"), QStringLiteral("frmRptGLPVehiclesEsbarjo2")});
    CertificateTypes::add(std::move(t));
}
