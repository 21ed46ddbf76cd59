#include "../../services/ConfigInstallacioTest.h"
#include "OtherProgram.h"
#include "ShortLockWait.h"
#include "TestProgramFolder.h"

#include "common/AtomicFile.h"
#include "common/IniFile.h"
#include "common/MainWindowLink.h"
#include "common/ProgramFolder.h"
#include "common/ProgramFolderLock.h"
#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "database/Connection.h"
#include "database/Db.h"
#include "reports/ReportEngine.h"
#include "shell/Startup.h"
#include "shell/online/DriverOdbc.h"
#include "shell/online/OnlineSettings.h"

#include <QAction>
#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {
const QStringList TodosLosPasos{"versio",    "bloqueig",    "backup",    "driver",
                                "fitxerINI", "AbrirCamino", "baseDades", "ComprobarMissatgeria"};

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// Counts the writes of one file while it lives: the file put in place under
// its name (as every settings write puts it) or written where it is.
class FileWrites {
public:
    FileWrites(const QString& folder, QByteArray name)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(std::move(name)) {
        if (::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                IN_MOVED_TO | IN_CLOSE_WRITE) < 0)
            m_count = -1;
    }
    ~FileWrites() { ::close(m_fd); }
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    // The writes so far; -1 when the folder cannot be watched.
    int count() {
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t size = 0;
        while (m_count >= 0 && (size = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (const char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && m_name == event->name)
                    ++m_count;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return m_count;
    }

private:
    int m_fd;
    QByteArray m_name;
    int m_count = 0;
};

// Sets the process's umask for a scope.
class Umask {
public:
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void freshFolderStartsWithoutOnlineService();
    void ownEmptyFolderTakesTheProgramFiles();
    void failingStepEndsTheStart_data();
    void failingStepEndsTheStart();
    void databaseFailureShowsBoxAndGoesOn_data();
    void databaseFailureShowsBoxAndGoesOn();
    void settingsWrittenOnceAtStart_data();
    void settingsWrittenOnceAtStart();
    void databaseThatTakesNoChangeIsSaidOnce_data();
    void databaseThatTakesNoChangeIsSaidOnce();
    void databaseHeldAtStartOpensWhenFree();
    void secondCopyOfTheProgramIsRefused();
    void personalDataIsTheOwnersOnly_data();
    void personalDataIsTheOwnersOnly();
    void databaseThroughALinkIsTheOwnersOnly_data();
    void databaseThroughALinkIsTheOwnersOnly();
    void sharedInstallationKeepsItsModes();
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
        << "/nonexistent/libmaodbc.so" << 4 << driverBox << "Info" << 16;
    QTest::newRow("installer cannot start")
        << "ODBC"
        << "Instalador"
        << "no-such-odbc-installer" << 4 << driverBox << "Info" << 16;
    QTest::newRow("online settings not hexadecimal")
        << "FTP"
        << "Password"
        << "not hex" << 6
        << "Error:\r\n13, Els tipus no coincideixen\r\nRevisi el fitxer de configuració de la "
           "instal·lació: <configuració>"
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
    box.replace("<configuració>", QDir::toNativeSeparators(ConfiguracioInstallacio::path()));
    QCOMPARE(messages->lastMessage().text, box);
    QCOMPARE(messages->lastMessage().title, title);
    QCOMPARE(messages->lastMessage().style, style);
    // Nothing after the failing step ran: no database, no main window.
    QVERIFY(!QFile::exists(folder.file("vesk.mdb")));
    QVERIFY(!VentanaPrincipal());
}

void TestStartup::databaseFailureShowsBoxAndGoesOn_data() {
    QTest::addColumn<QByteArray>("content"); // of vesk.mdb; empty: a folder there
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder where the file should be")
        << QByteArray() << "no és una base de dades d'aquest programa";
    QTest::newRow("garbage") << QByteArray("garbage, not a database\n").repeated(200)
                             << "no és una base de dades d'aquest programa";
    QTest::newRow("SQLite header, then garbage")
        << QByteArray("SQLite format 3\0", 16) + QByteArray(8192, '\x5a')
        << "no és una base de dades d'aquest programa";
}

// A database that cannot be opened: one box says why, the upkeep does not
// run on the closed connection, and the program still opens.
void TestStartup::databaseFailureShowsBoxAndGoesOn() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    TestProgramFolder folder;
    if (content.isEmpty())
        QVERIFY(QDir().mkpath(folder.file("vesk.mdb")));
    else
        folder.write("vesk.mdb", content);
    ScopedScriptedMessages messages;
    QStringList pasos;
    QCOMPARE(IniciarPrograma(&pasos), FinInicio::Continuar);
    QCOMPARE(pasos, TodosLosPasos);
    QCOMPARE(messages->requests().size(), 1);
    const auto box = messages->requests().first();
    QCOMPARE(box.title, QString("Vesk"));
    QVERIFY2(box.text.startsWith("Se ha producido el siguiente error:\r\n"), qPrintable(box.text));
    QVERIFY2(box.text.contains(reason), qPrintable(box.text));
    QVERIFY(VentanaPrincipal() && VentanaPrincipal()->isVisible());
    if (!content.isEmpty()) {
        QFile file(folder.file("vesk.mdb"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
}

void TestStartup::settingsWrittenOnceAtStart_data() {
    QTest::addColumn<bool>("started"); // the program has started on the folder before
    QTest::addColumn<int>("writes");
    QTest::newRow("settings that lack the program's keys") << false << 1;
    QTest::newRow("settings that hold them") << true << 0;
}

// A settings file of the user's own, long and without the program's keys,
// gets what it lacks in one write, the rest of it kept as it was; once it
// holds them a start does not write it.
void TestStartup::settingsWrittenOnceAtStart() {
    QFETCH(bool, started);
    QFETCH(int, writes);
    TestProgramFolder folder;
    QByteArray own = "; the user's own\r\n";
    for (int i = 0; i < 2000; ++i)
        own +=
            "[Seccio" + QByteArray::number(i) + "]\r\nClau=valor " + QByteArray::number(i) + "\r\n";
    folder.write("vesk.ini", own);
    if (started) {
        ScopedScriptedMessages messages;
        QVERIFY(IniciarPrograma() == FinInicio::Continuar);
        CerrarVentanaPrincipal();
        Db::close();
    }
    FileWrites written(folder.path(), "vesk.ini");
    ScopedScriptedMessages messages;
    QCOMPARE(IniciarPrograma(), FinInicio::Continuar);
    QCOMPARE(written.count(), writes);
    QFile settings(folder.file("vesk.ini"));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(settings.readAll().startsWith(own));
    QCOMPARE(LeerINI(folder.file("vesk.ini"), "BASE DE DATOS", "Ruta"), QString("\\vesk.mdb"));
    for (const char* key : {"Ruta", "Usuario", "Password", "BaseDatos"})
        QVERIFY(!LeerINI(folder.file("vesk.ini"), "MYSQL", key).isEmpty());
    QVERIFY(!LeerINI(folder.file("vesk.ini"), "FTP", "RutaDescargas").isEmpty());
}

void TestStartup::databaseThatTakesNoChangeIsSaidOnce_data() {
    QTest::addColumn<QString>("holder"); // how another program holds it; empty: read-only
    QTest::addColumn<QString>("box");    // after the standard header; %1 the file
    QTest::newRow("read-only file")
        << ""
        << "8, La base de dades és només de lectura: no es podrà desar cap canvi a %1. "
           "Comprovi que el fitxer de la base de dades i la seva carpeta es poden modificar.";
    QTest::newRow("another program writing it")
        << "BEGIN IMMEDIATE"
        << "5, La base de dades està bloquejada per un altre programa que la fa servir: no es "
           "podrà desar cap canvi a %1. Tanqui l'altre programa i torni-ho a provar.";
    QTest::newRow("another program holding it whole")
        << "BEGIN EXCLUSIVE"
        << "5, La base de dades està bloquejada per un altre programa que la fa servir: no s'ha "
           "pogut obrir %1; el programa l'obrirà quan l'altre programa la deixi. Tanqui l'altre "
           "programa i torni-ho a provar.";
}

// A database that takes no change is said at the start, once, in Catalan,
// rather than at the user's first save; the program still opens.
void TestStartup::databaseThatTakesNoChangeIsSaidOnce() {
    QFETCH(QString, holder);
    QFETCH(QString, box);
    TestProgramFolder folder;
    {
        ScopedScriptedMessages messages;
        QVERIFY(IniciarPrograma() == FinInicio::Continuar);
        CerrarVentanaPrincipal();
        Db::close();
    }
    const QString file = folder.file("vesk.mdb");
    if (holder.isEmpty()) {
        // A file SQLite must only read (its header names a write version it
        // does not know): what a read-only file, folder or disk gives,
        // whatever rights the test runs with.
        QFile database(file);
        QVERIFY(database.open(QIODevice::ReadWrite) && database.seek(18));
        QCOMPARE(database.write("\x03", 1), qint64(1));
    }
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(file);
        QVERIFY(other.open());
        QVERIFY(holder.isEmpty() || QSqlQuery(other).exec(holder));
        const ShortLockWait wait(200ms);
        ScopedScriptedMessages messages;
        QCOMPARE(IniciarPrograma(), FinInicio::Continuar);
        QCOMPARE(messages->messageTexts(), QStringList{"Se ha producido el siguiente error:\r\n" +
                                                       box.arg(QDir::toNativeSeparators(file))});
        QVERIFY(VentanaPrincipal() && VentanaPrincipal()->isVisible());
        other.close();
    }
    QSqlDatabase::removeDatabase("other");
}

// A file another program holds whole at the start: the start says so and
// the program opens; a list asked for while the file is still held says so
// again and does not open; once the other program lets go, the next one
// opens with the file's projects, without a restart.
void TestStartup::databaseHeldAtStartOpensWhenFree() {
    TestProgramFolder folder;
    {
        ScopedScriptedMessages messages;
        QVERIFY(IniciarPrograma() == FinInicio::Continuar);
        QVERIFY(Db::exec("INSERT INTO Individual (IdProyecto, Cliente) VALUES (7, 'Joan Pérez')"));
        CerrarVentanaPrincipal();
        Db::close();
    }
    const QString file = folder.file("vesk.mdb");
    const QString held =
        "Se ha producido el siguiente error:\r\n5, La base de dades està bloquejada per un altre "
        "programa que la fa servir: no s'ha pogut obrir " +
        QDir::toNativeSeparators(file) +
        "; el programa l'obrirà quan l'altre programa la deixi. Tanqui l'altre programa i "
        "torni-ho a provar.";
    OtherProgram other(file);
    QVERIFY(other.hold());
    const ShortLockWait wait(200ms);
    ScopedScriptedMessages messages;
    QCOMPARE(IniciarPrograma(), FinInicio::Continuar);
    QCOMPARE(messages->messageTexts(), QStringList{held});
    QVERIFY(VentanaPrincipal() && VentanaPrincipal()->isVisible());
    const auto list = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "frmListaProyectos" && window->isVisible())
                return window->findChild<QTableView*>("ListView1");
        return static_cast<QTableView*>(nullptr);
    };
    QAction* modify = VentanaPrincipal()->findChild<QAction*>("InstalacionIndividualMod");
    QVERIFY(modify && modify->isEnabled());
    modify->trigger();
    QCOMPARE(messages->messageTexts(), (QStringList{held, held}));
    QVERIFY(!list());
    other.release();
    modify->trigger();
    QCOMPARE(messages->messageTexts().size(), 2);
    QVERIFY(list());
    QCOMPARE(list()->model()->rowCount(), 1);
    QCOMPARE(list()->model()->index(0, 0).data().toInt(), 7);
}

