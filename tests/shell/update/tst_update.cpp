#include "../../services/ConfigInstallacioTest.h"
#include "../../services/FtpServerProcess.h"
#include "TestProgramFolder.h"

#include "common/Internet.h"
#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "shell/online/AbrirCamino.h"
#include "shell/update/FirmaActualitzacio.h"
#include "shell/update/frmActualizar.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace {

struct Entrada {
    QString path;
    QByteArray data;
    QString link = {}; // a symbolic link to this target when not empty
};

// A program file for this machine: this test's own ELF header, then text.
QByteArray programa(const QByteArray& text) {
    QFile self(QStringLiteral("/proc/self/exe"));
    if (!self.open(QIODevice::ReadOnly))
        return {};
    return self.read(64) + text;
}

la_ssize_t escriure(archive*, void* out, const void* buffer, size_t size) {
    static_cast<QByteArray*>(out)->append(static_cast<const char*>(buffer), qsizetype(size));
    return la_ssize_t(size);
}

// A zip of the entries, enciphered with the password.
QByteArray zip(const QList<Entrada>& entrades, const QByteArray& password) {
    QByteArray out;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_options(a, "zip:encryption=aes256");
    archive_write_set_passphrase(a, password.constData());
    archive_write_open(a, &out, nullptr, escriure, nullptr);
    for (const Entrada& e : entrades) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.toUtf8().constData());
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

class Clau {
public:
    Clau() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}
    ~Clau() { EVP_PKEY_free(m_key); }
    QByteArray publica() const {
        unsigned char* der = nullptr;
        const int len = i2d_PUBKEY(m_key, &der);
        QByteArray bytes(reinterpret_cast<char*>(der), len);
        OPENSSL_free(der);
        return bytes;
    }
    QByteArray signar(const QByteArray& data) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        size_t len = 64;
        QByteArray sig(64, '\0');
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key);
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(data.constData()),
                       size_t(data.size()));
        EVP_MD_CTX_free(ctx);
        return data + sig;
    }

private:
    EVP_PKEY* m_key;
};

const QByteArray Password = "Brisk7.2-test";

QByteArray llegir(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestUpdate : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void progressText_data();
    void progressText();
    void updateThroughFallbackServer();
    void refusedArchive_data();
    void refusedArchive();
    void noInternetKeepsWindowOpen();
    void signatureFromTheCommandLine();

private:
    void publicar(const QByteArray& signat);
    void comprovarIntacte();
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<FtpServerProcess> m_server;
    Clau m_clau;
};

void TestUpdate::init() {
    m_server.reset();
    m_folder.reset();
    m_folder = std::make_unique<TestProgramFolder>();
    m_root = std::make_unique<QTemporaryDir>();
    QDir(m_root->path()).mkpath("actualitzacions");
    m_server = std::make_unique<FtpServerProcess>(m_root->path(), "vesk", "ftp-secret");
    QVERIFY2(m_server->started(), qPrintable(m_server->error()));

    FitxerINI = m_folder->file("vesk.ini");
    m_folder->write("vesk", "old program");
    m_folder->write("vesk.mdb", "the user's data");
    m_folder->write("rpt/a.rpt", "old template");
    m_folder->write("a.txt", "old a");
    // The primary endpoint is down: the update goes through the fallback.
    escriureValorXifrat(
        "FTP", "Ruta",
        QStringLiteral("127.0.0.1:%1;%2").arg(portLliure()).arg(m_server->address()));
    escriureValorXifrat("FTP", "Usuario", "vesk;vesk");
    escriureValorXifrat("FTP", "Password", "ftp-secret;ftp-secret");
    escriureValor("FTP", "PermetSenseXifrar", "1");
    escriureValorXifrat("ACTUALITZACIO", "Contrasenya", Password);
    escriureValor("ACTUALITZACIO", "ClauPublica", QString::fromLatin1(m_clau.publica().toBase64()));
    ScopedScriptedMessages quiet;
    QVERIFY(AbrirCamino());
    EscribirINI(FitxerINI, "INTERNET", "Comprovacio",
                QStringLiteral("http://%1").arg(m_server->address()));
}

