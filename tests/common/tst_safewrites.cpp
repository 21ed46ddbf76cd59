// Files written whole or not at all: settings and other files on a full disk,
// a start on a full disk, and processes killed half-way through a write.

#include "FileSizeLimit.h"
#include "TestProgramFolder.h"

#include "common/AtomicFile.h"
#include "common/SystemRoutines.h"
#include "common/WorkFolder.h"
#include "database/Connection.h"
#include "database/Db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists hidden entries too, sorted by name, so a temporary file left by a failed write makes the
// lists differ.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A user's settings file big enough that a rewrite needs more than a page.
QByteArray userSettings() {
    // Each of the 200 NOTES sections adds about 38 bytes, some 7.6 KB in all, well above the
    // 4096-byte limit the full-disk tests set.
    QByteArray text = "[FIRMA]\r\nBaseCertificats=sql:/home/u/.pki/nssdb\r\n"
                      "[INFORMES]\r\nFont=DejaVu Sans\r\n[PROGRAMES]\r\nCroquis=croquis\r\n";
    for (int i = 0; i < 200; ++i)
        text += "[NOTES" + QByteArray::number(i) + "]\r\nText=" + QByteArray(20, 'n') + "\r\n";
    return text;
}

// Runs `work` in a child process that `work` ends by killing itself; true
// when the child died of SIGKILL.
bool killedChild(const std::function<void()>& work) {
    // The child is a copy of this process; if work returns, _exit ends it without running the exit
    // handlers or static destructors it shares with the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0); // not reached when the work kills the process
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

class TestSafeWrites : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Db::close(); }

    void settingsWriteOnFullDiskKeepsTheFile();
    void unchangedSettingIsNotRewritten();
    void longValuesAreReadWhole();
    void startOnFullDiskKeepsSettingsAndSaysSo();
    void newFilesFollowTheUmask();
    void killedWriteStrandsNothing();
    void killedWorkFolderIsSweptNextRun();
};

void TestSafeWrites::settingsWriteOnFullDiskKeepsTheFile() {
    TestProgramFolder folder(false);
    const QByteArray before = userSettings();
    const QString path = folder.write("vesk.ini", before);
    const QStringList files = entries(folder.path());
    QString error;
    bool diskFull = false;
    {
        const FileSizeLimit full(4096);
        // Inside the limit's scope the rewrite cannot finish, so EscribirINI must fail, set
        // diskFull and name the file in the error.
        QVERIFY(!EscribirINI(path, "BASE DE DATOS", "Ruta", "\\vesk.mdb", &error, &diskFull));
    }
    QVERIFY(diskFull);
    QVERIFY2(error.contains("No queda espai al disc") && error.contains("vesk.ini"),
             qPrintable(error));
    // Neither the file nor the folder listing changes: no half-written file and no leftover.
    QCOMPARE(contents(path), before);
    QCOMPARE(entries(folder.path()), files);
    // With room again the write goes through and keeps every other line.
    QVERIFY(EscribirINI(path, "BASE DE DATOS", "Ruta", "\\vesk.mdb"));
    QCOMPARE(LeerINI(path, "FIRMA", "BaseCertificats"), QString("sql:/home/u/.pki/nssdb"));
    QCOMPARE(LeerINI(path, "NOTES199", "Text"), QString(20, 'n'));
}

void TestSafeWrites::unchangedSettingIsNotRewritten() {
    TestProgramFolder folder(false);
    const QString path = folder.write("vesk.ini", "[A]\r\nx = \"1\" \r\n");
    const auto inode = [&] {
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        return info.st_ino;
    };
    const ino_t before = inode();
    {
        // Not even a byte can be written: an unchanged value needs none.
        const FileSizeLimit full(0);
        // x = "1" already reads as 1 under any case of the key, so the write succeeds without
        // touching the file; the unchanged inode shows the file was not replaced.
        QVERIFY(EscribirINI(path, "a", "X", "1"));
    }
    QCOMPARE(contents(path), QByteArray("[A]\r\nx = \"1\" \r\n"));
    QCOMPARE(inode(), before);
}

