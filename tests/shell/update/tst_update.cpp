/*
 * Tests the update window frmActualizar from start to finish. init starts a local FTP server,
 * fills an installation folder with an old program, a template and a text file, and configures a
 * route whose first endpoint is a portLliure() port and whose second is that server, together with
 * the archive password and the public half of an Ed25519 key. Each test publishes actVesk.exe,
 * which is a zip enciphered with Password followed by Clau's 64-byte signature. It then clicks
 * cmdIniciar and checks the status texts, the message boxes captured by ScopedScriptedMessages,
 * and the files. Some tests run a copy of this binary as the program under an ordinary user; main
 * selects that mode through kComElPrograma. comprovarIntacte holds the shared check that nothing
 * was installed or left behind.
 */
#include "../../services/ConfigInstallacioTest.h"
#include "../../services/FtpServerProcess.h"
#include "FileSizeLimit.h"
#include "TestProgramFolder.h"
#include "Unprivileged.h"
#include "WindowManagerClose.h"

#include "common/Internet.h"
#include "common/ProgramFolder.h"
#include "common/ProgramFolderLock.h"
#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "shell/online/AbrirCamino.h"
#include "shell/update/FirmaActualitzacio.h"
#include "shell/update/InstalacioActualitzacio.h"
#include "shell/update/cFTP.h"
#include "shell/update/frmActualizar.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// One archive entry: a path with its bytes, or a symbolic link.
struct Entrada {
    QString path;
    QByteArray data;
    QString link = {}; // a symbolic link to this target when not empty
};

// A program file for this machine: this test's own ELF header, then text.
QByteArray programa(const QByteArray& text) {
    // Only the first 64 bytes of the running test binary are kept. If it cannot be read, the
    // result is the text alone.
    QFile self(QStringLiteral("/proc/self/exe"));
    if (!self.open(QIODevice::ReadOnly))
        return {};
    return self.read(64) + text;
}

// The libarchive write callback: it appends each buffer to the QByteArray passed as client data
// and reports every byte as written.
la_ssize_t escriure(archive*, void* out, const void* buffer, size_t size) {
    static_cast<QByteArray*>(out)->append(static_cast<const char*>(buffer), qsizetype(size));
    return la_ssize_t(size);
}

// A zip of the entries, enciphered with the password.
QByteArray zip(const QList<Entrada>& entrades, const QByteArray& password) {
    QByteArray out;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // AES-256 zip encryption, so the update must be opened with the password that init configures.
    archive_write_set_options(a, "zip:encryption=aes256");
    archive_write_set_passphrase(a, password.constData());
    // out is the client data for escriure; no open or close callbacks are needed.
    archive_write_open(a, &out, nullptr, escriure, nullptr);
    for (const Entrada& e : entrades) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.toUtf8().constData());
        // A regular entry gets mode 0755 and its size before the header is written, since the
        // header carries the size ahead of the data.
        if (e.link.isEmpty()) {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0755);
            archive_entry_set_size(entry, e.data.size());
        } else {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.link.toUtf8().constData());
        }
        archive_write_header(a, entry);
        if (e.link.isEmpty())
            archive_write_data(a, e.data.constData(), size_t(e.data.size()));
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
    return out;
}

// An Ed25519 key pair made when the object is built and freed with it; it signs updates and gives
// the public key to configure.
class Clau {
public:
    Clau() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}
    ~Clau() { EVP_PKEY_free(m_key); }
    // i2d_PUBKEY allocates the DER buffer itself because der starts null; the bytes are copied,
    // then the buffer is freed.
    QByteArray publica() const {
        unsigned char* der = nullptr;
        const int len = i2d_PUBKEY(m_key, &der);
        QByteArray bytes(reinterpret_cast<char*>(der), len);
        OPENSSL_free(der);
        return bytes;
    }
    // Signs with Ed25519 in one pass: no digest is named, and the signature is 64 bytes, matching
    // the buffer.
    QByteArray signar(const QByteArray& data) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        size_t len = 64;
        QByteArray sig(64, '\0');
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key);
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(data.constData()),
                       size_t(data.size()));
        EVP_MD_CTX_free(ctx);
        // The published layout is the data followed by the signature; signatureFromTheCommandLine
        // builds the same layout from openssl output.
        return data + sig;
    }

private:
    EVP_PKEY* m_key;
};

// The archive password; init stores it ciphered as ACTUALITZACIO/Contrasenya, so an archive made
// with any other password is refused.
const QByteArray Password = "Brisk7.2-test";

