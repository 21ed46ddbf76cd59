// A checked update archive put into the program folder: hostile entries are
// refused with their reason and leave the folder byte for byte as it was; an
// install killed at any step is wholly undone at the next start; a journal
// the install did not write is not followed.

#include "TestProgramFolder.h"

#include "shell/update/DescargarActualizacion.h"
#include "shell/update/InstalacioActualitzacio.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include <archive.h>
#include <archive_entry.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Entrada {
    QByteArray path;
    QByteArray data;
    int perm = 0644;
    QByteArray symlink = {}; // a symbolic link to this target when not empty
};

la_ssize_t escriure(archive*, void* out, const void* buffer, size_t size) {
    static_cast<QByteArray*>(out)->append(static_cast<const char*>(buffer), qsizetype(size));
    return la_ssize_t(size);
}

QByteArray zip(const QList<Entrada>& entrades) {
    QByteArray out;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open(a, &out, nullptr, escriure, nullptr);
    for (const Entrada& e : entrades) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.constData());
        archive_entry_set_perm(entry, mode_t(e.perm));
        if (!e.symlink.isEmpty()) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.symlink.constData());
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, e.data.size());
        }
        archive_write_header(a, entry);
        if (e.symlink.isEmpty())
            archive_write_data(a, e.data.constData(), size_t(e.data.size()));
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
    return out;
}

// A program file for this machine: this test's own ELF header, then text.
QByteArray programa(const QByteArray& text) {
    QFile self(QStringLiteral("/proc/self/exe"));
    if (!self.open(QIODevice::ReadOnly))
        return {};
    return self.read(64) + text;
}

// Every file and folder under `root` (hidden ones too) with its mode and
// bytes.
QMap<QString, QByteArray> instantania(const QString& root) {
    QMap<QString, QByteArray> result;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray value = QByteArray::number(int(info.permissions()), 16) + ':';
        if (info.isSymLink())
            value += "-> " + QFile::encodeName(info.symLinkTarget());
        else if (info.isFile()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                value += file.readAll();
        } else {
            value += "<dir>";
        }
        result.insert(base.relativeFilePath(path), value);
    }
    return result;
}

void carpetaVella(TestProgramFolder& folder) {
    folder.write("vesk", programa("old program"));
    QFile::setPermissions(folder.file("vesk"), QFile::permissions(folder.file("vesk")) |
                                                    QFile::ExeOwner);
    folder.write("vesk.mdb", "the user's data");
    folder.write("vesk.ini", "[A]\r\nx=1\r\n");
    folder.write("rpt/a.rpt", "old template");
    folder.write("a.txt", "old a");
    folder.write("butlletins/IND_15/15_Individual.pdf", "%PDF signed by the user");
}