void TestSafeWrites::longValuesAreReadWhole() {
    TestProgramFolder folder(false);
    const QString path = folder.file("a.ini");
    const QString value = QString(1000, 'x') + "END";
    // A value over 1000 characters must come back whole, END included.
    QVERIFY(EscribirINI(path, "MYSQL", "Ruta", value));
    QCOMPARE(LeerINI(path, "MYSQL", "Ruta"), value);
}

void TestSafeWrites::startOnFullDiskKeepsSettingsAndSaysSo() {
    TestProgramFolder folder;
    const QByteArray before = "[BASE DE DATOS]\r\nRuta=\\old.mdb\r\n" + userSettings();
    FitxerINI = folder.write("vesk.ini", before);
    Db::Error error;
    {
        const FileSizeLimit full(4096);
        // Opening on a full disk fails with ErrorDiscPle, leaves the settings as they were and
        // creates no database file.
        QVERIFY(!AbrirBaseDatos(&error));
    }
    QCOMPARE(error.number, ErrorDiscPle);
    QVERIFY2(error.description.contains("No queda espai al disc"), qPrintable(error.description));
    QCOMPARE(contents(FitxerINI), before);
    QVERIFY(!QFile::exists(folder.file("vesk.mdb")));
    // The next start, with room, opens as usual.
    QVERIFY(AbrirBaseDatos(&error));
    QCOMPARE(LeerINI(FitxerINI, "INFORMES", "Font"), QString("DejaVu Sans"));
}

void TestSafeWrites::newFilesFollowTheUmask() {
    QTemporaryDir dir;
    // Under umask 027 a new file must get 0640, what 0666 gives with 027 masked, while replacing
    // vell.pdf keeps the 0604 set on it.
    const mode_t old = ::umask(027);
    const QString fresh = dir.filePath("nou.pdf");
    QVERIFY(AtomicFile::writeFile(fresh, "nou"));
    const QString kept = dir.filePath("vell.pdf");
    QVERIFY(AtomicFile::writeFile(kept, "vell"));
    QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    QVERIFY(AtomicFile::writeFile(kept, "substituït"));
    ::umask(old);
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(fresh).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0640));
    QCOMPARE(::stat(QFile::encodeName(kept).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0604));
    QCOMPARE(contents(kept), QByteArray("substituït"));
}

void TestSafeWrites::killedWriteStrandsNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath("certificat.pdf");
    QVERIFY(AtomicFile::writeFile(path, "whole earlier file"));
    // The child writes 100000 bytes into the open AtomicFile and dies before finishing it, so the
    // folder must hold only the earlier, whole file.
    QVERIFY(killedChild([&] {
        AtomicFile file(path);
        file.open();
        file.write(QByteArray(100000, 'x'));
        ::kill(::getpid(), SIGKILL);
    }));
    QCOMPARE(entries(dir.path()), QStringList{"certificat.pdf"});
    QCOMPARE(contents(path), QByteArray("whole earlier file"));
}

void TestSafeWrites::killedWorkFolderIsSweptNextRun() {
    QString stranded;
    QTemporaryFile name;
    QVERIFY(name.open());
    // The child notes its work folder's path in name and then dies, so the WorkFolder destructor
    // never runs and the folder stays behind.
    QVERIFY(killedChild([&] {
        const WorkFolder work;
        QFile note(name.fileName());
        note.open(QIODevice::WriteOnly);
        note.write(QFile::encodeName(work.path()));
        note.close();
        AtomicFile::writeFile(work.file("segell.pdf"), "half a stamp");
        ::kill(::getpid(), SIGKILL);
    }));
    stranded = QFile::decodeName(contents(name.fileName()));
    QVERIFY(!stranded.isEmpty());
    QVERIFY(QFileInfo(stranded).isDir());
    // A work folder of a process still running is left alone.
    const WorkFolder mine;
    // The stranded folder is swept, while this process's own folder, still open, stays.
    QVERIFY(WorkFolder::sweepStale() >= 1);
    QVERIFY(!QFileInfo::exists(stranded));
    QVERIFY(QFileInfo(mine.path()).isDir());
}

QTEST_MAIN(TestSafeWrites)
#include "tst_safewrites.moc"