// A second copy of the program on the same program folder: it says so and
// ends before it touches anything there; once the first has ended, it starts.
void TestStartup::secondCopyOfTheProgramIsRefused() {
    TestProgramFolder folder;
    folder.write("Backup", "the running program's previous file");
    int held[2], release[2];
    QVERIFY(::pipe(held) == 0 && ::pipe(release) == 0);
    const pid_t first = ::fork();
    if (first == 0) {
        // The first copy, running.
        const ProgramFolderLock lock(folder.path());
        char byte = lock.acquired() ? 1 : 0;
        (void)!::write(held[1], &byte, 1);
        (void)!::read(release[0], &byte, 1);
        ::_exit(0);
    }
    char acquired = 0;
    QCOMPARE(::read(held[0], &acquired, 1), ssize_t(1));
    QCOMPARE(acquired, char(1));

    {
        ScopedScriptedMessages messages;
        QStringList pasos;
        QCOMPARE(IniciarPrograma(&pasos), FinInicio::Terminar);
        QCOMPARE(pasos, TodosLosPasos.mid(0, 2));
        QCOMPARE(messages->requests().size(), 1);
        QCOMPARE(messages->lastMessage().text,
                 QString("El programa ja està obert. Tanqui'l abans d'obrir-lo una altra vegada."));
        QCOMPARE(messages->lastMessage().title, QString("Vesk"));
        QVERIFY(!VentanaPrincipal());
        QVERIFY(QFile::exists(folder.file("Backup")));
        QVERIFY(!QFile::exists(folder.file("vesk.mdb")));
    }

    (void)!::write(release[1], &acquired, 1);
    int status = 0;
    QCOMPARE(::waitpid(first, &status, 0), first);
    ScopedScriptedMessages messages;
    QCOMPARE(IniciarPrograma(), FinInicio::Continuar);
    QVERIFY(VentanaPrincipal() && VentanaPrincipal()->isVisible());
    // While this one runs, the folder is held.
    QVERIFY(!ProgramFolderLock(folder.path()).acquired());
    for (int fd : {held[0], held[1], release[0], release[1]})
        ::close(fd);
}

