// The vehicle appliance rows refer to their vehicle on the program's
// connection: the database refuses an appliance row without its vehicle and a
// vehicle deleted before its rows. The program's own routines write the
// vehicle before its rows and delete the rows before the vehicle; the table
// rebuilds of the upkeep turn the references off for their work and on again
// however it ends; a file of an earlier build that holds rows whose vehicle
// is gone still opens, is brought up to date, lists and prints.
#include "../reports/ReportTestTools.h"
#include "HeldFile.h"
#include "KeptReports.h"
#include "OtherProgram.h"
#include "ProjectFixture.h"
#include "ShortLockWait.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/vehicles/RegVehiclesEsbarjo.h"
#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "database/Connection.h"
#include "database/ForeignKeysOff.h"
#include "database/Schema.h"
#include "database/TableRebuild.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"
#include "projects/ProjectDeletion.h"
#include "projects/ProjectListQuery.h"
#include "reports/ReportWindow.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Both tables as "ProId" and "ProId:DecPosicio" texts, in order.
QStringList vehicleRows() {
    QStringList rows;
    const Db::Rows vehicles = Db::query("SELECT ProId FROM VehiclesEsbarjo ORDER BY ProId");
    for (int i = 0; i < vehicles.count(); ++i)
        rows << vehicles.value(i, "ProId").toString();
    const Db::Rows appliances = Db::query(
        "SELECT ProId, DecPosicio FROM VehiclesEsbarjoAparells ORDER BY ProId, DecPosicio");
    for (int i = 0; i < appliances.count(); ++i)
        rows << appliances.value(i, "ProId").toString() + ':' +
                    appliances.value(i, "DecPosicio").toString();
    return rows;
}

int appliancesOf(std::int32_t proId) {
    return ProjectFixture::count("VehiclesEsbarjoAparells", "ProId = ?", {proId});
}

// The numbers the type's list shows for a search by name.
QList<int> listed(int tipo, const QString& text = {}) {
    using namespace ProjectListQuery;
    const Statement statement = build(tipo, SearchField::Nom, SortOrder::Ascendent, text);
    const Db::Rows rows = Db::query(PagedQuery::pageSql(statement, 1000, false), statement.params);
    QList<int> ids;
    for (int i = 0; i < rows.count(); ++i)
        ids << rows.value(i, "Id").toInt();
    return ids;
}

// The file of an earlier build: its SQL text run by SQLite's own shell.
bool makeEarlierBuildFile(const QString& path) {
    QProcess shell;
    shell.setStandardInputFile(fixturePath("database/earlier-build-vehicles.sql"));
    shell.start("sqlite3", {"-bail", path});
    if (!shell.waitForFinished(60000) || shell.exitStatus() != QProcess::NormalExit ||
        shell.exitCode() != 0) {
        qWarning() << "sqlite3:" << shell.readAllStandardError();
        return false;
    }
    return true;
}

// Another program's things that name the vehicles: a log its triggers
// write, a trigger on the vehicles, one on their appliance rows that reads
// the vehicle, a view and an index.
const char* const kOtherProgramsObjects =
    "CREATE TABLE AltreRegistre (Que TEXT, ProId INTEGER);"
    "CREATE TRIGGER AltreVehicleNou AFTER INSERT ON VehiclesEsbarjo BEGIN "
    "INSERT INTO AltreRegistre VALUES ('vehicle ' || NEW.CliNom, NEW.ProId); END;"
    "CREATE TRIGGER AltreAparellNou AFTER INSERT ON VehiclesEsbarjoAparells BEGIN "
    "INSERT INTO AltreRegistre SELECT 'aparell de ' || CliNom, ProId FROM VehiclesEsbarjo "
    "WHERE ProId = NEW.ProId; END;"
    "CREATE VIEW AltreVehicles AS SELECT ProId, CliNom, EsCertGLP FROM VehiclesEsbarjo;"
    "CREATE INDEX AltreVehiclesPerNom ON VehiclesEsbarjo (CliNom);";

// Every thing of the file but the program's search copies and the vehicles'
// own statement, as "type name on-table sql" texts.
QStringList schemaObjects() {
    const Db::Rows rows = Db::query("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE "
                                    "name NOT LIKE '%Cerca%' AND name <> 'VehiclesEsbarjo' "
                                    "ORDER BY name");
    QStringList objects;
    for (int i = 0; i < rows.count(); ++i)
        objects << QStringList{rows.value(i, "type").toString(), rows.value(i, "name").toString(),
                               rows.value(i, "tbl_name").toString(),
                               rows.value(i, "sql").toString()}
                       .join(' ');
    return objects;
}