// Installs the archive in a child process that is killed once the install
// has done `step` steps; the child's wait status.
int installKilledAt(const QByteArray& archive, const QString& folder, int step) {
    const pid_t child = ::fork();
    if (child == 0) {
        InstalacioActualitzacio::setDespresDePas([step](int done) {
            if (done == step)
                ::kill(::getpid(), SIGKILL);
        });
        QString reason;
        DesplegarActualitzacio(archive, "vesk", {}, folder, 1 << 20, &reason);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

const QList<Entrada> kBones = {{"rpt/a.rpt", "new template"},
                               {"rpt/b.rpt", "added template"},
                               {"sub/c.txt", "new folder"},
                               {"vesk", programa("new program"), 0755}};

// A journal as the install writes it, naming `fitxers`.
QByteArray diari(const QString& staging, const QString& apartats, const QStringList& fitxers) {
    QByteArray text = "VESK-ACTUALITZACIO 1\nstaging=" + staging.toUtf8() +
                      "\napartats=" + apartats.toUtf8() + '\n';
    for (const QString& fitxer : fitxers)
        text += "fitxer=" + fitxer.toUtf8() + '\n';
    return text + "fi\n";
}

// What an archive's journal entry would say to delete the user's data.
const QByteArray kDiariHostil =
    diari(".actualitzacio-x", ".apartats-x", {"vesk.mdb", "vesk.ini", "rpt/a.rpt"});

} // namespace

class TestUpdateArchive : public QObject {
    Q_OBJECT

private slots:
    void hostileEntryIsRefused_data();
    void hostileEntryIsRefused();
    void installSetsItsOwnModes();
    void killedInstallIsWhollyOldOrNew_data();
    void killedInstallIsWhollyOldOrNew();
    void journalEntryKilledAtEachStep_data();
    void journalEntryKilledAtEachStep();
    void journalNotWrittenByTheInstall_data();
    void journalNotWrittenByTheInstall();
};

void TestUpdateArchive::hostileEntryIsRefused_data() {
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("reason");
    const auto amb = [](const Entrada& e) {
        QList<Entrada> list = kBones;
        list.insert(1, e);
        return zip(list);
    };
    QTest::newRow("database journal")
        << amb({"vesk.mdb-journal", "rollback"})
        << "L'actualització tocaria les dades de l'usuari: vesk.mdb-journal";
    QTest::newRow("database WAL") << amb({"VESK.MDB-wal", "wal"})
                                  << "L'actualització tocaria les dades de l'usuari: VESK.MDB-wal";
    QTest::newRow("database shared memory")
        << amb({"vesk.mdb-shm", "shm"})
        << "L'actualització tocaria les dades de l'usuari: vesk.mdb-shm";
    QTest::newRow("settings companion")
        << amb({"vesk.ini.bak", "[x]"})
        << "L'actualització tocaria les dades de l'usuari: vesk.ini.bak";
    QTest::newRow("link to the database") << amb({"foo", {}, 0777, "vesk.mdb"})
                                          << "L'actualització conté un enllaç: foo -> vesk.mdb";
    QTest::newRow("link to its own folder")
        << amb({"up", {}, 0777, "."}) << "L'actualització conté un enllaç: up -> .";
    QTest::newRow("a signed document")
        << amb({"butlletins/IND_15/15_Individual.pdf", "%PDF forged"})
        << "L'actualització tocaria les dades de l'usuari: butlletins/IND_15/15_Individual.pdf";
    QTest::newRow("the documents' folder spelt another way")
        << amb({"./Butlletins//IND_15/x.pdf", "%PDF"})
        << "L'actualització tocaria les dades de l'usuari: ./Butlletins//IND_15/x.pdf";
    const QString twice = "L'actualització conté dues entrades amb el mateix nom: ";
    QTest::newRow("duplicate name") << amb({"rpt/A.rpt", "second"}) << twice + "rpt/A.rpt";
    for (const char* spelling : {"./rpt/a.rpt", "rpt/./a.rpt", "rpt//a.rpt"})
        QTest::addRow("one name spelt twice: %s", spelling)
            << amb({spelling, "second"}) << twice + spelling;
    // The zip reader gives a Windows separator as "/".
    QTest::newRow("one name spelt twice: rpt\\a.rpt")
        << amb({"rpt\\a.rpt", "second"}) << twice + "rpt/a.rpt";
    QByteArray nul = amb({"vesk.mdbX-journal", "cut"});
    nul.replace("vesk.mdbX-journal", QByteArray("vesk.mdb\0-journal", 17));
    QTest::newRow("name with a NUL byte")
        << nul << "L'actualització conté un nom amb un caràcter nul: vesk.mdb\\0-journal";
    const QString installacio = "L'actualització tocaria un fitxer propi de la instal·lació: ";
    QTest::newRow("the install's journal")
        << amb({"actualitzacio.diari", kDiariHostil}) << installacio + "actualitzacio.diari";
    QTest::newRow("the journal in other letters")
        << amb({"Actualitzacio.DIARI", kDiariHostil}) << installacio + "Actualitzacio.DIARI";
    QTest::newRow("the backup") << amb({"Backup", "x"}) << installacio + "Backup";
    QTest::newRow("a staging folder")
        << amb({".actualitzacio-abc123/vesk", "x"}) << installacio + ".actualitzacio-abc123/vesk";
    QTest::newRow("a set-aside folder")
        << amb({".apartats-abc123/rpt/a.rpt", "x"}) << installacio + ".apartats-abc123/rpt/a.rpt";
    QTest::newRow("the installation's configuration")
        << amb({"installacio.ini", "[ACTUALITZACIO]\r\nClauPublica=x\r\n"})
        << installacio + "installacio.ini";
    QTest::newRow("the installation's configuration spelt from here")
        << amb({"./installacio.ini", "[ACTUALITZACIO]\r\nClauPublica=x\r\n"})
        << installacio + "./installacio.ini";
    QTest::newRow("the driver list")
        << amb({"odbc/odbcinst.ini", "[x]"}) << installacio + "odbc/odbcinst.ini";
    QTest::newRow("setuid") << amb({"eina", "x", 04777})
                            << "L'actualització conté permisos especials (4777): eina";
    QTest::newRow("world-writable")
        << amb({"rpt/c.rpt", "x", 0666})
        << "L'actualització conté un fitxer que tothom pot modificar (0666): rpt/c.rpt";
    QTest::newRow("zip bomb") << amb({"bomba", QByteArray(3 * 1024 * 1024, '\0')})
                              << "L'actualització desplegada passa de la mida màxima (2 MB).";
    QByteArray arm = programa("other machine");
    arm[18] = char(0xb7); // EM_AARCH64
    arm[19] = 0;
    QTest::newRow("program for another machine")
        << zip({{"rpt/a.rpt", "new"}, {"vesk", arm, 0755}})
        << "El programa de l'actualització no és un executable per a aquest ordinador.";
    QTest::newRow("program that is a script")
        << zip({{"rpt/a.rpt", "new"}, {"vesk", "#!/bin/sh\nexit 0\n", 0755}})
        << "El programa de l'actualització no és un executable per a aquest ordinador.";
}

void TestUpdateArchive::hostileEntryIsRefused() {
    QFETCH(QByteArray, archive);
    QFETCH(QString, reason);
    TestProgramFolder folder(false);
    carpetaVella(folder);
    const auto before = instantania(folder.path());
    QString motiu;
    QVERIFY(!DesplegarActualitzacio(archive, "vesk", {}, folder.path(), 2 * 1024 * 1024, &motiu));
    QCOMPARE(motiu, reason);
    QCOMPARE(instantania(folder.path()), before);
}

void TestUpdateArchive::installSetsItsOwnModes() {
    TestProgramFolder folder(false);
    carpetaVella(folder);
    QList<Entrada> entries = kBones;
    entries[0].perm = 0600;
    entries[3].perm = 0700;
    QString motiu;
    QVERIFY2(DesplegarActualitzacio(zip(entries), "vesk", {}, folder.path(), 1 << 20, &motiu),
             qPrintable(motiu));
    const auto after = instantania(folder.path());
    const auto mode = [&](const char* name) {
        struct stat info {};
        ::stat(QFile::encodeName(folder.file(name)).constData(), &info);
        return info.st_mode & 07777;
    };
    QCOMPARE(mode("rpt/a.rpt"), mode_t(0644));
    QCOMPARE(mode("rpt/b.rpt"), mode_t(0644));
    QCOMPARE(mode("vesk"), mode_t(0755));
    QVERIFY(after.value("vesk").endsWith("new program"));
    QVERIFY(after.value("Backup").endsWith("old program"));
    QVERIFY(!QFile::exists(folder.file(InstalacioActualitzacio::Diari)));
}

void TestUpdateArchive::killedInstallIsWhollyOldOrNew_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("installed");
    QTest::newRow("journal written") << 0 << false;
    QTest::newRow("first file in") << 1 << false;
    QTest::newRow("new folder made") << 3 << false;
    QTest::newRow("program in, journal still there") << 4 << false;
    QTest::newRow("journal gone") << 5 << true;
}