QByteArray llegir(const QString& path) {
    QFile f(path);
    // "<missing>" lets comparisons tell a missing file apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void escriureFitxer(const QString& path, const QByteArray& content) {
    // Creates the parent folders first, so a path such as rpt/a.rpt can be written into a new
    // installation.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

// SHA-256 of the file, or an empty array if it cannot be read. It compares the binary that ran
// with the Backup left by the update.
QByteArray suma(const QString& path) {
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return f.open(QIODevice::ReadOnly) && hash.addData(&f) ? hash.result() : QByteArray();
}

// When set, main runs actualitzarComElPrograma instead of the tests.
const char* const kComElPrograma = "VESK_TEST_COM_EL_PROGRAMA";
// The installation's folder when it is not the program's own, and the
// largest file the program may write (a full disk), for the program run.
const char* const kInstallacio = "VESK_TEST_INSTALLACIO";
const char* const kMidaFitxers = "VESK_TEST_MIDA_FITXERS";

// Run as the program of an installation (a copy of this test named as the
// program, see runningProgramIsUpdated), by an ordinary user (nobody, when
// the test runs as root): opens the update window as the program does,
// presses "Iniciar" and writes every text of the status line and of the
// boxes, in order, to the standard output.
int actualitzarComElPrograma(int argc, char** argv) {
    // Different exit codes tell where the child stopped: 3 if it could not become the ordinary
    // user, 2 if AbrirCamino failed. executarComElPrograma turns any non-zero exit into an empty
    // result.
    if (!Unprivileged::become())
        return 3;
    QApplication app(argc, argv);
    // The settings file is the one in ProgramFolder, as when the program runs.
    FitxerINI = ProgramFolder::file("vesk.ini");
    ScopedScriptedMessages messages;
    if (!AbrirCamino())
        return 2;
    frmActualizar window([] { return HayConexionInternet(); });
    // The end callback does nothing, so a finished update does not end this process before the
    // texts are printed.
    window.setTerminar([] {});
    if (qEnvironmentVariableIsSet(kInstallacio))
        window.setInstallacio(qEnvironmentVariable(kInstallacio));
    std::optional<FileSizeLimit> discPle;
    if (qEnvironmentVariableIsSet(kMidaFitxers))
        discPle.emplace(rlim_t(qEnvironmentVariableIntValue(kMidaFitxers)));
    QStringList texts;
    QObject::connect(window.findChild<QLineEdit*>("txtPanel"), &QLineEdit::textChanged,
                     [&](const QString& t) { texts << t; });
    window.show();
    // The click returns only after the update has run, so the texts and message boxes are complete
    // when they are printed.
    QTest::mouseClick(window.findChild<QPushButton*>("cmdIniciar"), Qt::LeftButton);
    // The message box texts follow the status texts, which is why callers check the end of the
    // output.
    texts << messages->messageTexts();
    QTextStream(stdout) << texts.join('\n');
    return 0;
}

// Gives a folder and everything in it to the user the program runs as.
bool donarCarpeta(const QString& folder) {
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // Calling give before && ok means each entry is still given after an earlier failure, while ok
    // remembers that failure.
    bool ok = Unprivileged::give(QFile::encodeName(folder));
    while (it.hasNext())
        ok = Unprivileged::give(QFile::encodeName(it.next())) && ok;
    return ok;
}

// A folder and every entry in it with its size, modification time and mode:
// what any write would change.
QStringList estat(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // The folder itself is listed under the relative path ".", so a change to its own time or mode
    // also counts.
    QStringList paths{folder};
    while (it.hasNext())
        paths << it.next();
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // One line per entry: relative path, size, modification time in ms, and permissions in
        // hex.
        entries << QStringLiteral("%1 %2 %3 %4")
                       .arg(QDir(folder).relativeFilePath(info.filePath()))
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch())
                       .arg(int(info.permissions()), 0, 16);
    }
    // Sorting makes the list independent of the order in which the folders are walked.
    entries.sort();
    return entries;
}

// Runs `program` as the program of an installation, with the extra
// environment; what it wrote, or empty when it did not end well.
QString executarComElPrograma(const QString& program, const QStringList& extra = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Makes main in the child run actualitzarComElPrograma.
    environment.insert(kComElPrograma, "1");
    for (const QString& pair : extra)
        environment.insert(pair.section('=', 0, 0), pair.section('=', 1));
    process.setProcessEnvironment(environment);
    process.start(program, {});
    // Waits up to 120 s; a timeout or a non-zero exit logs the child's stderr and returns empty.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning() << "exit" << process.exitCode() << process.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Test functions for the update window; init and cleanup give each of them a new server, user
// folder and installation.
class TestUpdate : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void progressText_data();
    void progressText();
    void updateThroughFallbackServer_data();
    void updateThroughFallbackServer();
    void refusedArchive_data();
    void refusedArchive();
    void noInternetKeepsWindowOpen();
    void archiveOverTheLimitIsNotDownloaded();
    void stalledServer();
    void slowDownloadCanBeStopped_data();
    void slowDownloadCanBeStopped();
    void installDoesNotStop();
    void runningProgramIsUpdated_data();
    void runningProgramIsUpdated();
    void fileFailures_data();
    void fileFailures();
    void signatureFromTheCommandLine();

private:
    void publicar(const QByteArray& signat);
    void publicarPrograma300KB();
    void nomesServidor(const FtpServerProcess& server);
    void comprovarIntacte();
    // The path of relative inside the installation folder.
    QString installat(const QString& relative) const {
        return QDir(m_installacio->path()).filePath(relative);
    }
    // The user's folder (VESK_HOME) and, elsewhere, the installation's, where
    // the update window installs.
    std::unique_ptr<TestProgramFolder> m_folder;
    // The installation folder, separate from the user's folder.
    std::unique_ptr<QTemporaryDir> m_installacio;
    // The FTP server's root; updates are published under actualitzacions.
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<FtpServerProcess> m_server;
    // One key per test object; init configures its public key before every test.
    Clau m_clau;
};

void TestUpdate::init() {
    // The server goes first, before the folders it may be using are replaced.
    m_server.reset();
    m_folder.reset();
    m_folder = std::make_unique<TestProgramFolder>();
    m_root = std::make_unique<QTemporaryDir>();
    QDir(m_root->path()).mkpath("actualitzacions");
    m_server = std::make_unique<FtpServerProcess>(m_root->path(), "vesk", "ftp-secret");
    QVERIFY2(m_server->started(), qPrintable(m_server->error()));

    // The settings file is in the user's folder.
    FitxerINI = m_folder->file("vesk.ini");
    // The user's data, which no update may touch; comprovarIntacte and updateThroughFallbackServer
    // read it back.
    m_folder->write("vesk.mdb", "the user's data");
    m_installacio = std::make_unique<QTemporaryDir>();
    escriureFitxer(installat("vesk"), "old program");
    escriureFitxer(installat("rpt/a.rpt"), "old template");
    escriureFitxer(installat("a.txt"), "old a");
    // The primary endpoint is down: the update goes through the fallback.
    escriureValorXifrat(
        "FTP", "Ruta",
        QStringLiteral("127.0.0.1:%1;%2").arg(portLliure()).arg(m_server->address()));
    escriureValorXifrat("FTP", "Usuario", "vesk;vesk");
    escriureValorXifrat("FTP", "Password", "ftp-secret;ftp-secret");
    // The test server is plain FTP, so unencrypted connections are allowed.
    escriureValor("FTP", "PermetSenseXifrar", "1");
    escriureValorXifrat("ACTUALITZACIO", "Contrasenya", Password);
    // The window verifies signatures against this base64 DER key, so archives signed by any other
    // Clau are refused.
    escriureValor("ACTUALITZACIO", "ClauPublica", QString::fromLatin1(m_clau.publica().toBase64()));
    ScopedScriptedMessages quiet;
    // AbrirCamino runs after the route has been written, with its messages kept silent;
    // nomesServidor repeats this after changing the route.
    QVERIFY(AbrirCamino());
    // The Internet check points at the local server's address. noInternetKeepsWindowOpen points it
    // at a portLliure() port instead, and then the window says there is no connection.
    EscribirINI(FitxerINI, "INTERNET", "Comprovacio",
                QStringLiteral("http://%1").arg(m_server->address()));
}