QString defaultOf(const QString& table, const QString& column) {
    return Db::query("SELECT dflt_value FROM pragma_table_info(?) WHERE name = ?", {table, column})
        .value("dflt_value")
        .toString();
}

QStringList otherProgramsLog() {
    const Db::Rows rows = Db::query("SELECT Que, ProId FROM AltreRegistre ORDER BY rowid");
    QStringList log;
    for (int i = 0; i < rows.count(); ++i)
        log << rows.value(i, "Que").toString() + ':' + rows.value(i, "ProId").toString();
    return log;
}

} // namespace

class TestVehicleReferences : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theDatabaseHoldsTheReference_data();
    void theDatabaseHoldsTheReference();
    void routinesWriteTheVehicleFirst_data();
    void routinesWriteTheVehicleFirst();
    void rebuildsTurnTheReferencesBackOn_data();
    void rebuildsTurnTheReferencesBackOn();
    void earlierBuildFileWithRowsOfNoVehicle();
    void earlierBuildFileWithAnotherProgramsObjects();
    void earlierBuildFileWhoseChangeAnotherProgramRefuses();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestVehicleReferences::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    ProjectCopies::clear();
    registerProjectCopyRoutines();
}

void TestVehicleReferences::cleanup() {
    ProjectCopies::clear();
    Db::close();
    m_folder.reset();
}

void TestVehicleReferences::theDatabaseHoldsTheReference_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("accepted");
    // Vehicle 1 has an appliance row at position 0; vehicle 2 has none.
    QTest::newRow("a row of a vehicle")
        << "INSERT INTO VehiclesEsbarjoAparells (ProId, DecPosicio) VALUES (2, 0)" << true;
    QTest::newRow("a row of no vehicle")
        << "INSERT INTO VehiclesEsbarjoAparells (ProId, DecPosicio) VALUES (99, 0)" << false;
    QTest::newRow("a row moved to no vehicle")
        << "UPDATE VehiclesEsbarjoAparells SET ProId = 99 WHERE ProId = 1" << false;
    QTest::newRow("a vehicle with rows deleted")
        << "DELETE FROM VehiclesEsbarjo WHERE ProId = 1" << false;
    QTest::newRow("a vehicle with rows renumbered")
        << "UPDATE VehiclesEsbarjo SET ProId = 50 WHERE ProId = 1" << false;
    QTest::newRow("a vehicle without rows deleted")
        << "DELETE FROM VehiclesEsbarjo WHERE ProId = 2" << true;
}

void TestVehicleReferences::theDatabaseHoldsTheReference() {
    QFETCH(QString, statement);
    QFETCH(bool, accepted);
    QVERIFY(openTestDatabase(*m_folder));
    QVERIFY(ForeignKeysOff::enforced(Db::cn()));
    QVERIFY(ProjectFixture::run("INSERT INTO VehiclesEsbarjo (ProId, CliNom) VALUES (1, 'Un'), "
                                "(2, 'Dos')"));
    QVERIFY(ProjectFixture::run(
        "INSERT INTO VehiclesEsbarjoAparells (ProId, DecPosicio) VALUES (1, 0)"));
    const QStringList before = vehicleRows();

    Db::Error error;
    QCOMPARE(Db::exec(statement, {}, &error), accepted);

    if (accepted) {
        QVERIFY(vehicleRows() != before);
    } else {
        QCOMPARE(error.number & 0xff, 19); // SQLite's "constraint failed"
        QVERIFY2(error.description.contains("FOREIGN KEY"), qPrintable(error.description));
        QCOMPARE(vehicleRows(), before);
    }
}

void TestVehicleReferences::routinesWriteTheVehicleFirst_data() {
    QTest::addColumn<int>("tipo");
    QTest::newRow("installation") << int(TipoVehiclesEsbarjo);
    QTest::newRow("LPG-cylinder review") << int(TipoRevisionGLPVehicles);
}