void TestUpdateArchive::killedInstallIsWhollyOldOrNew() {
    QFETCH(int, step);
    QFETCH(bool, installed);
    TestProgramFolder folder(false);
    carpetaVella(folder);
    const auto before = instantania(folder.path());

    // The finished install, in a twin folder, is what "wholly new" means.
    TestProgramFolder twin(false);
    carpetaVella(twin);
    QString motiu;
    QVERIFY2(DesplegarActualitzacio(zip(kBones), "vesk", {}, twin.path(), 1 << 20, &motiu),
             qPrintable(motiu));
    QFile::remove(twin.file(InstalacioActualitzacio::Backup));
    const auto after = instantania(twin.path());

    const int status = installKilledAt(zip(kBones), folder.path(), step);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // The next start.
    QVERIFY(InstalacioActualitzacio::recuperar(folder.path()));
    QCOMPARE(instantania(folder.path()), installed ? after : before);
}

void TestUpdateArchive::journalEntryKilledAtEachStep_data() {
    QTest::addColumn<int>("step");
    for (int step = 0; step <= 5; ++step)
        QTest::addRow("killed after step %d", step) << step;
}

// An archive with an entry named like the journal, as the install would run
// it killed at each of its steps: the entry is refused before anything
// moves, so the next start finds the database and the settings in place.
void TestUpdateArchive::journalEntryKilledAtEachStep() {
    QFETCH(int, step);
    TestProgramFolder folder(false);
    carpetaVella(folder);
    const auto before = instantania(folder.path());
    QList<Entrada> entries = kBones;
    entries.insert(0, {"actualitzacio.diari", kDiariHostil});

    const int status = installKilledAt(zip(entries), folder.path(), step);
    QVERIFY(WIFEXITED(status) || WIFSIGNALED(status));

    QVERIFY(InstalacioActualitzacio::recuperar(folder.path()));
    QCOMPARE(instantania(folder.path()), before);
}