void TestUpdate::cleanup() {
    // The server stops before the folders go. m_root stays until the next init replaces it.
    m_server.reset();
    m_folder.reset();
    m_installacio.reset();
}

void TestUpdate::publicar(const QByteArray& signat) {
    // The single file that the window downloads from the server.
    QFile f(m_root->filePath("actualitzacions/actVesk.exe"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(signat);
}

// A signed update whose program is 300 KB of noise, which does not pack.
void TestUpdate::publicarPrograma300KB() {
    QByteArray soroll(300000, '\0');
    // 75,000 random 32-bit words fill exactly 300,000 bytes. Random data does not compress, so the
    // archive stays larger than 300,000 bytes, and the download is long enough to stall, stop or
    // overflow a 100,000-byte file limit.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(soroll.data()),
                                          soroll.size() / 4);
    publicar(m_clau.signar(zip({{"vesk", programa(soroll)}}, Password)));
}

// The update goes to this server alone.
void TestUpdate::nomesServidor(const FtpServerProcess& server) {
    // Only this server in the route; AbrirCamino is then run again, as init does.
    escriureValorXifrat("FTP", "Ruta", server.address() + ";");
    ScopedScriptedMessages quiet;
    QVERIFY(AbrirCamino());
}

// Checks that every file is as init wrote it, and that no Backup, download, link target or working
// folder was left in either folder.
void TestUpdate::comprovarIntacte() {
    QCOMPARE(llegir(installat("vesk")), QByteArray("old program"));
    QCOMPARE(llegir(m_folder->file("vesk.mdb")), QByteArray("the user's data"));
    QCOMPARE(llegir(installat("rpt/a.rpt")), QByteArray("old template"));
    QCOMPARE(llegir(installat("a.txt")), QByteArray("old a"));
    for (const QString& folder : {m_folder->path(), m_installacio->path()}) {
        const QDir dir(folder);
        QVERIFY(!dir.exists("Backup"));
        QVERIFY(!dir.exists("actVesk.exe"));
        QVERIFY(!dir.exists("x"));
        // The folder above is shared (a temporary folder): only this
        // archive's entry must not be there.
        QVERIFY(llegir(dir.filePath("../x")) != QByteArray("outside"));
        // No working folder with these prefixes may be left behind, hidden ones included.
        QVERIFY(dir.entryList({".actualitzacio-*", ".apartats-*"}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
    }
    // The program must never land in the user's folder.
    QVERIFY(!QFile::exists(m_folder->file("vesk")));
}

void TestUpdate::progressText_data() {
    QTest::addColumn<qint64>("current");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("text");
    // Counts use '.' as the thousands separator, with a space before and after; 0 of 0 is written
    // as is.
    QTest::newRow("first block") << qint64(255) << qint64(1000) << " 255 Bytes / 1.000 Bytes ";
    QTest::newRow("end") << qint64(1000) << qint64(1000) << " 1.000 Bytes / 1.000 Bytes ";
    QTest::newRow("millions") << qint64(1234567) << qint64(12345678)
                              << " 1.234.567 Bytes / 12.345.678 Bytes ";
    QTest::newRow("zero") << qint64(0) << qint64(0) << " 0 Bytes / 0 Bytes ";
}

void TestUpdate::progressText() {
    QFETCH(qint64, current);
    QFETCH(qint64, total);
    QFETCH(QString, text);
    QCOMPARE(frmActualizar::textoProgreso(current, total), text);
}

void TestUpdate::updateThroughFallbackServer_data() {
    QTest::addColumn<bool>("ownCopy");
    QTest::newRow("the user's folder holds nothing of the program's") << false;
    // Installed beside the program all the same; the box says that the
    // program goes on reading the user's copy.
    QTest::newRow("the user's folder holds a template of its own") << true;
}

void TestUpdate::updateThroughFallbackServer() {
    QFETCH(bool, ownCopy);
    // A template of the user's own is written before the update, so the user's folder already
    // holds rpt/a.rpt.
    if (ownCopy)
        m_folder->write("rpt/a.rpt", "the user's own template");
    // 3000 padding bytes make the archive longer than one 255-byte block, so both the first-block
    // report and the full-size report appear.
    QByteArray big(3000, 'n');
    publicar(m_clau.signar(zip({{"vesk", programa("new program " + big)},
                                {"rpt/a.rpt", "new template"},
                                {"rpt/b.rpt", "added template"}},
                               Password)));
    // Captures every message box instead of showing it.
    ScopedScriptedMessages messages;
    frmActualizar window([] { return HayConexionInternet(); });
    window.setInstallacio(m_installacio->path());
    bool terminated = false;
    window.setTerminar([&] { terminated = true; });
    auto* panel = window.findChild<QLineEdit*>("txtPanel");
    auto* boton = window.findChild<QPushButton*>("cmdIniciar");
    QStringList texts;
    bool enabledWhileRunning = false;
    // The button state is recorded at every status change, so it catches the button being enabled
    // at any time during the run.
    connect(panel, &QLineEdit::textChanged, [&](const QString& t) {
        texts << t;
        enabledWhileRunning = enabledWhileRunning || boton->isEnabled();
    });
    window.show();
    QTest::mouseClick(boton, Qt::LeftButton);

    // On failure, the captured boxes are printed to show why the update did not end.
    QVERIFY2(terminated, qPrintable(messages->messageTexts().join(" | ")));
    QString box = "Actualització finalitzada correctament ...\nÉs necessari tornar a executar "
                  "l'aplicació ...";
    // With a copy of its own, the box adds a note naming the user's folder and the files it holds.
    if (ownCopy)
        box += "\n\nLa carpeta " + QDir::toNativeSeparators(m_folder->path()) +
               " té còpies pròpies d'aquests fitxers, que el programa continuarà fent servir en "
               "lloc dels de l'actualització:\nrpt/a.rpt";
    QCOMPARE(messages->lastMessage().text, box);
    QCOMPARE(messages->lastMessage().style, ownCopy ? 48 : 64);
    QCOMPARE(messages->lastMessage().title, QString("Info"));
    QCOMPARE(texts.first(), QString(" Connectant al servidor ..."));
    // The progress total is the size of the published file: the signed, enciphered archive.
    const int size = int(QFileInfo(m_root->filePath("actualitzacions/actVesk.exe")).size());
    QVERIFY2(texts.contains(frmActualizar::textoProgreso(255, size)), qPrintable(texts.join("|")));
    QVERIFY(texts.contains(frmActualizar::textoProgreso(size, size)));
    QCOMPARE(texts.last(), QString(" Actualització finalitzada correctament ... "));
    QVERIFY(!enabledWhileRunning);

    QCOMPARE(llegir(installat("vesk")), programa("new program " + big));
    // The new program must be executable, and the old one is kept as Backup beside it.
    QVERIFY(QFileInfo(installat("vesk")).isExecutable());
    QCOMPARE(llegir(installat("Backup")), QByteArray("old program"));
    QCOMPARE(llegir(installat("rpt/a.rpt")), QByteArray("new template"));
    QCOMPARE(llegir(installat("rpt/b.rpt")), QByteArray("added template"));
    QCOMPARE(llegir(m_folder->file("vesk.mdb")), QByteArray("the user's data"));
    // Nothing of the program's in the user's folder.
    for (const char* name : {"vesk", "Backup", "rpt/b.rpt", "actVesk.exe"})
        QVERIFY2(!QFile::exists(m_folder->file(name)), name);
    // The user's copy stays as it was; with no copy, nothing is created.
    QCOMPARE(llegir(m_folder->file("rpt/a.rpt")),
             ownCopy ? QByteArray("the user's own template") : QByteArray("<missing>"));
    for (const QString& folder : {m_folder->path(), m_installacio->path()})
        QVERIFY(QDir(folder)
                    .entryList({".actualitzacio-*", ".apartats-*"}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
}

// The three setups of runningProgramIsUpdated: a writable installation, a read-only user folder,
// and an installation locked by another process.
enum class Installacio { Escrivible, CarpetaUsuariNomesLectura, Ocupada };

// Makes a folder and everything in it read-only, or writable by its owner
// again.
void nomesLectura(const QString& folder, bool readOnly) {
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList entries{folder};
    while (it.hasNext())
        entries << it.next();
    for (const QString& entry : entries) {
        const bool dir = QFileInfo(entry).isDir();
        ::chmod(QFile::encodeName(entry).constData(),
                dir ? (readOnly ? 0555 : 0755) : (readOnly ? 0444 : 0644));
    }
}

void TestUpdate::runningProgramIsUpdated_data() {
    QTest::addColumn<Installacio>("installacio");
    QTest::newRow("installation the user may write to") << Installacio::Escrivible;
    QTest::newRow("the user's own folder read-only") << Installacio::CarpetaUsuariNomesLectura;
    QTest::newRow("installation held by another user's program") << Installacio::Ocupada;
}

// The program of an installation (a copy of this test, named as the program)
// run by an ordinary user with a folder of the user's own elsewhere: the
// update replaces the very file that runs and the installation's template,
// and writes nothing into the user's folder, not even the download; or,
// where another user's program holds the installation, it says so before
// downloading and installs nothing.
void TestUpdate::runningProgramIsUpdated() {
    QFETCH(Installacio, installacio);
    // A fresh temporary folder, given to the user below: the checkout and
    // its build folder may be where that user cannot go.
    const QTemporaryDir folder;
    // A copy of this test binary named "vesk". Started with kComElPrograma set, it runs
    // actualitzarComElPrograma from its own folder, which becomes the installation.
    const QString vesk = QDir(folder.path()).filePath("vesk");
    const QString plantilla = QDir(folder.path()).filePath("rpt/a.rpt");
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), vesk));
    // The copy must be executable by the ordinary user it will run as.
    QVERIFY(QFile::setPermissions(vesk, QFile::permissions(vesk) | QFile::ExeOwner |
                                            QFile::ExeGroup | QFile::ExeOther));
    escriureFitxer(plantilla, "old template");
    // The hash of the binary before the update; Backup must match it, which shows that the running
    // file itself was replaced.
    const QByteArray running = suma(vesk);
    publicar(m_clau.signar(
        zip({{"vesk", programa("new program")}, {"rpt/a.rpt", "new template"}}, Password)));
    QVERIFY(donarCarpeta(folder.path()));
    QVERIFY(donarCarpeta(m_folder->path()));
    if (installacio == Installacio::CarpetaUsuariNomesLectura)
        nomesLectura(m_folder->path(), true);
    std::optional<ProgramFolderLock> held;
    if (installacio == Installacio::Ocupada)
        QVERIFY(held.emplace(folder.path()).acquired());
    const QStringList userFolder = estat(m_folder->path());

    const QString out = executarComElPrograma(vesk);
    // The snapshot is taken before write access is given back, since restoring the modes would
    // change the listing.
    const QStringList userFolderAfter = estat(m_folder->path());
    if (installacio == Installacio::CarpetaUsuariNomesLectura)
        nomesLectura(m_folder->path(), false);
    // An empty output means the child failed or timed out.
    QVERIFY(!out.isEmpty());

    if (installacio != Installacio::Ocupada) {
        QVERIFY2(out.endsWith("Actualització finalitzada correctament ...\nÉs necessari tornar a "
                              "executar l'aplicació ..."),
                 qPrintable(out));
        QCOMPARE(llegir(vesk), programa("new program"));
        QCOMPARE(suma(QDir(folder.path()).filePath("Backup")), running);
        QCOMPARE(llegir(plantilla), QByteArray("new template"));
    } else {
        // Said before anything was downloaded: nothing reached the status line.
        QCOMPARE(out, "Ara no es pot actualitzar: el programa de la carpeta " +
                          QDir::toNativeSeparators(folder.path()) +
                          " està obert per un altre usuari, o s'hi està instal·lant una "
                          "actualització.\nNo s'ha baixat ni instal·lat res.");
        QCOMPARE(suma(vesk), running);
        QCOMPARE(llegir(plantilla), QByteArray("old template"));
    }
    // In every setup the user's folder must be exactly as before.
    QCOMPARE(userFolderAfter, userFolder);
}

// A file or folder the update cannot write: the box names it and says why in
// Catalan, and nothing is installed nor left behind. "<I>" stands for the
// installation's folder.
void TestUpdate::fileFailures_data() {
    QTest::addColumn<QString>("box");
    // The refusal texts end by saying that nothing was downloaded or installed.
    const QString abans = "\nNo s'ha baixat ni instal·lat res.";
    QTest::newRow("no permission")
        << "No es pot instal·lar l'actualització a la carpeta <I>: no hi té permís "
           "d'escriptura." +
               abans;
    QTest::newRow("no such folder")
        << "No es pot instal·lar l'actualització a la carpeta <I>: no existeix." + abans;
    QTest::newRow("not a folder")
        << "No es pot instal·lar l'actualització a la carpeta <I>: no és una carpeta." + abans;
    // The full-disk failure comes while the download is being written into the installation, so
    // its text names <I>/actVesk.exe.
    QTest::newRow("full disk") << QString("Hi ha hagut errors en el procés ...\nNo queda espai al "
                                          "disc per escriure el fitxer <I>/actVesk.exe.\nTorni a "
                                          "executar l'actualització ...");
}

void TestUpdate::fileFailures() {
    QFETCH(QString, box);
    const QString tag = QTest::currentDataTag();
    publicarPrograma300KB();
    QString installacio = m_installacio->path();
    // A path that does not exist inside the installation, or the file a.txt where a folder should
    // be.
    if (tag == "no such folder")
        installacio = m_installacio->filePath("no-existeix");
    else if (tag == "not a folder")
        installacio = installat("a.txt");
    QStringList extra{QStringLiteral("%1=%2").arg(kInstallacio, installacio)};
    if (tag == "full disk")
        extra << QStringLiteral("%1=100000").arg(kMidaFitxers);
    QVERIFY(donarCarpeta(m_folder->path()));
    const QByteArray installacioName = QFile::encodeName(m_installacio->path());
    // Without permission, the installation is left to this process's user at mode 0555; in the
    // other cases it is given to the ordinary user.
    if (tag == "no permission")
        QCOMPARE(::chmod(installacioName.constData(), 0555), 0);
    else
        QVERIFY(donarCarpeta(m_installacio->path()));
    const QStringList userFolder = estat(m_folder->path());

    const QString out = executarComElPrograma(QCoreApplication::applicationFilePath(), extra);
    ::chmod(installacioName.constData(), 0700);
    box.replace("<I>", QDir::toNativeSeparators(installacio));
    QVERIFY2(out.endsWith(box), qPrintable(out));
    // Refused before the download, nothing reached the status line.
    if (tag != "full disk")
        QCOMPARE(out, box);
    comprovarIntacte();
    QCOMPARE(estat(m_folder->path()), userFolder);
}

// An archive larger than the installation's limit is refused before a byte
// comes, with both sizes; running the update again would change nothing.
void TestUpdate::archiveOverTheLimitIsNotDownloaded() {
    // A limit of 1 MB = 1,048,576 bytes; the published file is 1,100,000 bytes of 'x', so it is
    // refused on its size alone, before any signature check.
    escriureValor("ACTUALITZACIO", "MidaMaxima", "1");
    publicar(QByteArray(1100000, 'x'));
    ScopedScriptedMessages messages;
    frmActualizar window([] { return HayConexionInternet(); });
    window.setInstallacio(m_installacio->path());
    QStringList texts;
    connect(window.findChild<QLineEdit*>("txtPanel"), &QLineEdit::textChanged,
            [&](const QString& t) { texts << t; });
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>("cmdIniciar"), Qt::LeftButton);
    QCOMPARE(messages->lastMessage().text,
             QString("Hi ha hagut errors en el procés ...\nL'actualització és més gran que la mida "
                     "màxima acceptada: fa 1.100.000 bytes (1,05 MB) i el màxim és 1 MB "
                     "(1.048.576 bytes).\nNo s'ha baixat ni instal·lat res."));
    QCOMPARE(messages->lastMessage().style, 16);
    // No progress text, so not a byte was downloaded.
    QVERIFY(!texts.join('|').contains("Bytes /"));
    comprovarIntacte();
}

// A server that stops answering in the middle of the download: the window
// keeps running and says how long the server has been silent, and the update
// gives up once it has been silent for the installation's wait, not later,
// with nothing left behind.
void TestUpdate::stalledServer() {
    // The wait, in seconds, that the settings give the update.
    constexpr qint64 Wait = 3;
    escriureValor("ACTUALITZACIO", "TempsEspera", QString::number(Wait));
    publicarPrograma300KB();
    const int size = int(QFileInfo(m_root->filePath("actualitzacions/actVesk.exe")).size());
    // A server built with extra arguments beyond those in init, used here as the one that stops
    // answering.
    FtpServerProcess stalling(m_root->path(), "vesk", "ftp-secret", QString(), 3000);
    QVERIFY2(stalling.started(), qPrintable(stalling.error()));
    nomesServidor(stalling);

    ScopedScriptedMessages messages;
    frmActualizar window([] { return HayConexionInternet(); });
    window.setInstallacio(m_installacio->path());
    auto* panel = window.findChild<QLineEdit*>("txtPanel");
    auto* boton = window.findChild<QPushButton*>("cmdIniciar");
    QElapsedTimer clock;
    QStringList texts;
    // Each text is stamped with the time since the click, so the log shows when the wait started
    // and ended.
    connect(panel, &QLineEdit::textChanged, [&](const QString& t) {
        texts << QStringLiteral("%1 ms:%2").arg(clock.elapsed()).arg(t);
    });
    // Runs on the window's thread while the update waits for the server.
    qint64 timerRanAt = -1;
    // The timer can only fire while the update runs if the window keeps processing events. It
    // records its time only if the button is still disabled, that is, if the update has not ended
    // yet.
    QTimer::singleShot(1000, &window, [&] {
        if (!boton->isEnabled())
            timerRanAt = clock.elapsed();
    });
    window.show();
    clock.start();
    QTest::mouseClick(boton, Qt::LeftButton);
    const qint64 toTheMessage = clock.elapsed();

    QCOMPARE(messages->lastMessage().text,
             QString("Hi ha hagut errors en el procés ...\nLa descàrrega del fitxer actVesk.exe "
                     "s'ha interromput: el servidor no respon.\nTorni a executar "
                     "l'actualització ..."));
    QCOMPARE(messages->lastMessage().style, 16);
    const QString told = texts.join(" | ");
    qInfo("%s",
          qPrintable(QStringLiteral("the message after %1 ms: %2").arg(toTheMessage).arg(told)));
    // Part of the file came before the server stopped.
    QVERIFY2(told.contains(":" + frmActualizar::textoProgreso(255, size)), qPrintable(told));
    // The wait text counts the seconds of silence against the configured maximum.
    QVERIFY2(told.contains(" Esperant el servidor ... 2 s sense resposta (màxim 3 s)"),
             qPrintable(told));
    // The timer must have run, and before the error box, which shows that the window stayed
    // responsive during the wait.
    QVERIFY2(timerRanAt >= 0 && timerRanAt < toTheMessage, qPrintable(told));
    // Given up after the wait, within a second's check of it; the closing
    // adds no second wait.
    QVERIFY2(toTheMessage >= Wait * 1000 && toTheMessage < 2 * Wait * 1000,
             qPrintable(QString::number(toTheMessage)));
    comprovarIntacte();
}

namespace {

// The bytes received that a progress line tells, or -1 for another line.
qint64 bytesRebuts(const QString& line) {
    // For example, " 1.234 Bytes / 300.000 Bytes " captures "1.234", which gives 1234 once the
    // dots are removed.
    static const QRegularExpression progress(QStringLiteral("^ ([0-9.]+) Bytes / [0-9.]+ Bytes $"));
    const QRegularExpressionMatch match = progress.match(line);
    return match.hasMatch() ? match.captured(1).remove(QLatin1Char('.')).toLongLong() : -1;
}

// What a folder holds: every entry of estat() but the folder's own line,
// whose time a file made and removed inside it changes.
QStringList contingut(const QString& folder) {
    QStringList entries = estat(folder);
    // The folder's own line is the one whose relative path is ".".
    entries.removeIf([](const QString& entry) { return entry.startsWith(QLatin1String(". ")); });
    return entries;
}

} // namespace

void TestUpdate::slowDownloadCanBeStopped_data() {
    QTest::addColumn<bool>("escape");
    // The two ways of asking to close the window.
    QTest::newRow("the close box") << false;
    QTest::newRow("Escape") << true;
}

// A server that sends the update a few bytes a second: the status line shows
// the bytes received from the first on, long before a whole block. Closing
// the window asks; "No" lets the download go on, "Sí" stops it at once and
// the window closes saying so, with nothing left behind in the installation
// or the user's folder and the program as it was.
void TestUpdate::slowDownloadCanBeStopped() {
    QFETCH(bool, escape);
    publicarPrograma300KB();
    const int size = int(QFileInfo(m_root->filePath("actualitzacions/actVesk.exe")).size());
    // Kept in a unique_ptr so that a failing check inside user can destroy the server and let the
    // update end.
    auto slow =
        std::make_unique<FtpServerProcess>(m_root->path(), "vesk", "ftp-secret", QString(), -1, 40);
    QVERIFY2(slow->started(), qPrintable(slow->error()));
    nomesServidor(*slow);

    ScopedScriptedMessages messages;
    frmActualizar window([] { return HayConexionInternet(); });
    window.setInstallacio(m_installacio->path());
    auto* panel = window.findChild<QLineEdit*>("txtPanel");
    QElapsedTimer clock;
    clock.start();
    QStringList texts;
    qint64 rebuts = -1;
    qint64 closedAt = -1;
    // rebuts follows the latest byte count, and closedAt notes when the stopped status appears.
    connect(panel, &QLineEdit::textChanged, [&](const QString& t) {
        texts << t;
        if (bytesRebuts(t) >= 0)
            rebuts = bytesRebuts(t);
        if (t == " Actualització aturada ... ")
            closedAt = clock.elapsed();
    });
    // In both cases the close request itself does not close the window: it only asks the question.
    const auto tancar = [&] {
        if (escape)
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            QVERIFY(!closeByWindowManager(&window));
    };
    const QString pregunta = "Vol aturar l'actualització?\nNo s'instal·larà res i el programa "
                             "continuarà com estava.";
    // Run on the window's thread while the download goes on, once the first
    // bytes show. A failure takes the server down, so that the update ends.
    qint64 stoppedAt = -1;
    const auto user = [&] {
        // If a check below fails, the server goes down so that mouseClick can return.
        const auto onFailure = qScopeGuard([&] {
            if (QTest::currentTestFailed())
                slow.reset();
        });
        // The first answer is No: the download must go on and the window must stay open.
        messages->answer(MsgAnswer::vbNo);
        const qint64 abans = rebuts;
        tancar();
        QCOMPARE(messages->requests().size(), qsizetype(1));
        QCOMPARE(messages->lastMessage().text, pregunta);
        // The exact style of the question box.
        QCOMPARE(messages->lastMessage().style, 4 + 32 + 256);
        QCOMPARE(messages->lastMessage().title, QString("Info"));
        QVERIFY(window.isVisible());
        // QTRY_VERIFY processes events until more bytes have arrived, which proves the download
        // went on after the No.
        QTRY_VERIFY(rebuts > abans);

        // The second answer is Sí; stoppedAt marks the moment of that answer.
        messages->answer(MsgAnswer::vbYes);
        tancar();
        stoppedAt = clock.elapsed();
        QCOMPARE(messages->requests().size(), qsizetype(2));
        QCOMPARE(messages->lastMessage().text, pregunta);
    };
    bool started = false;
    // The first progress text schedules user through a zero-delay timer, so it runs from the event
    // loop after this handler returns rather than inside it.
    connect(panel, &QLineEdit::textChanged, &window, [&](const QString& t) {
        if (bytesRebuts(t) >= 0 && !started) {
            started = true;
            QTimer::singleShot(0, &window, user);
        }
    });
    // Folder contents before the update, without the folders' own lines, so they can be compared
    // afterwards.
    const QStringList installacio = contingut(m_installacio->path());
    const QStringList usuari = contingut(m_folder->path());
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>("cmdIniciar"), Qt::LeftButton);
    // A failure inside user has already been reported; the checks below would only add noise.
    if (QTest::currentTestFailed())
        return;

    const QString told = texts.join(" | ");
    qInfo("%s", qPrintable(QStringLiteral("closed %1 ms after the answer: %2")
                               .arg(closedAt - stoppedAt)
                               .arg(told)));
    QVERIFY2(stoppedAt >= 0, qPrintable(told));
    QCOMPARE(messages->lastMessage().text, QString("Actualització aturada ...\nNo s'ha instal·lat "
                                                   "res: el programa continua com estava."));
    QCOMPARE(messages->lastMessage().style, 64);
    QCOMPARE(messages->lastMessage().title, QString("Info"));
    // Three boxes in all: the two questions and the final one saying the update stopped.
    QCOMPARE(messages->requests().size(), qsizetype(3));
    QVERIFY(!window.isVisible());
    // The window must close less than 1000 ms after the Sí answer.
    QVERIFY2(closedAt >= stoppedAt && closedAt - stoppedAt < 1000,
             qPrintable(QStringLiteral("stopped after %1 ms").arg(closedAt - stoppedAt)));
    // Once the download began the status line told nothing but its bytes,
    // the first of them before a block was whole.
    const qsizetype inici = texts.indexOf(" Iniciant la descàrrega ...");
    QVERIFY2(inici > 0 && texts.indexOf(" Comprovant mida ...") < inici, qPrintable(told));
    // Skips the start line and the final stopped line: with 10 texts and inici at 4, this takes
    // indices 5 to 8.
    const QStringList descarrega = texts.mid(inici + 1, texts.size() - inici - 2);
    QVERIFY2(descarrega.size() >= 2 && texts.last() == " Actualització aturada ... ",
             qPrintable(told));
    const qint64 primer = bytesRebuts(descarrega.first());
    // The first count shown is below one block, so partial blocks are reported.
    QVERIFY2(primer > 0 && primer < cFTP::BlockSize, qPrintable(told));
    // Every line in between must be a progress line whose total is the file size in Catalan form.
    for (const QString& line : descarrega)
        QVERIFY2(bytesRebuts(line) >= 0 &&
                     line.endsWith(QLocale(QLocale::Catalan).toString(size) + " Bytes "),
                 qPrintable(told));
    QCOMPARE(contingut(m_installacio->path()), installacio);
    QCOMPARE(contingut(m_folder->path()), usuari);
    comprovarIntacte();
}

