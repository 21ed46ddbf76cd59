// Sign plus merge per project: the two sheets of an individual certificate
// joined into one file and signed (stamp on every page, visible field,
// verification), as the signed batch does it (the key unlocked once for the
// batch; also shown unlocked at every project), against the command-line
// tools doing the bare work on the same files: `qpdf --empty --pages` to
// merge and `pdfsig -add-signature` to sign (each run unlocks the key). Two
// ratios: in process (the tools' time less what their bare start costs, as
// `qpdf --version` and `pdfsig -v` take it) and with each side paying its own
// start (ours run as a fresh process that opens the certificate store and
// signs one project). Then the size of the signed file against the same two
// sheets merged unsigned (the bar: 1.2 times that plus 20 KB).
#include "../tests/reports/StoredProjects.h"
#include "../tests/reports/pdf/SigningFixture.h"

#include "BenchRounds.h"
#include "common/ProgramFolder.h"
#include "common/SystemRoutines.h"
#include "database/Connection.h"
#include "reports/ReportWindow.h"
#include "reports/pdf/CertificateStore.h"
#include "reports/pdf/Firma.h"
#include "reports/pdf/PdfMerger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace PdfTestTools;

namespace {

constexpr int kProjects = 20;

bool copySheets(const QString& from, const QString& folder, int n, QStringList* sheets) {
    sheets->clear();
    for (int sheet = 1; sheet <= 2; ++sheet) {
        const QString path = QStringLiteral("%1/%2_Individual%3.pdf").arg(folder).arg(n).arg(sheet);
        if (!QFile::copy(QStringLiteral("%1/sheet%2.pdf").arg(from).arg(sheet), path))
            return false;
        sheets->append(path);
    }
    return true;
}

// One project's sign and merge our way, in milliseconds; -1 when it failed.
double oursOnce(const QString& samples, const QString& out, int n) {
    QStringList sheets;
    if (!copySheets(samples, out, n, &sheets))
        return -1;
    QElapsedTimer timer;
    timer.start();
    const bool ok = UnirPDFs(sheets, out, QStringLiteral("%1/%2_Individual.pdf").arg(out).arg(n),
                             CertIdentificador);
    const double ms = timer.nsecsElapsed() / 1e6;
    return ok ? ms : -1;
}

// The same with the command-line tools.
double toolsOnce(const QString& samples, const QString& out, int n,
                 const ThrowAwayCertificates& certs) {
    QStringList sheets;
    if (!copySheets(samples, out, n, &sheets))
        return -1;
    const QString merged = QStringLiteral("%1/%2_tools.pdf").arg(out).arg(n);
    const QString signedFile = QStringLiteral("%1/%2_tools-Signat.pdf").arg(out).arg(n);
    QElapsedTimer timer;
    timer.start();
    int merge = -1;
    int sign = -1;
    run(QStringLiteral("qpdf"), {"--empty", "--pages", sheets.at(0), sheets.at(1), "--", merged},
        &merge);
    run(QStringLiteral("pdfsig"),
        {"-nssdir", certs.database(), "-nss-pwd",
         QString::fromLatin1(ThrowAwayCertificates::kPassword), "-add-signature", "-nick",
         "signant", "-kpw", QString::fromLatin1(ThrowAwayCertificates::kPassword), "-reason",
         "Empresa", merged, signedFile},
        &sign);
    const double ms = timer.nsecsElapsed() / 1e6;
    return merge == 0 && sign == 0 ? ms : -1;
}

// The bare start of the two tools: what they pay before any work.
double toolStartsOnce() {
    return BenchRounds::timeMs([] {
        run(QStringLiteral("qpdf"), {QStringLiteral("--version")});
        run(QStringLiteral("pdfsig"), {QStringLiteral("-v")});
    });
}

// One project signed by a fresh process of this program, start included.
double oursProcessOnce(const QString& samples, const QString& out, int n) {
    QProcess child;
    const double ms = BenchRounds::timeMs([&] {
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--one"), samples, out, QString::number(n), CertIdentificador,
                     CertContrasenya});
        child.waitForFinished(120000);
    });
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 ? ms : -1;
}

// The child's side of oursProcessOnce: the program folder is the parent's
// (VESK_HOME is inherited).
int signOne(const QStringList& args) {
    FitxerINI = ProgramFolder::file(QStringLiteral("vesk.ini"));
    Db::Error error;
    if (!AbrirBaseDatos(&error) || !CertificateStore::open())
        return 1;
    CertIdentificador = args.at(5);
    CertContrasenya = args.at(6);
    CertSubjecte = QStringLiteral("NOM COGNOM");
    FirmaEmpresa = QStringLiteral("Gas Vic SL");
    FirmaPoblacio = QStringLiteral("Vic");
    return oursOnce(args.at(2), args.at(3), args.at(4).toInt()) < 0 ? 1 : 0;
}

struct SignTimes {
    std::vector<double> batch;   // ours, the key unlocked once for all the projects
    std::vector<double> perCall; // ours, the key unlocked at every project
    std::vector<double> process; // ours as a fresh process per project
    std::vector<double> tools;
    std::vector<double> toolsInProcess; // less their bare starts
};

