/*
 * Tests the FTP client cFTP against a local FTP server that serves a temporary folder. init
 * prepares each test: it writes five files of known sizes under upd with a repeating byte pattern,
 * allows unencrypted connections, sets Idioma to "cat" and starts the server with the user "vesk".
 * The tests keep the order the client needs: OpenConnection, then SetFTPDirectory, then
 * GetFTPFileSize or FTPDownloadFile. They watch the FileTransferProgress and EstatFTP signals and
 * the motiu() text, and check that a failure or a stop through aturar leaves no local file.
 */
#include "../../services/ConfigInstallacioTest.h"
#include "../../services/FtpServerProcess.h"
#include "TestProgramFolder.h"

#include "shell/update/cFTP.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Progress = QList<QPair<qint64, qint64>>;

// Test functions for cFTP. QtTest runs init before each slot, so every slot gets a fresh server, a
// fresh program folder and fresh files.
class TestFtp : public QObject {
    Q_OBJECT
private slots:
    void init();
    void sizeAnswers();
    void downloadReportsBlocks_data();
    void downloadReportsBlocks();
    void largeDownloadReportsSteps();
    void statusTexts_data();
    void statusTexts();
    void failedDownloadLeavesNoFile_data();
    void failedDownloadLeavesNoFile();
    void refusedConnections_data();
    void refusedConnections();
    void stopEndsTheExchange_data();
    void stopEndsTheExchange();
    void plainServerRefusedUnlessAllowed();
    void encryptedServer();

private:
    // Returns size bytes of a pattern in which byte i is (i*7+3)%256, so byte 0 is 3, byte 1 is 10
    // and byte 37 is 6. Neighbouring bytes always differ, so a download that drops or shifts a
    // block fails the comparison.
    static QByteArray content(int size);
    // The program folder that receives the downloads. It is replaced in each init.
    std::unique_ptr<TestProgramFolder> m_folder;
    // The server's root. It lives as long as the test object, and init rewrites its files each
    // time.
    QTemporaryDir m_root;
    std::unique_ptr<FtpServerProcess> m_server;
};

QByteArray TestFtp::content(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + 3) % 256);
    return bytes;
}

