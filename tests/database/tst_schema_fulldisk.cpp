// The schema upkeep of an old file on a disk that fills up during it: the
// start says in Catalan that the disk is full, the program does not open on
// the file, and the file is wholly as it was. A later start with room brings
// it to the layout a fresh file gets.
//
// The small disk is a tmpfs of the room asked for, mounted in a mount
// namespace of this test's own (made in main(), before any thread starts, as
// a user inside a user namespace of its own). Where the system allows
// neither, the database may not grow instead (VESK_TEST_SIZE_LIMIT asks for
// that way).

#include "FileSizeLimit.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "database/Connection.h"
#include "database/Db.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QSqlQuery>
#include <QtTest>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <memory>
#include <optional>

namespace {

// Rows in every table of the old file (74 MB): its upkeep needs some 60 to
// 66 MB of room, its journal alone some 48 MB.
constexpr int kRows = 30000;

bool writeSmallFile(const char* path, const QByteArray& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

// Whether this process may mount file systems of its own; set by main().
bool& canMount() {
    static bool allowed = false;
    return allowed;
}

// Enters a mount namespace of this process's own: as root directly, as a
// user inside a user namespace where the user is root. Only before threads.
bool enterPrivateMounts() {
    if (::unshare(CLONE_NEWNS) != 0) {
        const QByteArray uid = QByteArray::number(::getuid());
        const QByteArray gid = QByteArray::number(::getgid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        writeSmallFile("/proc/self/setgroups", "deny");
        if (!writeSmallFile("/proc/self/uid_map", "0 " + uid + " 1") ||
            !writeSmallFile("/proc/self/gid_map", "0 " + gid + " 1"))
            return false;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    // Some systems allow the namespace but no tmpfs in it.
    QByteArray probe = qgetenv("TMPDIR");
    probe = (probe.isEmpty() ? QByteArray("/tmp") : probe) + "/vesk-probe-XXXXXX";
    if (!::mkdtemp(probe.data()))
        return false;
    const bool mounted = ::mount("tmpfs", probe.constData(), "tmpfs", 0, "size=64k") == 0;
    if (mounted)
        ::umount2(probe.constData(), MNT_DETACH);
    ::rmdir(probe.constData());
    return mounted;
}

// The program folder on a disk with `room` bytes left once its files are in.
class SmallDisk {
public:
    SmallDisk(const TestProgramFolder& files, qint64 room) {
        if (!canMount()) {
            m_path = files.path();
            return;
        }
        m_path = m_mountPoint.path();
        const QByteArray point = QFile::encodeName(m_path);
        m_mounted = ::mount("tmpfs", point.constData(), "tmpfs", 0, "size=1g") == 0;
        if (!m_mounted || !copyTree(files.path(), m_path))
            return;
        qputenv("VESK_HOME", m_path.toUtf8());
        resize(used() + room);
    }
    ~SmallDisk() {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }

    bool ready() const { return !canMount() || m_mounted; }
    QString file(const QString& name) const { return QDir(m_path).filePath(name); }

    // While it lives, the disk has only the room asked for. Without a file
    // system of its own the room cannot be told apart from the database's
    // journal, which alone needs some 48 MB here: no file may then grow past
    // the database's size, and the database not at all.
    std::unique_ptr<FileSizeLimit> full() const {
        if (canMount())
            return nullptr;
        return std::make_unique<FileSizeLimit>(rlim_t(QFileInfo(file("vesk.mdb")).size()));
    }
    void makeRoom() { resize(1LL << 30); }

private:
    qint64 used() const {
        struct statvfs info {};
        ::statvfs(QFile::encodeName(m_path).constData(), &info);
        return qint64(info.f_blocks - info.f_bfree) * qint64(info.f_frsize);
    }
    void resize(qint64 bytes) {
        if (!m_mounted)
            return;
        const QByteArray options = "size=" + QByteArray::number(bytes);
        ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", MS_REMOUNT,
                options.constData());
    }

    QTemporaryDir m_mountPoint;
    QString m_path;
    bool m_mounted = false;
};

QStringList tableNames() {
    QStringList names;
    const Db::Rows rows = Db::query("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                    "name NOT LIKE 'sqlite%' ORDER BY name");
    for (int i = 0; i < rows.count(); ++i)
        names << rows.value(i, "name").toString();
    return names;
}

// Every table with its columns (name, type, not null, default, key) and
// every index with its columns.
QStringList layout() {
    QStringList out;
    for (const QString& table : tableNames()) {
        const Db::Rows columns = Db::query(
            "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)", {table});
        QStringList described;
        for (int c = 0; c < columns.count(); ++c) {
            QStringList parts;
            for (int v = 0; v < columns.row(c).count(); ++v)
                parts << columns.row(c).value(v).toString();
            described << parts.join(' ');
        }
        out << table + ": " + described.join(", ");
    }
    const Db::Rows indexes =
        Db::query("SELECT m.name, group_concat(i.name) FROM sqlite_master AS m, "
                  "pragma_index_info(m.name) AS i WHERE m.type = 'index' GROUP BY m.name "
                  "ORDER BY m.name");
    for (int i = 0; i < indexes.count(); ++i)
        out << "index " + indexes.row(i).value(0).toString() + "(" +
                   indexes.row(i).value(1).toString() + ")";
    return out;
}

QMap<QString, int> rowCounts() {
    QMap<QString, int> counts;
    for (const QString& table : tableNames())
        counts.insert(
            table, Db::query("SELECT count(*) FROM " + Db::ident(table)).row(0).value(0).toInt());
    return counts;
}

// kRows rows in every table: numbers in numeric columns, "Nom <i>" in text
// ones, so that holders of the certificates match customers by name.
bool fillEveryTable() {
    Db::Transaction transaction;
    for (const QString& table : tableNames()) {
        const Db::Rows columns = Db::query("SELECT name, type FROM pragma_table_info(?)", {table});
        QStringList names, marks;
        QList<bool> numeric;
        for (int c = 0; c < columns.count(); ++c) {
            names << Db::ident(columns.value(c, "name").toString());
            marks << "?";
            const QString type = columns.value(c, "type").toString().toUpper();
            numeric << (type.contains("INT") || type.contains("REAL"));
        }
        QSqlQuery insert(Db::cn());
        if (!insert.prepare("INSERT OR IGNORE INTO " + Db::ident(table) + " (" + names.join(',') +
                            ") VALUES (" + marks.join(',') + ")"))
            return false;
        for (int i = 1; i <= kRows; ++i) {
            for (int c = 0; c < numeric.size(); ++c)
                insert.bindValue(c, numeric[c] ? QVariant(i) : QVariant(QString("Nom %1").arg(i)));
            if (!insert.exec())
                return false;
        }
    }
    return transaction.commit();
}

QByteArray digest(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

} // namespace

class TestSchemaFullDisk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void upkeepOnAFullDisk_data();
    void upkeepOnAFullDisk();

private:
    QTemporaryDir m_kept;
    QString m_oldFile;
    QByteArray m_oldDigest;
    QStringList m_oldLayout;
    QMap<QString, int> m_oldRows;
    QStringList m_cleanLayout;
};

void TestSchemaFullDisk::initTestCase() {
    qInfo("small disk: %s", canMount() ? "a tmpfs of its own" : "a size limit on every file");
    {
        // The layout a fresh file gets.
        TestProgramFolder folder;
        QVERIFY(openTestDatabase(folder));
        m_cleanLayout = layout();
        Db::close();
    }
    // An old file: the delivered tables only, full of rows.
    TestProgramFolder folder;
    FitxerINI = folder.file("vesk.ini");
    Db::Error error;
    QVERIFY2(AbrirBaseDatos(&error), qPrintable(error.description));
    QVERIFY(fillEveryTable());
    m_oldLayout = layout();
    m_oldRows = rowCounts();
    QVERIFY(m_oldLayout != m_cleanLayout);
    Db::close();
    m_oldFile = m_kept.filePath("vesk.mdb");
    QVERIFY(QFile::copy(folder.file("vesk.mdb"), m_oldFile));
    m_oldDigest = digest(m_oldFile);
}

void TestSchemaFullDisk::cleanup() {
    CerrarVentanaPrincipal();
    Db::close();
}

void TestSchemaFullDisk::upkeepOnAFullDisk_data() {
    QTest::addColumn<qint64>("room");
    QTest::newRow("256 KB free") << qint64(256) * 1024;
    QTest::newRow("4 MB free") << qint64(4) * 1024 * 1024;
    QTest::newRow("48 MB free") << qint64(48) * 1024 * 1024;
}

void TestSchemaFullDisk::upkeepOnAFullDisk() {
    QFETCH(qint64, room);
    TestProgramFolder files;
    QVERIFY(QFile::copy(m_oldFile, files.file("vesk.mdb")));
    SmallDisk disk(files, room);
    QVERIFY(disk.ready());
    {
        ScopedScriptedMessages messages;
        const auto full = disk.full();
        QCOMPARE(IniciarPrograma(), FinInicio::Terminar);
        QCOMPARE(messages->messageTexts(),
                 QStringList{QString("No queda espai al disc per actualitzar la base de dades "
                                     "%1.\nNo s'hi ha modificat res. Alliberi espai al disc i "
                                     "torni a obrir el programa.")
                                 .arg(disk.file("vesk.mdb"))});
        QCOMPARE(messages->lastMessage().title, QString("Vesk"));
        QVERIFY(!VentanaPrincipal());
        QVERIFY(!Db::isOpen());
    }
    QCOMPARE(digest(disk.file("vesk.mdb")), m_oldDigest);
    QVERIFY(!QFile::exists(disk.file("vesk.mdb-journal")));

    disk.makeRoom();
    ScopedScriptedMessages messages;
    QCOMPARE(IniciarPrograma(), FinInicio::Continuar);
    QVERIFY2(messages->requests().isEmpty(), qPrintable(messages->messageTexts().join('|')));
    QCOMPARE(layout(), m_cleanLayout);
    // Every row is still there (the simultaneity factors are refilled).
    const QMap<QString, int> rows = rowCounts();
    for (auto it = m_oldRows.cbegin(); it != m_oldRows.cend(); ++it)
        if (it.key() != "Simultaneidad")
            QCOMPARE(rows.value(it.key()), it.value());
}

int main(int argc, char** argv) {
    canMount() = qEnvironmentVariableIsEmpty("VESK_TEST_SIZE_LIMIT") && enterPrivateMounts();
    QApplication app(argc, argv);
    TestSchemaFullDisk test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_schema_fulldisk.moc"