// Per project. Every way takes its turn at every project, so that a busy
// machine weighs on all alike and each ratio compares turns of one round:
// ours as the batch (the key unlocked for the round, its unlocking spread
// over the projects as the batch spreads it), the tools and their bare
// starts, ours with the key unlocked at the call, ours as a fresh process.
bool measure(const QString& samples, const QString& out, const ThrowAwayCertificates& certs,
             SignTimes* times) {
    for (int n = 1; n <= kProjects; ++n) {
        double unlock = 0;
        double mine = 0;
        {
            QElapsedTimer timer;
            timer.start();
            const KeyKeptUnlocked unlocked(CertIdentificador, CertContrasenya);
            unlock = timer.nsecsElapsed() / 1e6;
            mine = oursOnce(samples, out, n);
        }
        const double theirs = toolsOnce(samples, out, n, certs);
        const double starts = toolStartsOnce();
        const double perCall = oursOnce(samples, out, n + kProjects);
        const double child = oursProcessOnce(samples, out, n + 2 * kProjects);
        if (mine < 0 || theirs < 0 || perCall < 0 || child < 0)
            return false;
        times->batch.push_back(mine + unlock / kProjects);
        times->tools.push_back(theirs);
        times->toolsInProcess.push_back(theirs - starts);
        times->perCall.push_back(perCall);
        times->process.push_back(child);
    }
    return true;
}

// The two sheets of project 1 as the report window exports them.
bool renderSheets(const QString& folder) {
    if (!StoredProjects::storeIndividual(1, true))
        return false;
    for (const char* window : {"frmRptIndividual", "frmRptIndividual2"})
        if (!ReportWindow::get(QString::fromLatin1(window))->ImprimirReport(1, 1, folder))
            return false;
    return QFile::rename(folder + QStringLiteral("/1_Individual1.pdf"),
                         folder + QStringLiteral("/sheet1.pdf")) &&
           QFile::rename(folder + QStringLiteral("/1_Individual2.pdf"),
                         folder + QStringLiteral("/sheet2.pdf"));
}

// The merged file of one project, signed or not.
qint64 mergedSize(const QString& samples, const QString& folder, const QString& identifier) {
    QStringList sheets;
    if (!copySheets(samples, folder, 1, &sheets))
        return -1;
    const QString merged = folder + QStringLiteral("/1_Individual.pdf");
    if (!UnirPDFs(sheets, folder, merged, identifier))
        return -1;
    return QFileInfo(merged).size();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (app.arguments().size() == 7 && app.arguments().at(1) == QStringLiteral("--one"))
        return signOne(app.arguments());
    SigningFixture fixture;
    const QString error = fixture.setUp(QStringLiteral("Gas Vic SL"), QStringLiteral("Vic"));
    if (!error.isEmpty() || !CertificateStore::open()) {
        std::fprintf(stderr, "setup failed: %s\n", qPrintable(error));
        return 1;
    }
    QTemporaryDir samples;
    QTemporaryDir outOurs;
    QTemporaryDir outUnsigned;
    QTemporaryDir outSigned;
    if (!renderSheets(samples.path())) {
        std::fprintf(stderr, "the sheets could not be rendered\n");
        return 1;
    }
    CertIdentificador = fixture.certs->identifier();
    CertSubjecte = QStringLiteral("NOM COGNOM");
    FirmaEmpresa = QStringLiteral("Gas Vic SL");
    FirmaPoblacio = QStringLiteral("Vic");
    CertContrasenya = QString::fromLatin1(ThrowAwayCertificates::kPassword);

    SignTimes times;
    if (!measure(samples.path(), outOurs.path(), *fixture.certs, &times)) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("sign + merge, %d projects of two one-page sheets, per project\n", kProjects);
    BenchRounds::print("  ours as the batch (stamp, sign, verify)", times.batch, " ms");
    BenchRounds::print("  ours, the key unlocked at every project", times.perCall, " ms");
    BenchRounds::print("  ours as a fresh process", times.process, " ms");
    BenchRounds::print("  qpdf --pages + pdfsig -add-signature", times.tools, " ms");
    BenchRounds::print("  the same less the tools' bare starts", times.toolsInProcess, " ms");
    BenchRounds::printRatio("  in process: ratio ours (batch) / tools less their starts",
                            times.batch, times.toolsInProcess);
    BenchRounds::printRatio("  each paying its start: ratio ours as a process / tools",
                            times.process, times.tools);
    BenchRounds::printRatio("  ratio ours (batch) / tools as they run", times.batch, times.tools);

    const qint64 plain = mergedSize(samples.path(), outUnsigned.path(), QString());
    const qint64 signedSize = mergedSize(samples.path(), outSigned.path(), CertIdentificador);
    if (plain < 0 || signedSize < 0) {
        std::fprintf(stderr, "the size run failed\n");
        return 1;
    }
    const double bar = 1.2 * double(plain) + 20 * 1024;
    std::printf("size of one project's two sheets merged: unsigned %lld bytes, signed %lld bytes\n",
                static_cast<long long>(plain), static_cast<long long>(signedSize));
    std::printf("  ratio signed / (1.2 x unsigned + 20 KB): %.2f\n", double(signedSize) / bar);
    return 0;
}