void TestFtp::init() {
    // The server is stopped before the folder is replaced, so that no exchange from the last test
    // is still running when the environment changes.
    m_server.reset();
    m_folder.reset(); // restores the environment before the next folder sets it
    m_folder = std::make_unique<TestProgramFolder>();
    // The test server is not encrypted; plainServerRefusedUnlessAllowed shows that with this value
    // at 0 the connection is refused.
    escriureValor("FTP", "PermetSenseXifrar", "1");
    // The expected motiu texts below are in Catalan, and statusTexts shows that "cat" selects
    // them.
    Idioma = "cat";
    QDir(m_root.path()).mkpath("upd");
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(m_root.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // 1000 bytes is not a whole number of 255-byte blocks, while 510 is exactly two of them.
    write("upd/f1000.bin", content(1000));
    write("upd/f510.bin", content(510));
    // The empty file must be refused as empty, gran.bin is big enough to test stepped progress,
    // and massa.bin (1,100,000 bytes) is over the 1 MB (1,048,576 bytes) limit set in
    // failedDownloadLeavesNoFile.
    write("upd/empty.bin", QByteArray());
    write("upd/gran.bin", content(300000));
    write("upd/massa.bin", content(1100000));
    m_server = std::make_unique<FtpServerProcess>(m_root.path(), "vesk", "secret-1");
    QVERIFY2(m_server->started(), qPrintable(m_server->error()));
}

void TestFtp::sizeAnswers() {
    cFTP ftp;
    // GetFTPFileSize answers -2 before any connection, -1 for a file the server lacks, and the
    // size otherwise.
    QCOMPARE(ftp.GetFTPFileSize("f1000.bin"), qint64(-2)); // not connected
    // On failure the libcurl code is printed, because motiu alone may not show why the connection
    // failed.
    QVERIFY2(ftp.OpenConnection(m_server->address(), "vesk", "secret-1"),
             qPrintable(QString::number(ftp.lastCurlCode())));
    // A failed directory change fills motiu, and the following successful one empties it again.
    QVERIFY(!ftp.SetFTPDirectory("nowhere"));
    QCOMPARE(ftp.motiu(), QString("No es pot obrir la carpeta nowhere del servidor de les "
                                  "actualitzacions: el servidor no el té o no hi dona accés."));
    QVERIFY(ftp.SetFTPDirectory("upd"));
    QVERIFY(ftp.motiu().isEmpty());
    QCOMPARE(ftp.GetFTPFileSize("f1000.bin"), qint64(1000));
    QCOMPARE(ftp.GetFTPFileSize("missing.bin"), qint64(-1));
    QCOMPARE(ftp.GetFTPFileSize("gran.bin"), qint64(300000));
}

// Each row gives the progress pairs (bytes so far, total) expected during a download.
void TestFtp::downloadReportsBlocks_data() {
    QTest::addColumn<QString>("remote");
    QTest::addColumn<int>("size");
    QTest::addColumn<Progress>("expected");
    QTest::newRow("1000 bytes: three blocks and 235")
        << "f1000.bin" << 1000 << Progress{{255, 1000}, {510, 1000}, {765, 1000}, {1000, 1000}};
    QTest::newRow("a whole number of blocks")
        << "f510.bin" << 510 << Progress{{255, 510}, {510, 510}, {510, 510}};
}

void TestFtp::downloadReportsBlocks() {
    QFETCH(QString, remote);
    QFETCH(int, size);
    QFETCH(Progress, expected);
    cFTP ftp;
    Progress progress;
    connect(&ftp, &cFTP::FileTransferProgress, [&](qint64 current, qint64 total) {
        progress.append({current, total});
    });
    QVERIFY2(ftp.OpenConnection(m_server->address(), "vesk", "secret-1"),
             qPrintable(QString::number(ftp.lastCurlCode())));
    QVERIFY(ftp.SetFTPDirectory("upd"));
    // The spaces around both names test that FTPDownloadFile trims them; it receives these
    // variables and the trimmed names are read back from them.
    QString local = "  " + m_folder->file("baixat.bin") + " ";
    QString remot = " " + remote;
    QVERIFY(ftp.FTPDownloadFile(local, remot));
    // Both names come back trimmed.
    QCOMPARE(local, m_folder->file("baixat.bin"));
    QCOMPARE(remot, remote);
    // The comparison is exact, so any extra, missing or reordered report fails.
    QCOMPARE(progress, expected);
    QFile f(local);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The local file must hold the same pattern byte for byte.
    QCOMPARE(f.readAll(), content(size));
    // A success closes the connection.
    QCOMPARE(ftp.GetFTPFileSize(remote), qint64(-2));
}

// A larger file is told in steps, far fewer than its blocks: each report
// repaints the update window.
void TestFtp::largeDownloadReportsSteps() {
    cFTP ftp;
    Progress progress;
    connect(&ftp, &cFTP::FileTransferProgress, [&](qint64 current, qint64 total) {
        progress.append({current, total});
    });
    QVERIFY(ftp.OpenConnection(m_server->address(), "vesk", "secret-1"));
    QVERIFY(ftp.SetFTPDirectory("upd"));
    QString local = m_folder->file("gran.bin");
    QString remot = "gran.bin";
    QVERIFY(ftp.FTPDownloadFile(local, remot));
    QCOMPARE(progress.last(), qMakePair(qint64(300000), qint64(300000)));
    // 300000/255 is 1176 whole blocks; the report count must stay below 1176/4 = 294.
    QVERIFY(progress.size() < 300000 / cFTP::BlockSize / 4);
    for (qsizetype i = 0; i + 1 < progress.size(); ++i) {
        QVERIFY(progress[i].first < progress[i + 1].first);
        QCOMPARE(progress[i].second, qint64(300000));
    }
    QFile f(local);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content(300000));
}

