// The vehicle certificates' record over VehiclesEsbarjo and its appliance
// rows: numbering by the database, the two kinds of row, the slots, and the
// copies of both types.

#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/vehicles/ProyectoVehiclesEsbarjo.h"
#include "certificates/vehicles/RegVehiclesEsbarjo.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "database/Db.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"

#include <QSqlRecord>
#include <QtTest>

namespace {

// Exercises the shared RegVehiclesEsbarjo record, aliased as r, against the VehiclesEsbarjo table
// and its VehiclesEsbarjoAparells appliance rows. Each test starts in init from a fresh database
// and a reset record, fills r through the helpers below, and saves through the GrabarProyecto
// routines. It reads the result back either through the CargarProyecto routines or through plain
// SQL. Installation and review (GLP) saves share one table and are told apart by EsCertGLP, 0
// against -1. A save called with id 0 takes a new number from the database and writes it back
// through its argument.
auto& r = RegVehiclesEsbarjo;

// Every field set here differs from what the resets put back, so the effect of a reset can be seen
// field by field.
void fillHeader(const QString& holder) {
    r.ProData = "05/06/2025";
    r.CliId = 3;
    r.CliNom = holder;
    r.CliDirNom = "Major";
    r.EmpNom = "Gas Prova SL";
    r.TecNomCognom = "Pere Serra";
    r.DecHaver = 2;
    r.DecVehicle = 3;
    r.DecMat = "1234-ABC";
    r.DecPressio = "0,03 bar";
    r.DecPotDiss = 40.7;
    r.CerPressio = "0,05 bar";
    r.CerAltra = true;
    r.CerAltraText = "Manual";
}

// DecPosicio is left alone; the save still stores the slot index as the position, as the later
// tests show.
void fillSlot(int slot, const QString& aparell, double power, int quantity) {
    const auto s = static_cast<std::size_t>(slot);
    r.DecAparell[s] = aparell;
    r.DecPotNom[s] = power;
    r.DecEnvas[s] = "Butà 12,5";
    r.DecQuantitat[s] = static_cast<std::int16_t>(quantity);
}

// Returns the stored appliance rows as "position:name" in position order, for example "3:" for a
// slot saved without a name.
QStringList positions(std::int32_t proId) {
    const Db::Rows rows = Db::query("SELECT DecPosicio, DecAparell FROM VehiclesEsbarjoAparells "
                                    "WHERE ProId = ? ORDER BY DecPosicio",
                                    {proId});
    QStringList out;
    for (int i = 0; i < rows.count(); ++i)
        out << rows.value(i, "DecPosicio").toString() + ":" +
                   rows.value(i, "DecAparell").toString();
    return out;
}

Db::Rows vehicleRow(std::int32_t proId) {
    return Db::query("SELECT * FROM VehiclesEsbarjo WHERE ProId = ?", {proId});
}

// A stored row's columns but its key, as the database holds them.
QList<QPair<QString, QVariant>> columnsBut(const Db::Rows& rows, int row, const QString& key) {
    QList<QPair<QString, QVariant>> out;
    const QSqlRecord& record = rows.row(row);
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i) != key)
            out.append({record.fieldName(i), record.value(i)});
    return out;
}

} // namespace

// Each slot runs between init and cleanup, so no test sees another test's rows, numbers or
// scripted messages.
class TestVehiclesRecord : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void resetKeepsTheSnapshotAndClearsTheRest();
    void installationIsNumberedByTheDatabase();
    void reviewIsMarkedAndLeavesTheAppliances();
    void slotsAreRewrittenAndLoadInPlace();
    void positionOutOfRangeIsReported();
    void aReviewResetCarriesNoAppliances();
    void copiesEqualTheirSource_data();
    void copiesEqualTheirSource();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
};

// The GLP reset also clears TipGas, and the copy routines are emptied and registered again for
// every test.
void TestVehiclesRecord::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    InicializarVariablesVehiclesEsbarjoGLP();
    registerCertificateTypes();
    ProjectCopies::clear();
    registerProjectCopyRoutines();
}