void TestStartup::personalDataIsTheOwnersOnly_data() {
    QTest::addColumn<bool>("older"); // files an older program left readable to all
    QTest::newRow("fresh program folder") << false;
    QTest::newRow("files left readable to all") << true;
}

// The database with its companions and the settings file that holds the
// enciphered passwords are the owner's only, whatever the umask; documents
// still follow the umask.
void TestStartup::personalDataIsTheOwnersOnly() {
    QFETCH(bool, older);
    const Umask umask(022);
    TestProgramFolder folder;
    if (older) {
        QVERIFY(IniciarPrograma() == FinInicio::Continuar);
        CerrarVentanaPrincipal();
        Db::close();
        folder.write("vesk.mdb-journal", {});
        for (const char* name : {"vesk.mdb", "vesk.mdb-journal", "vesk.ini", "installacio.ini"})
            QCOMPARE(::chmod(QFile::encodeName(folder.file(name)).constData(), 0644), 0);
    }
    // As the installation delivers it.
    QCOMPARE(modeOf(folder.file("installacio.ini")), mode_t(0644));
    ScopedScriptedMessages messages;
    QCOMPARE(IniciarPrograma(), FinInicio::Continuar);
    for (const char* name : {"vesk.mdb", "vesk.ini"})
        QCOMPARE(modeOf(folder.file(name)), mode_t(0600));
    // The installation's configuration is not a file the program writes.
    QCOMPARE(modeOf(folder.file("installacio.ini")), mode_t(0644));
    // A journal left behind is the owner's only, or gone: the start's check
    // that the database takes changes makes SQLite write and drop one.
    if (older)
        QVERIFY(QList<mode_t>({0, 0600}).contains(modeOf(folder.file("vesk.mdb-journal"))));
    // SQLite gives the rollback journal the database's mode.
    {
        Db::Transaction writing;
        QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, Titular) VALUES (1, 'Anna Puig')"));
        QVERIFY(QFile::exists(folder.file("vesk.mdb-journal")));
        QCOMPARE(modeOf(folder.file("vesk.mdb-journal")), mode_t(0600));
        QVERIFY(writing.commit());
    }
    // A document written by the program keeps the umask's mode.
    QVERIFY(AtomicFile::writeFile(folder.file("butlletins/1_Individual1.pdf"), "%PDF-1.4"));
    QCOMPARE(modeOf(folder.file("butlletins/1_Individual1.pdf")), mode_t(0644));
}