// The status texts come in this order: connecting, preparing, checking the size, starting the
// download, closing. The closing text is there because a successful download closes the
// connection.
void TestFtp::statusTexts_data() {
    QTest::addColumn<QString>("idioma");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("cat") << "cat"
                         << QStringList{" Connectant al servidor ...",
                                        " Preparant la descàrrega ...", " Comprovant mida ...",
                                        " Iniciant la descàrrega ...", " Tancant connexió ..."};
    QTest::newRow("esp") << "esp"
                         << QStringList{" Conectando al servidor ...",
                                        " Preparando la descarga ...", " Comprobando tamaño ...",
                                        " Iniciando la descarga ...", " Cerrando conexión ..."};
    // With an empty Idioma, EstatFTP emits nothing at all.
    QTest::newRow("other language: silent") << "" << QStringList{};
}

void TestFtp::statusTexts() {
    QFETCH(QString, idioma);
    QFETCH(QStringList, expected);
    // Idioma is set before the cFTP object is built and before any text is emitted.
    Idioma = idioma;
    cFTP ftp;
    QStringList texts;
    connect(&ftp, &cFTP::EstatFTP, [&](const QString& text) { texts << text; });
    QVERIFY2(ftp.OpenConnection(m_server->address(), "vesk", "secret-1"),
             qPrintable(QString::number(ftp.lastCurlCode())));
    QVERIFY(ftp.SetFTPDirectory("upd"));
    QString local = m_folder->file("x.bin");
    QString remot = "f1000.bin";
    QVERIFY(ftp.FTPDownloadFile(local, remot));
    QCOMPARE(texts, expected);
}

// Each row pairs a remote name that must fail with its exact motiu.
void TestFtp::failedDownloadLeavesNoFile_data() {
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("motiu");
    QTest::newRow("missing file") << "missing.bin"
                                  << "El servidor de les actualitzacions no té el fitxer "
                                     "missing.bin.";
    QTest::newRow("empty file") << "empty.bin"
                                << "El fitxer empty.bin del servidor de les actualitzacions és "
                                   "buit.";
    // Three spaces trim to an empty name, which is refused with its own text.
    QTest::newRow("blank name") << "   "
                                << "No s'ha dit quin fitxer cal baixar ni on.";
    QTest::newRow("larger than the update limit")
        << "massa.bin"
        << "L'actualització és més gran que la mida màxima acceptada: fa 1.100.000 bytes "
           "(1,05 MB) i el màxim és 1 MB (1.048.576 bytes).";
}

void TestFtp::failedDownloadLeavesNoFile() {
    QFETCH(QString, remote);
    QFETCH(QString, motiu);
    // Every row runs under the 1 MB limit, but only massa.bin is larger than it.
    escriureValor("ACTUALITZACIO", "MidaMaxima", "1");
    cFTP ftp;
    QSignalSpy progress(&ftp, &cFTP::FileTransferProgress);
    QVERIFY2(ftp.OpenConnection(m_server->address(), "vesk", "secret-1"),
             qPrintable(QString::number(ftp.lastCurlCode())));
    QVERIFY(ftp.SetFTPDirectory("upd"));
    QString local = m_folder->file("res.bin");
    QVERIFY(!ftp.FTPDownloadFile(local, remote));
    QCOMPARE(ftp.motiu(), motiu);
    // massaGran() must be true only for the row whose file is over the limit.
    QCOMPARE(ftp.massaGran(),
             QTest::currentDataTag() == QLatin1String("larger than the update limit"));
    QVERIFY(!QFile::exists(local));
    // No progress report at all: every row is refused before a byte arrives.
    QCOMPARE(progress.count(), 0);
    // The pattern res.bin* with hidden files included also catches any partial or temporary file
    // left next to the target.
    QVERIFY(QDir(m_folder->path()).entryList({"res.bin*"}, QDir::Files | QDir::Hidden).isEmpty());
}