// A vehicle with two appliance rows: stored, copied twice, each deleted.
void TestVehicleReferences::routinesWriteTheVehicleFirst() {
    QFETCH(int, tipo);
    QVERIFY(openTestDatabase(*m_folder));
    ScopedScriptedMessages messages;
    const CertificateType* type = CertificateTypes::find(tipo);
    QVERIFY(type);
    type->reset();
    auto& r = RegVehiclesEsbarjo;
    r.CliNom = "Anna Puig";
    r.DecAparell[0] = "Cuina";
    r.DecQuantitat[0] = 1;
    r.DecAparell[3] = "Estufa";
    r.DecQuantitat[3] = 2;
    std::int32_t source = 0;
    QVERIFY(type->save(source));
    // A review's own save leaves the appliance rows alone; a review copied
    // from an installation holds them.
    if (tipo == TipoRevisionGLPVehicles)
        QVERIFY(ProjectFixture::run("INSERT INTO VehiclesEsbarjoAparells (ProId, DecPosicio, "
                                    "DecAparell) VALUES (?, 0, 'Cuina'), (?, 3, 'Estufa')",
                                    {source, source}));
    QCOMPARE(appliancesOf(source), 2);

    int made = 0;
    QVERIFY(ProjectCopies::crearCopias(tipo, source, 2, {}, &made));
    QCOMPARE(made, 2);
    const QList<int> stored = listed(tipo);
    QCOMPARE(stored, (QList<int>{source, source + 1, source + 2}));
    for (const int id : stored)
        QCOMPARE(appliancesOf(id), 2);

    for (const int id : stored) {
        Db::Error error;
        QVERIFY2(ProjectDeletion::remove(tipo, id, &error), qPrintable(error.description));
    }
    QCOMPARE(vehicleRows(), QStringList());
    QVERIFY2(messages->requests().isEmpty(), qPrintable(messages->messageTexts().join('|')));
}

void TestVehicleReferences::rebuildsTurnTheReferencesBackOn_data() {
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("a rebuild that succeeds") << true;
    QTest::newRow("a rebuild that fails") << false;
}

// The vehicles are rebuilt under their appliance rows, one of which has lost
// its vehicle: every row stays, and the references hold again afterwards.
void TestVehicleReferences::rebuildsTurnTheReferencesBackOn() {
    QFETCH(bool, succeeds);
    QVERIFY(openTestDatabase(*m_folder));
    QVERIFY(ProjectFixture::run("INSERT INTO VehiclesEsbarjo (ProId, CliNom) VALUES (1, 'Un')"));
    {
        ForeignKeysOff earlierBuild(Db::cn());
        QVERIFY(ProjectFixture::run("INSERT INTO VehiclesEsbarjoAparells (ProId, DecPosicio) "
                                    "VALUES (1, 0), (7, 0)"));
    }
    const QStringList before = vehicleRows();
    auto columns = readColumns(Db::cn(), "VehiclesEsbarjo");
    QVERIFY(columns);
    if (!succeeds)
        columns->append(columns->first()); // a name twice: CREATE TABLE fails

    Db::Error error;
    QCOMPARE(rebuildTable(Db::cn(), "VehiclesEsbarjo", *columns, &error), succeeds);

    QCOMPARE(error.isSet(), !succeeds);
    QCOMPARE(vehicleRows(), before);
    QVERIFY(ForeignKeysOff::enforced(Db::cn()));
    QVERIFY(!ProjectFixture::count("VehiclesEsbarjo", "ProId = 7"));
    QVERIFY(!Db::exec("INSERT INTO VehiclesEsbarjoAparells (ProId, DecPosicio) VALUES (8, 0)"));
}