void TestUpdate::cleanup() {
    m_server.reset();
    m_folder.reset();
}

void TestUpdate::publicar(const QByteArray& signat) {
    QFile f(m_root->filePath("actualitzacions/actVesk.exe"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(signat);
}

void TestUpdate::comprovarIntacte() {
    QCOMPARE(llegir(m_folder->file("vesk")), QByteArray("old program"));
    QCOMPARE(llegir(m_folder->file("vesk.mdb")), QByteArray("the user's data"));
    QCOMPARE(llegir(m_folder->file("rpt/a.rpt")), QByteArray("old template"));
    QCOMPARE(llegir(m_folder->file("a.txt")), QByteArray("old a"));
    QVERIFY(!QFile::exists(m_folder->file("Backup")));
    QVERIFY(!QFile::exists(m_folder->file("actVesk.exe")));
    QVERIFY(!QFile::exists(m_folder->file("x")));
    // The folder above is shared (a temporary folder): only this archive's
    // entry must not be there.
    QVERIFY(llegir(m_folder->file("../x")) != QByteArray("outside"));
    QVERIFY(QDir(m_folder->path())
                .entryList({".actualitzacio-*", ".apartats-*"}, QDir::AllEntries | QDir::Hidden)
                .isEmpty());
}

void TestUpdate::progressText_data() {
    QTest::addColumn<qint64>("current");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("text");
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

void TestUpdate::updateThroughFallbackServer() {
    QByteArray big(3000, 'n');
    publicar(m_clau.signar(zip({{"vesk", programa("new program " + big)},
                                {"rpt/a.rpt", "new template"},
                                {"rpt/b.rpt", "added template"}},
                               Password)));
    ScopedScriptedMessages messages;
    frmActualizar window([] { return HayConexionInternet(); });
    bool terminated = false;
    window.setTerminar([&] { terminated = true; });
    auto* panel = window.findChild<QLineEdit*>("txtPanel");
    auto* boton = window.findChild<QPushButton*>("cmdIniciar");
    QStringList texts;
    bool enabledWhileRunning = false;
    connect(panel, &QLineEdit::textChanged, [&](const QString& t) {
        texts << t;
        enabledWhileRunning = enabledWhileRunning || boton->isEnabled();
    });
    window.show();
    QTest::mouseClick(boton, Qt::LeftButton);

    QVERIFY2(terminated, qPrintable(messages->messageTexts().join(" | ")));
    QCOMPARE(messages->lastMessage().text,
             QString("Actualització finalitzada correctament ...\nÉs necessari tornar a executar "
                     "l'aplicació ..."));
    QCOMPARE(messages->lastMessage().style, 64);
    QCOMPARE(messages->lastMessage().title, QString("Info"));
    QCOMPARE(texts.first(), QString(" Connectant al servidor ..."));
    const int size = int(QFileInfo(m_root->filePath("actualitzacions/actVesk.exe")).size());
    QVERIFY(texts.contains(frmActualizar::textoProgreso(255, size)));
    QVERIFY(texts.contains(frmActualizar::textoProgreso(size, size)));
    QCOMPARE(texts.last(), QString(" Actualització finalitzada correctament ... "));
    QVERIFY(!enabledWhileRunning);

    QCOMPARE(llegir(m_folder->file("vesk")), programa("new program " + big));
    QVERIFY(QFileInfo(m_folder->file("vesk")).isExecutable());
    QCOMPARE(llegir(m_folder->file("Backup")), QByteArray("old program"));
    QCOMPARE(llegir(m_folder->file("rpt/a.rpt")), QByteArray("new template"));
    QCOMPARE(llegir(m_folder->file("rpt/b.rpt")), QByteArray("added template"));
    QCOMPARE(llegir(m_folder->file("vesk.mdb")), QByteArray("the user's data"));
    QVERIFY(!QFile::exists(m_folder->file("actVesk.exe")));
    QVERIFY(QDir(m_folder->path())
                .entryList({".actualitzacio-*", ".apartats-*"}, QDir::AllEntries | QDir::Hidden)
                .isEmpty());
}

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
    QTest::newRow("wrong archive password") << 8 << "";
    QTest::newRow("a file where the program folder has a folder: all put back")
        << 9 << "No s'ha pogut instal·lar l'actualització; es manté el programa anterior.";
}

void TestUpdate::refusedArchive() {
    QFETCH(int, kind);
    QFETCH(QString, reason);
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
        entries.prepend({"VESK.INI", "[x]"});
        break;
    case 6:
        entries.prepend({"rpt/l", {}, "../../x"});
        break;
    case 7:
        entries = {{"rpt/a.rpt", "new template"}};
        break;
    case 8:
        password = "another password";
        break;
    case 9:
        entries = {{"a.txt", "new a"}, {"rpt/a.rpt/x", "file"}, {"vesk", programa("new")}};
        break;
    default:
        break;
    }
    QByteArray signat = m_clau.signar(zip(entries, password));
    if (kind == 0)
        signat[signat.size() / 2] = char(signat[signat.size() / 2] ^ 0x40);
    if (kind == 1)
        signat = Clau().signar(zip(entries, password));
    if (kind == 2)
        signat = zip(entries, password);
    publicar(signat);

    ScopedScriptedMessages messages;
    frmActualizar window([] { return HayConexionInternet(); });
    bool terminated = false;
    window.setTerminar([&] { terminated = true; });
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>("cmdIniciar"), Qt::LeftButton);

    QVERIFY(!terminated);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.findChild<QLineEdit*>("txtPanel")->text(), QString(" ERROR! "));
    const QString box = messages->lastMessage().text;
    QVERIFY2(box.startsWith("Hi ha hagut errors en el procés ...\n"), qPrintable(box));
    QVERIFY(box.endsWith("\nTorni a executar l'actualització ..."));
    if (!reason.isEmpty())
        QVERIFY2(box.contains("\n" + reason + "\n"), qPrintable(box));
    QCOMPARE(messages->lastMessage().style, 16);
    QCOMPARE(messages->lastMessage().title, QString("Info"));
    comprovarIntacte();
}