// Teardown runs in the reverse order of init, closing the database before the folder that held it
// is destroyed.
void TestVehiclesRecord::cleanup() {
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

void TestVehiclesRecord::resetKeepsTheSnapshotAndClearsTheRest() {
    fillHeader("Anna");
    fillSlot(4, "Cuina", 2, 1);
    r.DecPosicio[4] = 4;
    r.ProId = 9;
    r.EmpId = 2;
    r.TecId = 5;
    r.TipGas = 2;
    r.CerCroquis = false;
    // The installation reset keeps the number, company, technician and gas. It clears the client
    // and the declaration, sets slot positions back to -1 (an empty slot) and sets ProData to
    // today's date.
    InicializarVariablesVehiclesEsbarjo();
    QCOMPARE(r.ProId, 9);
    QCOMPARE(r.EmpId, 2);
    QCOMPARE(r.EmpNom, QString("Gas Prova SL"));
    QCOMPARE(r.TecId, 5);
    QCOMPARE(r.TecNomCognom, QString("Pere Serra"));
    QCOMPARE(r.TipGas, std::int16_t(2));
    QCOMPARE(r.CliId, -1);
    QCOMPARE(r.CliNom, QString());
    QCOMPARE(r.DecHaver, std::int16_t(0));
    QCOMPARE(r.DecPotDiss, 0.0);
    // CerCroquis comes back true after the reset, while CerAltra goes back to false.
    QVERIFY(r.CerCroquis);
    QVERIFY(!r.CerAltra);
    QCOMPARE(r.ProData, QDate::currentDate().toString("dd/MM/yyyy"));
    QCOMPARE(r.DecPosicio[4], std::int16_t(-1));
    QCOMPARE(r.DecAparell[4], QString());
    QCOMPARE(r.DecQuantitat[4], std::int16_t(0));
    // The review's reset clears the gas as well.
    InicializarVariablesVehiclesEsbarjoGLP();
    QCOMPARE(r.TipGas, std::int16_t(0));
    QCOMPARE(r.EmpNom, QString("Gas Prova SL"));
}

void TestVehiclesRecord::installationIsNumberedByTheDatabase() {
    // A deleted row: the database does not give its number again.
    QVERIFY(Db::exec("INSERT INTO VehiclesEsbarjo (ProId, CliNom) VALUES (7, 'Esborrat')"));
    QVERIFY(Db::exec("DELETE FROM VehiclesEsbarjo"));
    fillHeader("Anna");
    std::int32_t id = 0;
    QVERIFY(GrabarProyectoVehiclesEsbarjo(id));
    QCOMPARE(id, 8);
    QCOMPARE(vehicleRow(8).value("EsCertGLP").toInt(), 0); // listed as an installation
    // The installation save does not write TipGas, so it stays NULL.
    QVERIFY(vehicleRow(8).value("TipGas").isNull());

    // A row overwritten keeps what the installation does not write.
    QVERIFY(Db::exec("UPDATE VehiclesEsbarjo SET TipGas = 2, EsCertGLP = -1 WHERE ProId = 8"));
    r.CliNom = "Bernat";
    // With id already 8, the save updates that row in place, as the count of 1 shows.
    QVERIFY(GrabarProyectoVehiclesEsbarjo(id));
    QCOMPARE(id, 8);
    QCOMPARE(Db::query("SELECT COUNT(*) AS n FROM VehiclesEsbarjo").value("n").toInt(), 1);
    const Db::Rows row = vehicleRow(8);
    QCOMPARE(row.value("CliNom").toString(), QString("Bernat"));
    QCOMPARE(row.value("TipGas").toInt(), 2);
    QCOMPARE(row.value("EsCertGLP").toInt(), -1);
    // Neither save raised a message box.
    QVERIFY((*m_messages)->requests().isEmpty());
}

void TestVehiclesRecord::reviewIsMarkedAndLeavesTheAppliances() {
    fillHeader("Anna");
    fillSlot(1, "Estufa", 3, 1);
    std::int32_t id = 0;
    QVERIFY(GrabarProyectoVehiclesEsbarjo(id));
    QCOMPARE(positions(id), QStringList{"1:Estufa"});

    // The review's save of the same number: its row marked, the stored
    // appliances as they were.
    InicializarVariablesVehiclesEsbarjoGLP();
    r.CliNom = "Revisat";
    r.TipGas = 2;
    QVERIFY(GrabarProyectoVehiclesEsbarjoGLP(id));
    QCOMPARE(vehicleRow(id).value("EsCertGLP").toInt(), -1);
    QCOMPARE(vehicleRow(id).value("TipGas").toInt(), 2);
    QCOMPARE(positions(id), QStringList{"1:Estufa"});

    std::int32_t review = 0;
    // A fresh review save takes the next number, id + 1, and no appliance rows are stored for it.
    QVERIFY(GrabarProyectoVehiclesEsbarjoGLP(review));
    QCOMPARE(review, id + 1);
    InicializarVariablesVehiclesEsbarjoGLP();
    QVERIFY(CargarProyectoVehiclesEsbarjoGLP(review));
    QCOMPARE(r.CliNom, QString("Revisat"));
    QCOMPARE(r.TipGas, std::int16_t(2));
    QVERIFY(positions(review).isEmpty());
}

void TestVehiclesRecord::slotsAreRewrittenAndLoadInPlace() {
    fillHeader("Anna");
    // Slot n holds appliance "An" with power n+1; for example, slot 2 gets "A2" and 3.
    for (int slot = 0; slot < 5; ++slot)
        fillSlot(slot, QString("A%1").arg(slot), slot + 1, 1);
    std::int32_t id = 0;
    QVERIFY(GrabarProyectoVehiclesEsbarjo(id));
    QCOMPARE(positions(id).size(), 5);

    // Saved again with two slots holding anything: one named, one with only
    // a quantity.
    InicializarVariablesVehiclesEsbarjo();
    fillHeader("Anna");
    fillSlot(0, "Cuina", 2.5, 1);
    r.DecQuantitat[3] = 2;
    QVERIFY(GrabarProyectoVehiclesEsbarjo(id));
    // The old rows at positions 1, 2 and 4 are gone: each save rewrites the number's appliance
    // rows from the slots that hold anything.
    QCOMPARE(positions(id), (QStringList{"0:Cuina", "3:"}));

    InicializarVariablesVehiclesEsbarjo();
    // Loading puts each row back at its DecPosicio index, and slots with no row keep the -1 set by
    // the reset.
    QVERIFY(CargarProyectoVehiclesEsbarjo(id));
    QCOMPARE(r.DecPosicio[0], std::int16_t(0));
    QCOMPARE(r.DecAparell[0], QString("Cuina"));
    QCOMPARE(r.DecPotNom[0], 2.5);
    QCOMPARE(r.DecPosicio[3], std::int16_t(3));
    QCOMPARE(r.DecQuantitat[3], std::int16_t(2));
    for (int slot : {1, 2, 4, 5, 6, 7, 8})
        QCOMPARE(r.DecPosicio[static_cast<std::size_t>(slot)], std::int16_t(-1));

    // With nothing in any slot no appliance row stays.
    InicializarVariablesVehiclesEsbarjo();
    QVERIFY(GrabarProyectoVehiclesEsbarjo(id));
    QVERIFY(positions(id).isEmpty());
}

void TestVehiclesRecord::positionOutOfRangeIsReported() {
    QVERIFY(Db::exec("INSERT INTO VehiclesEsbarjo (ProId, ProData, CliId, EsCertGLP) "
                     "VALUES (4, '01/01/2025', 1, 0)"));
    QVERIFY(Db::exec("INSERT INTO VehiclesEsbarjoAparells (ProId, DecPosicio, DecAparell) "
                     "VALUES (4, 2, 'Forn'), (4, 9, 'Fora')"));
    // Position 9 falls outside the slots, so loading returns false, yet the valid row at position
    // 2 is still placed.
    QVERIFY(!CargarProyectoVehiclesEsbarjo(4));
    QCOMPARE(r.DecAparell[2], QString("Forn"));
    QCOMPARE(r.DecPosicio[2], std::int16_t(2));
    // The message names the load routine in its title and the bad position in its text.
    const auto message = (*m_messages)->lastMessage();
    QCOMPARE(message.title, QString("Funciones - CargarProyectoVehiclesEsbarjo"));
    QVERIFY(message.text.contains(": 9"));
}

void TestVehiclesRecord::aReviewResetCarriesNoAppliances() {
    fillHeader("Revisió");
    r.TipGas = 1;
    std::int32_t review = 0;
    QVERIFY(GrabarProyectoVehiclesEsbarjoGLP(review));
    InicializarVariablesVehiclesEsbarjo();
    fillHeader("Anna");
    fillSlot(0, "Cuina", 2, 1);
    std::int32_t installation = 0;
    QVERIFY(GrabarProyectoVehiclesEsbarjo(installation));
    QVERIFY(CargarProyectoVehiclesEsbarjo(installation));
    QCOMPARE(r.DecAparell[0], QString("Cuina"));
    // The review, copied while the record still holds the installation's
    // appliances: the copy has none.
    QVERIFY(ProjectCopies::crearCopias(TipoRevisionGLPVehicles, review, 1));
    // A copy takes the next number after the latest row, which here is the installation saved just
    // before.
    const std::int32_t copy = installation + 1;
    QCOMPARE(vehicleRow(copy).value("CliNom").toString(), QString("Revisió"));
    QCOMPARE(vehicleRow(copy).value("EsCertGLP").toInt(), -1);
    QVERIFY(positions(copy).isEmpty());
}

void TestVehiclesRecord::copiesEqualTheirSource_data() {
    QTest::addColumn<int>("tipo");
    QTest::newRow("installation") << int(TipoVehiclesEsbarjo);
    QTest::newRow("review") << int(TipoRevisionGLPVehicles);
}

// Each copy is a new row equal to its source column for column (but its
// number), with the same appliance rows.
void TestVehiclesRecord::copiesEqualTheirSource() {
    QFETCH(int, tipo);
    fillHeader("Anna");
    fillSlot(0, "Cuina", 2.5, 1);
    fillSlot(6, "Nevera", 0.8, 2);
    std::int32_t source = 0;
    if (tipo == TipoVehiclesEsbarjo) {
        QVERIFY(GrabarProyectoVehiclesEsbarjo(source));
    } else {
        // A review save writes no appliance rows, so this case inserts them through SQL after
        // saving.
        r.TipGas = 2;
        QVERIFY(GrabarProyectoVehiclesEsbarjoGLP(source));
        // A review stored with appliance rows keeps them in its copies.
        QVERIFY(Db::exec("INSERT INTO VehiclesEsbarjoAparells (ProId, DecPosicio, DecAparell, "
                         "DecPotNom, DecEnvas, DecQuantitat) VALUES (?, 0, 'Cuina', 2.5, "
                         "'Butà 12,5', 1), (?, 6, 'Nevera', 0.8, 'Butà 12,5', 2)",
                         {source, source}));
    }
    // With r reset before copying, the copies can only match if they are built from the stored
    // rows.
    InicializarVariablesVehiclesEsbarjoGLP();
    int made = 0;
    QVERIFY(ProjectCopies::crearCopias(tipo, source, 2, {}, &made));
    QCOMPARE(made, 2);
    // Ordered by ProId, the source is row 0 and the two copies are rows 1 and 2, numbered source +
    // 1 and source + 2.
    const Db::Rows rows = Db::query("SELECT * FROM VehiclesEsbarjo ORDER BY ProId");
    QCOMPARE(rows.count(), 3);
    for (int copy = 1; copy <= 2; ++copy) {
        QCOMPARE(rows.value(copy, "ProId").toInt(), source + copy);
        QCOMPARE(columnsBut(rows, copy, "ProId"), columnsBut(rows, 0, "ProId"));
        QCOMPARE(positions(source + copy), positions(source));
    }
    // Slots 0 and 6 were filled, so the source's rows read back at positions 0 and 6.
    QCOMPARE(positions(source), (QStringList{"0:Cuina", "6:Nevera"}));
    QVERIFY((*m_messages)->requests().isEmpty());
}

QTEST_MAIN(TestVehiclesRecord)
#include "tst_vehicles_record.moc"