// Once the install has begun the window does not close, and asks nothing:
// the update goes to its end.
void TestUpdate::installDoesNotStop() {
    publicar(m_clau.signar(zip({{"vesk", programa("new program")}}, Password)));
    ScopedScriptedMessages messages;
    frmActualizar window([] { return HayConexionInternet(); });
    window.setInstallacio(m_installacio->path());
    window.setTerminar([] {});
    bool closed = true;
    // The hook runs after each install step; at step 0 it tries both ways of closing, and both
    // must fail.
    InstalacioActualitzacio::setDespresDePas([&](int pas) {
        if (pas != 0)
            return;
        closed = closeByWindowManager(&window);
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    // The hook is static, so it is cleared even if the test fails, and later tests do not run it.
    const auto noHook = qScopeGuard([] { InstalacioActualitzacio::setDespresDePas({}); });
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>("cmdIniciar"), Qt::LeftButton);
    QVERIFY(!closed);
    // The success box must be the only one: no question was asked.
    QCOMPARE(messages->messageTexts(),
             QStringList{"Actualització finalitzada correctament ...\nÉs necessari tornar a "
                         "executar l'aplicació ..."});
    QCOMPARE(llegir(installat("vesk")), programa("new program"));
}

// Kinds 0 to 2 break the signature, 3 to 7 break the archive's entries, 8 uses another password,
// and 9 fails while placing files.
void TestUpdate::refusedArchive_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("tampered archive") << 0 << "La signatura de l'actualització no és vàlida.";
    QTest::newRow("signed with another key")
        << 1 << "La signatura de l'actualització no és vàlida.";
    QTest::newRow("not signed") << 2 << "La signatura de l'actualització no és vàlida.";
    QTest::newRow("entry ../x")
        << 3 << "L'actualització conté un camí que surt de la seva carpeta: ../x";
    QTest::newRow("absolute path") << 4 << "L'actualització conté un camí absolut: /tmp/x";
    QTest::newRow("user's settings")
        << 5 << "L'actualització tocaria les dades de l'usuari: VESK.INI";
    QTest::newRow("link leaving the folder")
        << 6 << "L'actualització conté un enllaç: rpt/l -> ../../x";
    QTest::newRow("no program in it") << 7 << "L'actualització no conté el programa.";
    QTest::newRow("wrong archive password")
        << 8 << "La contrasenya de l'actualització no és la de la instal·lació.";
    QTest::newRow("a folder where the program folder has a file: all put back")
        << 9
        << "No s'ha pogut instal·lar l'actualització; es manté el programa anterior.\nNo es pot "
           "posar al seu lloc el fitxer rpt/a.rpt/x: una part del camí no és una carpeta.";
}