// The file holds installations 1 (rows at positions 0 and 2) and 3 (with
// EsCertGLP Null, in a column without a default), review 4, and rows of
// vehicle 2, deleted by another program, and of vehicle 40, which never was;
// it predates the search copies and the index of the appliance rows. A start
// while another program holds it cannot bring it up to date and leaves the
// references on; the next start does: installation 3 reads False, and so does
// a row another program adds without the column. The rows without a vehicle
// stay as they are, neither listed nor printed.
void TestVehicleReferences::earlierBuildFileWithRowsOfNoVehicle() {
    const QString file = m_folder->file("vesk.mdb");
    QVERIFY(makeEarlierBuildFile(file));
    FitxerINI = m_folder->file("vesk.ini");
    ScopedScriptedMessages messages;
    Db::Error error;
    QVERIFY2(AbrirBaseDatos(&error), qPrintable(error.description));
    QVERIFY(ForeignKeysOff::enforced(Db::cn()));
    const QStringList before = vehicleRows();
    QCOMPARE(before, (QStringList{"1", "3", "4", "1:0", "1:2", "2:0", "2:1", "40:0"}));
    {
        HeldFile other(file);
        QVERIFY(other.held());
        const ShortLockWait noWait(std::chrono::milliseconds(0));
        QVERIFY(!ActualizarEsquema({}, &error));
        QVERIFY(ForeignKeysOff::enforced(Db::cn()));
    }
    messages->clear();
    QVERIFY2(ActualizarEsquema({}, &error), qPrintable(error.description));
    QVERIFY(ForeignKeysOff::enforced(Db::cn()));
    QVERIFY(ExisteCampo("VehiclesEsbarjoCerca", "Pendent"));
    QCOMPARE(ProjectFixture::count("sqlite_master", "name = 'IX_VehiclesEsbarjoAparells_ProId'"),
             1);
    QCOMPARE(vehicleRows(), before);
    QCOMPARE(listed(TipoVehiclesEsbarjo), (QList<int>{1, 3}));
    QCOMPARE(listed(TipoRevisionGLPVehicles), QList<int>{4});
    QCOMPARE(ProjectFixture::count("VehiclesEsbarjo", "EsCertGLP IS NULL"), 0);
    QVERIFY(!Db::exec("INSERT INTO VehiclesEsbarjoAparells (ProId, DecPosicio) VALUES (41, 0)"));

    // The installation's sheet of appliances shows its own two rows.
    QTemporaryDir out;
    const ReportStatus printed =
        ReportWindow::get("frmRptVehiclesEsbarjo2")->ImprimirReport(1, 1, out.path());
    QVERIFY2(printed, qPrintable(printed.message()));
    const QString pdf = out.filePath("1_VehiclesEsbarjo2.pdf");
    keepReport(pdf);
    const QString sheet = ReportTestTools::pdfText(pdf);
    QVERIFY(sheet.contains("Cuina") && sheet.contains("Forn"));
    QVERIFY(!sheet.contains("Orfe"));

    // The program's own order on it: a copy of 1 with its rows, 1 deleted,
    // a new installation under the next number, with no rows.
    int made = 0;
    QVERIFY(ProjectCopies::crearCopias(TipoVehiclesEsbarjo, 1, 1, {}, &made));
    QCOMPARE(made, 1);
    QVERIFY(ProjectDeletion::remove(TipoVehiclesEsbarjo, 1, &error));
    const CertificateType* type = CertificateTypes::find(TipoVehiclesEsbarjo);
    type->reset();
    RegVehiclesEsbarjo.CliNom = "Nou";
    std::int32_t fresh = 0;
    QVERIFY(type->save(fresh));
    QCOMPARE(listed(TipoVehiclesEsbarjo), (QList<int>{3, 5, 6}));
    QCOMPARE(fresh, 6);
    QCOMPARE(appliancesOf(5), 2);
    QCOMPARE(appliancesOf(fresh), 0);
    QCOMPARE(ProjectFixture::count("VehiclesEsbarjoAparells",
                                   "ProId NOT IN (SELECT ProId FROM VehiclesEsbarjo)"),
             3);

    // Another program's installation, written without the column.
    OtherProgram other(file);
    QVERIFY2(other.run("INSERT INTO VehiclesEsbarjo (ProId, CliNom) VALUES (30, 'Altre')"),
             qPrintable(other.error()));
    QCOMPARE(ProjectFixture::count("VehiclesEsbarjo", "ProId = 30 AND EsCertGLP = 0"), 1);
    QCOMPARE(listed(TipoVehiclesEsbarjo), (QList<int>{3, 5, 6, 30}));
    QVERIFY2(messages->requests().isEmpty(), qPrintable(messages->messageTexts().join('|')));
}

