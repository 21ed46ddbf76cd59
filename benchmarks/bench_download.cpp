// The update's download against the `curl` command fetching the same file
// from the same loopback FTP server (the test server, ftp_server.py), in
// interleaved rounds. Ours is the download as the update window makes it:
// connect, change to the update folder, learn the size, fetch the file into
// a folder of the disk, with the progress shown by a shown update window.
// curl pays for its own start; ours for nothing of the program's start.
//
//   bench_download [megabytes, default 30] [rounds, default 7]
#include "../tests/services/ConfigInstallacioTest.h"
#include "../tests/services/FtpServerProcess.h"

#include "BenchRounds.h"
#include "TestProgramFolder.h"
#include "shell/update/cFTP.h"
#include "shell/update/frmActualizar.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString kUser = QStringLiteral("vesk");
const QString kPassword = QStringLiteral("bench-secret");
const QString kFolder = QStringLiteral("actualitzacions");
const QString kArchive = QStringLiteral("actVesk.exe");

// Bytes that do not compress, as an archive's are.
bool writeArchive(const QString& path, qint64 bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, '\0');
    for (qint64 done = 0; done < bytes; done += block.size()) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()),
                                              block.size() / 4);
        const qint64 part = qMin<qint64>(block.size(), bytes - done);
        if (file.write(block.constData(), part) != part)
            return false;
    }
    return true;
}

// One download as the update window makes it; the milliseconds, or -1 when
// it failed.
double oursOnce(const FtpServerProcess& server, frmActualizar& window, const QString& target,
                qint64 size) {
    QFile::remove(target);
    bool ok = false;
    const double ms = BenchRounds::timeMs([&] {
        cFTP ftp;
        QObject::connect(&ftp, &cFTP::FileTransferProgress, &window,
                         &frmActualizar::mFTP_FileTransferProgress);
        QObject::connect(&ftp, &cFTP::EstatFTP, &window, &frmActualizar::mFTP_EstatFTP);
        QString local = target;
        QString remote = kArchive;
        ok = ftp.OpenConnection(server.address(), kUser, kPassword) &&
             ftp.SetFTPDirectory(kFolder) && ftp.FTPDownloadFile(local, remote);
    });
    if (!ok)
        std::fprintf(stderr, "ours: %s\n", qPrintable(QStringLiteral("download failed")));
    return ok && QFileInfo(target).size() == size ? ms : -1;
}

// The same file with the curl command.
double curlOnce(const FtpServerProcess& server, const QString& target, qint64 size) {
    QFile::remove(target);
    QProcess curl;
    const QString url = QStringLiteral("ftp://%1:%2@%3/%4/%5")
                            .arg(kUser, kPassword, server.address(), kFolder, kArchive);
    const double ms = BenchRounds::timeMs([&] {
        curl.start(QStringLiteral("curl"),
                   {QStringLiteral("-sS"), QStringLiteral("-o"), target, url});
        curl.waitForFinished(-1);
    });
    const bool ok = curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0;
    if (!ok)
        std::fprintf(stderr, "curl: %s\n", curl.readAllStandardError().constData());
    return ok && QFileInfo(target).size() == size ? ms : -1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 megabytes = args.size() > 1 ? args.at(1).toLongLong() : 30;
    const int rounds = args.size() > 2 ? args.at(2).toInt() : 7;
    const qint64 size = megabytes * 1024 * 1024;

    TestProgramFolder folder;
    escriureValor(QStringLiteral("FTP"), QStringLiteral("PermetSenseXifrar"), QStringLiteral("1"));
    escriureValor(QStringLiteral("ACTUALITZACIO"), QStringLiteral("MidaMaxima"),
                  QString::number(megabytes + 1));
    Idioma = QStringLiteral("cat");

    QTemporaryDir root;
    QTemporaryDir out;
    if (!QDir(root.path()).mkpath(kFolder) ||
        !writeArchive(QDir(root.path()).filePath(kFolder + QLatin1Char('/') + kArchive), size)) {
        std::fprintf(stderr, "cannot write the archive\n");
        return 1;
    }
    const FtpServerProcess server(root.path(), kUser, kPassword);
    if (!server.started()) {
        std::fprintf(stderr, "the FTP server did not start: %s\n", qPrintable(server.error()));
        return 1;
    }
    frmActualizar window([] { return true; });
    window.show();
    QApplication::processEvents();

    const QString ourFile = QDir(out.path()).filePath(QStringLiteral("ours.exe"));
    const QString curlFile = QDir(out.path()).filePath(QStringLiteral("curl.exe"));
    std::vector<double> ours;
    std::vector<double> curl;
    for (int round = 0; round < rounds; ++round) {
        // Each side goes first in every other round.
        double o = 0;
        double c = 0;
        if (round % 2 == 0) {
            o = oursOnce(server, window, ourFile, size);
            c = curlOnce(server, curlFile, size);
        } else {
            c = curlOnce(server, curlFile, size);
            o = oursOnce(server, window, ourFile, size);
        }
        if (o < 0 || c < 0)
            return 1;
        ours.push_back(o);
        curl.push_back(c);
    }

    std::printf("download of %lld MB from the loopback FTP server\n", megabytes);
    BenchRounds::print("ours (update window)", ours, " ms");
    BenchRounds::print("curl command", curl, " ms");
    std::vector<double> speed;
    for (double ms : ours)
        speed.push_back(megabytes / (ms / 1000));
    BenchRounds::print("ours", speed, " MB/s");
    BenchRounds::printRatio("ours / curl", ours, curl);
    return 0;
}