void TestFtp::refusedConnections_data() {
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("motiu");
    // Both rows share this opening; only the cause after the colon differs.
    const QString noConnecta = "No s'ha pogut connectar amb el servidor de les actualitzacions: ";
    QTest::newRow("wrong password")
        << true << "wrong" << noConnecta + "el servidor no accepta l'usuari o la contrasenya.";
    QTest::newRow("server down") << false << "secret-1"
                                 << noConnecta + "el servidor no accepta la connexió.";
}

void TestFtp::refusedConnections() {
    QFETCH(bool, serverUp);
    QFETCH(QString, password);
    QFETCH(QString, motiu);
    // When the server is meant to be down, the address uses a portLliure() port instead of the
    // running server.
    const QString address =
        serverUp ? m_server->address() : QStringLiteral("127.0.0.1:%1").arg(portLliure());
    cFTP ftp;
    QVERIFY(!ftp.OpenConnection(address, "vesk", password));
    QCOMPARE(ftp.motiu(), motiu);
    // After a refused connection, later calls fail too: the directory change fails and the size
    // answers -2 as when not connected.
    QVERIFY(!ftp.SetFTPDirectory("upd"));
    QCOMPARE(ftp.GetFTPFileSize("f1000.bin"), qint64(-2));
}

void TestFtp::stopEndsTheExchange_data() {
    QTest::addColumn<QString>("step");
    // The three points at which aturar is called: before OpenConnection, while OpenConnection
    // waits for the greeting, and during a download.
    QTest::newRow("before connecting") << "before";
    QTest::newRow("waiting for the server's greeting") << "greeting";
    QTest::newRow("in the middle of a slow download") << "download";
}

// A stop ends the exchange that waits for the server within a second, at any
// step, leaves no file, and refuses every later operation at once.
void TestFtp::stopEndsTheExchange() {
    QFETCH(QString, step);
    // A separate server, built with extra arguments beyond those in init, for the slow-download
    // step.
    FtpServerProcess slow(m_root.path(), "vesk", "secret-1", QString(), -1, 20);
    QVERIFY2(slow.started(), qPrintable(slow.error()));
    // Takes connections and never says a word.
    LoopbackListener silent;
    QVERIFY(silent.ok());
    cFTP ftp;
    QElapsedTimer sinceStop;
    // The timer starts right before aturar, so afterStop measures how long the client took to give
    // up after the stop.
    const auto stop = [&] {
        sinceStop.start();
        ftp.aturar();
    };
    QString local = m_folder->file("res.bin");
    QString remot = "f1000.bin";
    bool ok = false;
    // A stop made before connecting must already make OpenConnection fail.
    if (step == "before") {
        stop();
        ok = ftp.OpenConnection(slow.address(), "vesk", "secret-1");
    } else if (step == "greeting") {
        QTimer::singleShot(300, &ftp, stop);
        ok = ftp.OpenConnection(QStringLiteral("127.0.0.1:%1").arg(silent.port()), "vesk",
                                "secret-1");
    } else {
        QVERIFY(ftp.OpenConnection(slow.address(), "vesk", "secret-1"));
        QVERIFY(ftp.SetFTPDirectory("upd"));
        // Stopped once the first bytes show, long before a block is whole.
        connect(&ftp, &cFTP::FileTransferProgress, &ftp, [&](qint64 current) {
            // The isValid guard makes the stop happen only once. It happens at the first report
            // between 0 and one block, that is, from inside the download's own signal.
            if (!sinceStop.isValid() && current > 0 && current < cFTP::BlockSize)
                stop();
        });
        ok = ftp.FTPDownloadFile(local, remot);
    }
    const qint64 afterStop = sinceStop.elapsed();
    qInfo("ended %lld ms after the stop", afterStop);
    // The stop must really have happened; otherwise elapsed() would come from a timer that never
    // started.
    QVERIFY(sinceStop.isValid());
    QVERIFY(!ok);
    QVERIFY(ftp.aturada());
    const QString aturada = "S'ha aturat la connexió amb el servidor de les actualitzacions.";
    QCOMPARE(ftp.motiu(), aturada);
    // Whatever the step, the waiting call returns less than 1000 ms after the stop.
    QVERIFY2(afterStop < 1000, qPrintable(QStringLiteral("%1 ms").arg(afterStop)));
    // No res.bin file or leftover of it, hidden ones included.
    QVERIFY(QDir(m_folder->path()).entryList({"res.bin*"}, QDir::Files | QDir::Hidden).isEmpty());

    // After a stop the object stays stopped: a new open and a download both fail with the same
    // motiu, at once and without waiting on the network.
    QElapsedTimer again;
    again.start();
    QVERIFY(!ftp.OpenConnection(slow.address(), "vesk", "secret-1"));
    QCOMPARE(ftp.motiu(), aturada);
    QVERIFY(!ftp.FTPDownloadFile(local, remot));
    QVERIFY(again.elapsed() < 1000);
}