void TestUpdate::refusedArchive() {
    QFETCH(int, kind);
    QFETCH(QString, reason);
    // A valid update; each kind below spoils it in one way.
    const QList<Entrada> good{{"rpt/a.rpt", "new template"}, {"vesk", programa("new program")}};
    QList<Entrada> entries = good;
    QByteArray password = Password;
    switch (kind) {
    case 3:
        entries.prepend({"../x", "outside"});
        break;
    case 4:
        entries.prepend({"/tmp/x", "outside"});
        break;
    case 5:
        // The settings file's name, written in capitals.
        entries.prepend({"VESK.INI", "[x]"});
        break;
    case 6:
        // A link whose target leaves the installation folder.
        entries.prepend({"rpt/l", {}, "../../x"});
        break;
    case 7:
        entries = {{"rpt/a.rpt", "new template"}};
        break;
    case 8:
        password = "another password";
        break;
    case 9:
        // rpt/a.rpt is already a file in the installation, so rpt/a.rpt/x cannot be placed. The
        // new a.txt must be put back to "old a", which comprovarIntacte checks.
        entries = {{"a.txt", "new a"}, {"rpt/a.rpt/x", "file"}, {"vesk", programa("new")}};
        break;
    default:
        break;
    }
    QByteArray signat = m_clau.signar(zip(entries, password));
    // Flips one bit of the byte in the middle of the signed data.
    if (kind == 0)
        signat[signat.size() / 2] = char(signat[signat.size() / 2] ^ 0x40);
    // A fresh Clau whose public key is not the configured one.
    if (kind == 1)
        signat = Clau().signar(zip(entries, password));
    if (kind == 2)
        signat = zip(entries, password);
    publicar(signat);

    ScopedScriptedMessages messages;
    frmActualizar window([] { return HayConexionInternet(); });
    window.setInstallacio(m_installacio->path());
    bool terminated = false;
    window.setTerminar([&] { terminated = true; });
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>("cmdIniciar"), Qt::LeftButton);

    // A refused update does not call the end callback, closes the window and leaves " ERROR! " in
    // the status line.
    QVERIFY(!terminated);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.findChild<QLineEdit*>("txtPanel")->text(), QString(" ERROR! "));
    const QString box = messages->lastMessage().text;
    QVERIFY2(box.startsWith("Hi ha hagut errors en el procés ...\n"), qPrintable(box));
    QVERIFY(box.endsWith("\nTorni a executar l'actualització ..."));
    // The reason stands on its own line between the opening and closing texts.
    QVERIFY2(box.contains("\n" + reason + "\n"), qPrintable(box));
    QCOMPARE(messages->lastMessage().style, 16);
    QCOMPARE(messages->lastMessage().title, QString("Info"));
    comprovarIntacte();
}