void TestUpdate::noInternetKeepsWindowOpen() {
    publicar(m_clau.signar(zip({{"vesk", programa("new program")}}, Password)));
    EscribirINI(FitxerINI, "INTERNET", "Comprovacio",
                QStringLiteral("http://127.0.0.1:%1").arg(portLliure()));
    ScopedScriptedMessages messages;
    frmActualizar window([] { return HayConexionInternet(); });
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>("cmdIniciar"), Qt::LeftButton);
    QCOMPARE(messages->lastMessage().text,
             QString("Atenció, per poder actualitzar és necessari tenir connexió a Internet ..."));
    QCOMPARE(messages->lastMessage().style, 16);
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
    QVERIFY(openssl({"pkey", "-in", key, "-pubout", "-outform", "DER"}, &publicDer));
    const QByteArray archive = zip({{"vesk", programa("new program")}}, Password);
    m_folder->write("update.zip", archive);
    QVERIFY(openssl({"pkeyutl", "-sign", "-rawin", "-inkey", key, "-in", zipFile, "-out", sig}));
    const QByteArray signat = archive + llegir(sig);

    QByteArray verified;
    QString reason;
    QVERIFY2(FirmaActualitzacio::verificar(signat, publicDer, &verified, &reason),
             qPrintable(reason));
    QCOMPARE(verified, archive);
    QByteArray changed = signat;
    changed[10] = char(changed[10] ^ 1);
    QVERIFY(!FirmaActualitzacio::verificar(changed, publicDer, &verified, &reason));
    QVERIFY(!FirmaActualitzacio::verificar(signat, QByteArray("not a key"), &verified, &reason));
    QCOMPARE(reason, QString("La clau pública de les actualitzacions no és vàlida."));
}

QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