void TestFtp::plainServerRefusedUnlessAllowed() {
    // With unencrypted connections not allowed, the plain server from init must be refused.
    escriureValor("FTP", "PermetSenseXifrar", "0");
    cFTP ftp;
    QVERIFY(!ftp.OpenConnection(m_server->address(), "vesk", "secret-1"));
}

namespace {

// A self-signed certificate for 127.0.0.1: returns the certificate file and
// writes the key followed by the certificate into *serverPem.
QString certificat(const TestProgramFolder& folder, const QString& name, QString* serverPem) {
    const QString key = folder.file(name + "-key.pem");
    const QString cert = folder.file(name + "-cert.pem");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                              "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                              "-keyout", key, "-out", cert});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return {};
    QFile keyFile(key);
    QFile certFile(cert);
    // Opening the key in Append mode puts the certificate after the key in the same file, giving
    // the server one PEM with both.
    if (!keyFile.open(QIODevice::Append) || !certFile.open(QIODevice::ReadOnly))
        return {};
    keyFile.write(certFile.readAll());
    *serverPem = key;
    return cert;
}

} // namespace

// Checks that the control channel works over TLS when the configured certificate signs the server,
// and that the connection is refused when it does not.
void TestFtp::encryptedServer() {
    escriureValor("FTP", "PermetSenseXifrar", "0");
    QString pem;
    QString unused;
    const QString cert = certificat(*m_folder, "server", &pem);
    // A second self-signed certificate that has nothing to do with the server's key; its combined
    // PEM is not needed.
    const QString otherCert = certificat(*m_folder, "other", &unused);
    QVERIFY(!cert.isEmpty() && !otherCert.isEmpty());
    // The fourth argument hands the server the combined key-and-certificate PEM, which makes this
    // server encrypted.
    FtpServerProcess tls(m_root.path(), "vesk", "secret-1", pem);
    QVERIFY2(tls.started(), qPrintable(tls.error()));

    // The server's own self-signed certificate is configured as the authority, so its chain
    // verifies.
    escriureValor("FTP", "Certificats", cert);
    cFTP ftp;
    QVERIFY2(ftp.OpenConnection(tls.address(), "vesk", "secret-1"),
             qPrintable(QString::number(ftp.lastCurlCode())));
    QVERIFY(ftp.SetFTPDirectory("upd"));
    // The test server's encrypted data channel does not work with libcurl, so
    // only the encrypted control channel is checked here.
    QCOMPARE(ftp.GetFTPFileSize("f1000.bin"), qint64(1000));

    // A server whose certificate the configured authority did not sign.
    escriureValor("FTP", "Certificats", otherCert);
    cFTP other;
    // The same server, checked against a certificate that did not sign it, must be refused.
    QVERIFY(!other.OpenConnection(tls.address(), "vesk", "secret-1"));
}

// A test main without a GUI application; cFTP here needs only an event loop.
QTEST_GUILESS_MAIN(TestFtp)
#include "tst_ftp.moc"