void TestUpdate::noInternetKeepsWindowOpen() {
    publicar(m_clau.signar(zip({{"vesk", programa("new program")}}, Password)));
    // The Internet check now points at a portLliure() port instead of the server.
    EscribirINI(FitxerINI, "INTERNET", "Comprovacio",
                QStringLiteral("http://127.0.0.1:%1").arg(portLliure()));
    ScopedScriptedMessages messages;
    frmActualizar window([] { return HayConexionInternet(); });
    window.setInstallacio(m_installacio->path());
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>("cmdIniciar"), Qt::LeftButton);
    QCOMPARE(messages->lastMessage().text,
             QString("Atenció, per poder actualitzar és necessari tenir connexió a Internet ..."));
    QCOMPARE(messages->lastMessage().style, 16);
    // Unlike a refused update, this case leaves the window open.
    QVERIFY(window.isVisible());
    comprovarIntacte();
}

// The maker signs with the openssl command line (see the README); the program
// accepts that signature and refuses it for changed content.
void TestUpdate::signatureFromTheCommandLine() {
    const QString key = m_folder->file("clau.pem");
    const QString zipFile = m_folder->file("update.zip");
    const QString sig = m_folder->file("update.sig");
    auto openssl = [](const QStringList& arguments, QByteArray* out = nullptr) {
        QProcess p;
        p.start("openssl", arguments);
        const bool ok = p.waitForFinished(60000) && p.exitCode() == 0;
        if (out)
            *out = p.readAllStandardOutput();
        return ok;
    };
    QVERIFY(openssl({"genpkey", "-algorithm", "ed25519", "-out", key}));
    QByteArray publicDer;
    // The public key in DER, read from the command's standard output.
    QVERIFY(openssl({"pkey", "-in", key, "-pubout", "-outform", "DER"}, &publicDer));
    const QByteArray archive = zip({{"vesk", programa("new program")}}, Password);
    m_folder->write("update.zip", archive);
    // -rawin signs the whole archive file directly, as Ed25519 does with no separate digest.
    QVERIFY(openssl({"pkeyutl", "-sign", "-rawin", "-inkey", key, "-in", zipFile, "-out", sig}));
    // Archive followed by signature: the same layout as Clau::signar.
    const QByteArray signat = archive + llegir(sig);

    QByteArray verified;
    QString reason;
    // On success, verified receives the archive without its signature.
    QVERIFY2(FirmaActualitzacio::verificar(signat, publicDer, &verified, &reason),
             qPrintable(reason));
    QCOMPARE(verified, archive);
    QByteArray changed = signat;
    // Flips a bit inside the archive part, so the signature no longer matches.
    changed[10] = char(changed[10] ^ 1);
    QVERIFY(!FirmaActualitzacio::verificar(changed, publicDer, &verified, &reason));
    // An unreadable key is refused with its own reason.
    QVERIFY(!FirmaActualitzacio::verificar(signat, QByteArray("not a key"), &verified, &reason));
    QCOMPARE(reason, QString("La clau pública de les actualitzacions no és vàlida."));
}

int main(int argc, char** argv) {
    // A run started by executarComElPrograma behaves as the program instead of running the tests.
    if (qEnvironmentVariableIsSet(kComElPrograma))
        return actualitzarComElPrograma(argc, argv);
    // A full QApplication, since the tests show and click widgets.
    QApplication app(argc, argv);
    TestUpdate test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_update.moc"
