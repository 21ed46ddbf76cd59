#include "../../services/ConfigInstallacioTest.h"
#include "TestProgramFolder.h"

#include "common/IniFile.h"
#include "common/MainWindowLink.h"
#include "common/ProgramFolder.h"
#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "database/Db.h"
#include "reports/ReportEngine.h"
#include "shell/Startup.h"
#include "shell/online/DriverOdbc.h"
#include "shell/online/OnlineSettings.h"

#include <QtTest>

namespace {
const QStringList TodosLosPasos{
    "versio", "backup", "driver", "fitxerINI", "AbrirCamino", "baseDades", "ComprobarMissatgeria"};
}

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void freshFolderStartsWithoutOnlineService();
    void ownEmptyFolderTakesTheProgramFiles();
    void failingStepEndsTheStart_data();
    void failingStepEndsTheStart();
    void databaseFailureShowsBoxAndGoesOn();
    void driverRegisteredOnceAcrossStarts();
};

void TestStartup::cleanup() {
    CerrarVentanaPrincipal();
}

void TestStartup::freshFolderStartsWithoutOnlineService() {
    TestProgramFolder folder;
    folder.write("Backup", "old program");
    ScopedScriptedMessages messages;
    QStringList pasos;
    QCOMPARE(IniciarPrograma(&pasos), FinInicio::Continuar);
    QCOMPARE(pasos, TodosLosPasos);
    QVERIFY2(messages->requests().isEmpty(), qPrintable(messages->messageTexts().join('|')));
    QVERIFY(VentanaPrincipal() && VentanaPrincipal()->isVisible());
    QVERIFY(!QFile::exists(folder.file("Backup")));
    QVERIFY(DriverOdbcRegistrado(folder.file("odbc")));
    QCOMPARE(LeerINI(folder.file("vesk.ini"), "BASE DE DATOS", "Ruta"), QString("\\vesk.mdb"));
    QVERIFY(QFile::exists(folder.file("vesk.mdb")));
    QVERIFY(!ConexionesOnline[0].isEmpty());
}

// A program folder of one's own, empty: the program starts with the files
// that come with it (configuration, seed files, templates) from beside the
// executable, and keeps only the user's files in that folder.
void TestStartup::ownEmptyFolderTakesTheProgramFiles() {
    TestProgramFolder folder(false);
    const QDir beside(QCoreApplication::applicationDirPath());
    QVERIFY2(beside.exists("installacio.ini"), qPrintable(beside.path()));
    ScopedScriptedMessages messages;
    QCOMPARE(IniciarPrograma(), FinInicio::Continuar);
    QVERIFY2(messages->requests().isEmpty(), qPrintable(messages->messageTexts().join('|')));
    QVERIFY(VentanaPrincipal() && VentanaPrincipal()->isVisible());
    QVERIFY(ConexionesOnline[0].contains("SERVER=127.0.0.1"));
    QVERIFY(!LeerINI(folder.file("vesk.ini"), "MYSQL", "Ruta").isEmpty());
    QVERIFY(Db::query("SELECT * FROM Vias").count() > 0);
    QCOMPARE(ReportEngine::templatePath("rptIndividual"), beside.filePath("rpt/rptIndividual.rpt"));
    for (const char* shipped : {"installacio.ini", "rpt", "data"})
        QVERIFY(!QFileInfo::exists(folder.file(shipped)));

    // A copy of its own comes first.
    folder.write("rpt/rptIndividual.rpt", "text 10 10 20 5 \"propi\"\n");
    QCOMPARE(ReportEngine::templatePath("rptIndividual"), folder.file("rpt/rptIndividual.rpt"));
}

void TestStartup::failingStepEndsTheStart_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("pasos");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("style");
    const QString driverBox =
        "Atenció. S'han produït errors en la càrrega del sistema, comprovi permisos en dlls ...";
    QTest::newRow("driver library missing")
        << "ODBC"
        << "Driver"
        << "/nonexistent/libmaodbc.so" << 3 << driverBox << "Info" << 16;
    QTest::newRow("installer cannot start")
        << "ODBC"
        << "Instalador"
        << "no-such-odbc-installer" << 3 << driverBox << "Info" << 16;
    QTest::newRow("online settings not hexadecimal")
        << "FTP"
        << "Password"
        << "not hex" << 5 << "Error:\r\n13, Els tipus no coincideixen"
        << "Error AbrirCamino" << 48;
}

void TestStartup::failingStepEndsTheStart() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, pasos);
    QFETCH(QString, box);
    QFETCH(QString, title);
    QFETCH(int, style);
    TestProgramFolder folder;
    escriureValor(section, key, value);
    ScopedScriptedMessages messages;
    QStringList log;
    QCOMPARE(IniciarPrograma(&log), FinInicio::Terminar);
    QCOMPARE(log, TodosLosPasos.mid(0, pasos));
    QCOMPARE(messages->requests().size(), 1);
    QCOMPARE(messages->lastMessage().text, box);
    QCOMPARE(messages->lastMessage().title, title);
    QCOMPARE(messages->lastMessage().style, style);
    // Nothing after the failing step ran: no database, no main window.
    QVERIFY(!QFile::exists(folder.file("vesk.mdb")));
    QVERIFY(!VentanaPrincipal());
}

void TestStartup::databaseFailureShowsBoxAndGoesOn() {
    TestProgramFolder folder;
    QVERIFY(QDir().mkpath(folder.file("vesk.mdb"))); // a folder where the file should be
    ScopedScriptedMessages messages;
    QStringList pasos;
    QCOMPARE(IniciarPrograma(&pasos), FinInicio::Continuar);
    QCOMPARE(pasos, TodosLosPasos);
    QVERIFY(!messages->requests().isEmpty());
    const auto first = messages->requests().first();
    QCOMPARE(first.title, QString("Vesk"));
    QVERIFY(first.text.startsWith("Se ha producido el siguiente error:\r\n"));
    QVERIFY(VentanaPrincipal() && VentanaPrincipal()->isVisible());
}

void TestStartup::driverRegisteredOnceAcrossStarts() {
    TestProgramFolder folder;
    const QString carpeta = CarpetaDriversOdbc();
    QVERIFY(!InstalarDriverODBC(carpeta));
    QVERIFY(!InstalarDriverODBC(carpeta));
    const IniFile list(QDir(carpeta).filePath("odbcinst.ini"));
    QCOMPARE(list.sections().count(NombreDriverOdbc), 1);
    QCOMPARE(list.value(NombreDriverOdbc, "Driver"), BibliotecaDriverOdbc());
    QCOMPARE(list.value(NombreDriverOdbc, "UsageCount"), QString("1"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