// The start that gives EsCertGLP its default keeps what another program made
// on and over the vehicles, and all of it works afterwards, the program's own
// search copies too.
void TestVehicleReferences::earlierBuildFileWithAnotherProgramsObjects() {
    const QString file = m_folder->file("vesk.mdb");
    QVERIFY(makeEarlierBuildFile(file));
    OtherProgram other(file);
    QVERIFY2(other.run(kOtherProgramsObjects), qPrintable(other.error()));
    FitxerINI = m_folder->file("vesk.ini");
    ScopedScriptedMessages messages;
    Db::Error error;
    QVERIFY2(AbrirBaseDatos(&error), qPrintable(error.description));
    QCOMPARE(defaultOf("VehiclesEsbarjo", "EsCertGLP"), QString());
    const QStringList rows = vehicleRows();
    const QStringList objects = schemaObjects();
    QCOMPARE(objects.filter(" Altre").size(), 5);

    QVERIFY2(ActualizarEsquema({}, &error), qPrintable(error.description));

    QVERIFY2(messages->requests().isEmpty(), qPrintable(messages->messageTexts().join('|')));
    QCOMPARE(defaultOf("VehiclesEsbarjo", "EsCertGLP"), "0");
    QCOMPARE(ProjectFixture::count("VehiclesEsbarjo", "EsCertGLP IS NULL"), 0);
    QCOMPARE(vehicleRows(), rows);
    const QStringList kept = schemaObjects();
    for (const QString& o : objects)
        QVERIFY2(kept.contains(o), qPrintable("lost: " + o));
    QCOMPARE(ProjectFixture::count("sqlite_master", "type = 'trigger' AND tbl_name = "
                                                    "'VehiclesEsbarjo' AND name LIKE "
                                                    "'VehiclesEsbarjo_CercaPendent_%'"),
             3);

    // Another program's vehicle and its appliance row: its triggers fire,
    // its view reads the vehicles, and the program's search finds the row.
    QVERIFY2(other.run("INSERT INTO VehiclesEsbarjo (ProId, CliNom) VALUES (30, 'Altre Vidal');"
                       "INSERT INTO VehiclesEsbarjoAparells (ProId, DecPosicio) VALUES (30, 0)"),
             qPrintable(other.error()));
    QCOMPARE(otherProgramsLog(),
             (QStringList{"vehicle Altre Vidal:30", "aparell de Altre Vidal:30"}));
    QCOMPARE(Db::query("SELECT group_concat(ProId || ':' || EsCertGLP, ' ') AS v FROM "
                       "(SELECT * FROM AltreVehicles ORDER BY ProId)")
                 .value("v")
                 .toString(),
             "1:0 3:0 4:-1 30:0");
    QCOMPARE(listed(TipoVehiclesEsbarjo, "vidal"), QList<int>{30});
    QCOMPARE(listed(TipoVehiclesEsbarjo), (QList<int>{1, 3, 30}));
    QVERIFY2(messages->requests().isEmpty(), qPrintable(messages->messageTexts().join('|')));
}

// Another program's trigger refuses the change: the start says so wholly in
// Catalan, and the file stays as it was, to be tried again at the next start.
void TestVehicleReferences::earlierBuildFileWhoseChangeAnotherProgramRefuses() {
    const QString file = m_folder->file("vesk.mdb");
    QVERIFY(makeEarlierBuildFile(file));
    OtherProgram other(file);
    QVERIFY2(other.run("CREATE TRIGGER AltreNoToquis BEFORE UPDATE OF EsCertGLP ON "
                       "VehiclesEsbarjo BEGIN SELECT RAISE(ABORT, 'no'); END"),
             qPrintable(other.error()));
    FitxerINI = m_folder->file("vesk.ini");
    ScopedScriptedMessages messages;
    Db::Error error;
    QVERIFY2(AbrirBaseDatos(&error), qPrintable(error.description));
    const QStringList rows = vehicleRows();
    const QString vehicles = Db::query("SELECT sql FROM sqlite_master WHERE name = "
                                       "'VehiclesEsbarjo'")
                                 .value("sql")
                                 .toString();

    QVERIFY2(ActualizarEsquema({}, &error), qPrintable(error.description));

    QCOMPARE(messages->messageTexts(),
             QStringList{"Error al modificar la taula VehiclesEsbarjo! La base de dades no ha "
                         "acceptat el canvi (error 1811 de SQLite)."});
    QCOMPARE(defaultOf("VehiclesEsbarjo", "EsCertGLP"), QString());
    QCOMPARE(Db::query("SELECT sql FROM sqlite_master WHERE name = 'VehiclesEsbarjo'")
                 .value("sql")
                 .toString(),
             vehicles);
    QCOMPARE(vehicleRows(), rows);
    QCOMPARE(ProjectFixture::count("sqlite_master", "name = 'AltreNoToquis'"), 1);
    // The rest of the upkeep went on.
    QVERIFY(ExisteCampo("VehiclesEsbarjoCerca", "Pendent"));
}

QTEST_MAIN(TestVehicleReferences)
#include "tst_vehiclereferences.moc"
