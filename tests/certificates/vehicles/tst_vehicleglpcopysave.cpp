// The copy path's save of an LPG-cylinder review of a habitable vehicle: the
// vehicle row marked as a review, its appliance rows rewritten, all or
// nothing.
#include "../../projects/ProjectFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"
#include "certificates/vehicles/ProyectoVehiclesEsbarjo.h"
#include "certificates/vehicles/RegVehiclesEsbarjo.h"
#include "certificates/vehicles/VehicleGlpCopySave.h"
#include "common/ScriptedMessages.h"

#include <QtTest>

#include <memory>

namespace {

// The record of a review with its holder, gas and the given slots filled.
void record(const QString& holder, int tipGas, const QList<QPair<int, QString>>& names = {}) {
    // The reset runs first, so every slot and member not set below holds the value
    // InicializarVariablesVehiclesEsbarjoGLP gives it.
    InicializarVariablesVehiclesEsbarjoGLP();
    auto& r = RegVehiclesEsbarjo;
    r.ProData = "03/04/2024";
    r.CliId = 12;
    r.CliNom = holder;
    r.CliDirNom = "Carrer Nou";
    r.DecFab = "Fab";
    r.DecMod = "Model";
    r.DecPotDiss = 1.5;
    r.CerAltraText = "text";
    // TipGas is a 16-bit member, hence the cast.
    r.TipGas = static_cast<std::int16_t>(tipGas);
    // Only the listed slots get a name; the slot number indexes the DecAparell array directly.
    for (const auto& [slot, name] : names)
        r.DecAparell[static_cast<std::size_t>(slot)] = name;
}

// Returns the record's appliance rows by position as "position:name:power:cylinder:quantity". A
// power of 2.5 prints as "2.5" and 0 as "0".
QStringList appliances(std::int32_t proId) {
    const Db::Rows rows = Db::query("SELECT DecPosicio, DecAparell, DecPotNom, DecEnvas, "
                                    "DecQuantitat FROM VehiclesEsbarjoAparells WHERE ProId = ? "
                                    "ORDER BY DecPosicio",
                                    {proId});
    QStringList out;
    for (int i = 0; i < rows.count(); ++i)
        out << QString("%1:%2:%3:%4:%5")
                   .arg(rows.value(i, "DecPosicio").toInt())
                   .arg(rows.value(i, "DecAparell").toString())
                   .arg(rows.value(i, "DecPotNom").toDouble())
                   .arg(rows.value(i, "DecEnvas").toString())
                   .arg(rows.value(i, "DecQuantitat").toInt());
    return out;
}

} // namespace

class TestVehicleGlpCopySave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addsAMarkedRowWithItsAppliances();
    void updatesAStoredRowInPlace();
    void aFailureLeavesNothing();

private:
    // Held by pointer so init can make a fresh program folder per test and cleanup can destroy it
    // after the database is closed.
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestVehicleGlpCopySave::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    // Each test starts with one vehicle row, ProId 30, that is not an LPG review (EsCertGLP 0).
    QVERIFY(openTestDatabase(*m_folder));
    QVERIFY(ProjectFixture::requireTables());
    QVERIFY(ProjectFixture::run("INSERT INTO VehiclesEsbarjo (ProId, CliNom, EsCertGLP) "
                                "VALUES (30, 'Existent', 0)"));
}

void TestVehicleGlpCopySave::cleanup() {
    // The database is closed before the folder holding it is removed.
    Db::close();
    m_folder.reset();
}

void TestVehicleGlpCopySave::addsAMarkedRowWithItsAppliances() {
    // A proId of 0 asks for a new row; the test expects it to come back as 31, the number after
    // the existing 30.
    std::int32_t proId = 0;
    // Slot 4 has no name but a quantity: it stays. Slot 7 is empty whatever
    // its position says.
    record("Copiat", 2, {{0, "Cuina"}});
    auto& r = RegVehiclesEsbarjo;
    r.DecPotNom[0] = 2.5;
    r.DecEnvas[0] = "Butà";
    r.DecQuantitat[0] = 1;
    // Slot 4 gets only a quantity and slot 7 only a position.
    r.DecQuantitat[4] = 1;
    r.DecPosicio[7] = 7;
    QVERIFY(GrabarCopiaVehiclesEsbarjoGLP(proId));
    QCOMPARE(proId, 31);
    const Db::Rows row = Db::query("SELECT * FROM VehiclesEsbarjo WHERE ProId = 31");
    QCOMPARE(row.count(), 1);
    QCOMPARE(row.value("CliNom").toString(), QString("Copiat"));
    QVERIFY(row.value("EsCertGLP").toInt() != 0);
    QCOMPARE(row.value("TipGas").toInt(), 2);
    // Slot 0 is kept with all its cells and slot 4 with an empty name and cylinder, a power of 0
    // and its quantity. No row appears for slot 7.
    QCOMPARE(appliances(31), (QStringList{"0:Cuina:2.5:Butà:1", "4::0::1"}));
}

void TestVehicleGlpCopySave::updatesAStoredRowInPlace() {
    // Two old appliance rows for ProId 30, at positions 0 and 5.
    QVERIFY(ProjectFixture::run("INSERT INTO VehiclesEsbarjoAparells (ProId, DecPosicio, "
                                "DecAparell, DecPotNom, DecEnvas, DecQuantitat) VALUES "
                                "(30, 0, 'Vell', 1, '', 1), (30, 5, 'Vell2', 1, '', 1)"));
    // A non-zero proId saves over that stored row rather than adding one.
    std::int32_t proId = 30;
    record("Nou", 1, {{2, "Estufa"}});
    RegVehiclesEsbarjo.DecPotNom[2] = 3;
    RegVehiclesEsbarjo.DecQuantitat[2] = 2;
    QVERIFY(GrabarCopiaVehiclesEsbarjoGLP(proId));
    QCOMPARE(proId, 30);
    QCOMPARE(ProjectFixture::count("VehiclesEsbarjo"), 1);
    QCOMPARE(Db::query("SELECT CliNom FROM VehiclesEsbarjo").value("CliNom").toString(),
             QString("Nou"));
    // Only slot 2 is left: the old rows at 0 and 5 are gone, so the appliance rows are replaced,
    // not merged.
    QCOMPARE(appliances(30), QStringList{"2:Estufa:3::2"});
}

void TestVehicleGlpCopySave::aFailureLeavesNothing() {
    // The scripted messages capture the error box the failed save shows.
    ScopedScriptedMessages messages;
    // With the appliance table gone, the save fails when it writes the appliances.
    QVERIFY(ProjectFixture::run("DROP TABLE VehiclesEsbarjoAparells"));
    std::int32_t proId = 0;
    record("Copiat", 2, {{0, "Cuina"}});
    QVERIFY(!GrabarCopiaVehiclesEsbarjoGLP(proId));
    // proId is left at 0 and only the seeded vehicle row remains, so the vehicle row written
    // before the failure is not kept.
    QCOMPARE(proId, 0);
    QCOMPARE(ProjectFixture::count("VehiclesEsbarjo"), 1);
    // The error box is titled after GrabarProyectoVehiclesEsbarjoGLP, not after the copy function
    // the test calls.
    QCOMPARE(messages->lastMessage().title,
             QString("Funciones - GrabarProyectoVehiclesEsbarjoGLP"));
    QVERIFY(messages->lastMessage().text.startsWith("Se ha producido el siguiente error:"));
}

QTEST_MAIN(TestVehicleGlpCopySave)
#include "tst_vehicleglpcopysave.moc"