void TestStartup::databaseThroughALinkIsTheOwnersOnly_data() {
    QTest::addColumn<bool>("emptyFile"); // else the link leads nowhere
    QTest::newRow("link that leads nowhere") << false;
    QTest::newRow("link to an empty file") << true;
}

// The database the start makes where vesk.mdb leads is the owner's only.
void TestStartup::databaseThroughALinkIsTheOwnersOnly() {
    QFETCH(bool, emptyFile);
    const Umask umask(022);
    TestProgramFolder folder;
    const QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("dades.mdb");
    if (emptyFile) {
        QFile empty(target);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        QCOMPARE(modeOf(target), mode_t(0644));
    }
    QVERIFY(QFile::link(target, folder.file("vesk.mdb")));
    ScopedScriptedMessages messages;
    QCOMPARE(IniciarPrograma(), FinInicio::Continuar);
    QVERIFY2(messages->requests().isEmpty(), qPrintable(messages->messageTexts().join('|')));
    QVERIFY(EsFicheroSQLite(target));
    QCOMPARE(modeOf(target), mode_t(0600));
    QVERIFY(QFileInfo(folder.file("vesk.mdb")).isSymLink());
}

// Two users of one installation, each with a folder of their own: a start
// changes the mode of no file that came with the program (every user of the
// installation reads them), so the second starts after the first.
void TestStartup::sharedInstallationKeepsItsModes() {
    const Umask umask(022);
    const QDir beside(QCoreApplication::applicationDirPath());
    const QStringList shipped = {"installacio.ini", "rpt/rptIndividual.rpt", "data/TipusVia.txt"};
    // As the installation delivers them.
    for (const QString& name : shipped)
        QCOMPARE(::chmod(QFile::encodeName(beside.filePath(name)).constData(), 0644), 0);
    for (int user = 1; user <= 2; ++user) {
        TestProgramFolder own(false);
        ScopedScriptedMessages messages;
        QCOMPARE(IniciarPrograma(), FinInicio::Continuar);
        QVERIFY2(messages->requests().isEmpty(), qPrintable(messages->messageTexts().join('|')));
        for (const QString& name : shipped)
            QCOMPARE(modeOf(beside.filePath(name)), mode_t(0644));
        for (const char* name : {"vesk.mdb", "vesk.ini"})
            QCOMPARE(modeOf(own.file(name)), mode_t(0600));
        CerrarVentanaPrincipal();
        Db::close();
    }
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