void TestUpdateArchive::journalNotWrittenByTheInstall_data() {
    QTest::addColumn<QByteArray>("journal");
    QTest::addColumn<QStringList>("folders"); // made beside the journal
    const QStringList both = {".actualitzacio-x", ".apartats-x"};
    QTest::newRow("names the database and the settings") << kDiariHostil << both;
    QTest::newRow("names a companion of the database")
        << diari(".actualitzacio-x", ".apartats-x", {"VESK.MDB-journal"}) << both;
    QTest::newRow("names the settings' backup")
        << diari(".actualitzacio-x", ".apartats-x", {"sub/vesk.ini.bak"}) << both;
    QTest::newRow("names the installation's configuration")
        << diari(".actualitzacio-x", ".apartats-x", {"installacio.ini"}) << both;
    QTest::newRow("names it spelt from here")
        << diari(".actualitzacio-x", ".apartats-x", {"./installacio.ini"}) << both;
    QTest::newRow("names a signed document")
        << diari(".actualitzacio-x", ".apartats-x", {"butlletins/IND_15/15_Individual.pdf"})
        << both;
    QTest::newRow("staging folder not on disk")
        << diari(".actualitzacio-x", ".apartats-x", {"rpt/a.rpt", "a.txt"})
        << QStringList{".apartats-x"};
    QTest::newRow("set-aside folder not on disk")
        << diari(".actualitzacio-x", ".apartats-x", {"rpt/a.rpt", "a.txt"})
        << QStringList{".actualitzacio-x"};
    QTest::newRow("folders that are not the install's")
        << diari("rpt", "sub", {"a.txt"}) << QStringList{"rpt", "sub"};
    QTest::newRow("staging folder deeper down")
        << diari(".actualitzacio-x/y", ".apartats-x", {"a.txt"})
        << QStringList{".actualitzacio-x/y", ".apartats-x"};
}

// A journal the next start would follow, put there by anything but the
// install: it is not followed, so no file it names is removed or replaced.
void TestUpdateArchive::journalNotWrittenByTheInstall() {
    QFETCH(QByteArray, journal);
    QFETCH(QStringList, folders);
    TestProgramFolder folder(false);
    carpetaVella(folder);
    for (const QString& name : folders)
        QVERIFY(QDir().mkpath(folder.file(name)));
    const auto before = instantania(folder.path());
    folder.write(InstalacioActualitzacio::Diari, journal);

    InstalacioActualitzacio::recuperar(folder.path());
    // Every file as it was; the empty folders under the install's names go,
    // as they do at every start.
    auto expected = before;
    expected.removeIf([](const auto& entry) {
        return entry.key().startsWith(".actualitzacio-") || entry.key().startsWith(".apartats-");
    });
    QCOMPARE(instantania(folder.path()), expected);
}

QTEST_MAIN(TestUpdateArchive)
#include "tst_updatearchive.moc"
