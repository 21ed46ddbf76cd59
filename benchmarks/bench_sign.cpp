// Sign plus merge per project: the two sheets of an individual certificate
// joined into one file and signed (stamp on every page, visible field,
// verification), as the signed batch does it (the key unlocked once for the
// batch; also shown unlocked at every project), against the command-line
// tools doing the bare work on the same files: `qpdf --empty --pages` to
// merge and `pdfsig -add-signature` to sign (each run unlocks the key). Then the size of the signed
// file against the same two sheets merged unsigned (the bar: 1.2 times that plus 20 KB).
#include "../tests/reports/StoredProjects.h"
#include "../tests/reports/pdf/SigningFixture.h"

#include "reports/ReportWindow.h"
#include "reports/pdf/CertificateStore.h"
#include "reports/pdf/Firma.h"
#include "reports/pdf/PdfMerger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

struct SignTimes {
    double batch = 0;   // ours, the key unlocked once for all the projects
    double perCall = 0; // ours, the key unlocked at every project
    double tools = 0;
};

// Per project. Ours (as the batch) and the tools take turns project by
// project, so that a busy machine weighs on both alike; the batch's one
// unlocking is counted in. Then ours once more, unlocking at every project.
bool measure(const QString& samples, const QString& out, const ThrowAwayCertificates& certs,
             SignTimes* times) {
    {
        QElapsedTimer timer;
        timer.start();
        const KeyKeptUnlocked unlocked(CertIdentificador, CertContrasenya);
        times->batch += timer.nsecsElapsed() / 1e6;
        for (int n = 1; n <= kProjects; ++n) {
            const double mine = oursOnce(samples, out, n);
            const double theirs = toolsOnce(samples, out, n, certs);
            if (mine < 0 || theirs < 0)
                return false;
            times->batch += mine;
            times->tools += theirs;
        }
    }
    for (int n = kProjects + 1; n <= 2 * kProjects; ++n) {
        const double mine = oursOnce(samples, out, n);
        if (mine < 0)
            return false;
        times->perCall += mine;
    }
    times->batch /= kProjects;
    times->perCall /= kProjects;
    times->tools /= kProjects;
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
    std::printf("sign + merge, %d projects of two one-page sheets\n", kProjects);
    std::printf(
        "  UnirPDFs + FirmarPDF (stamp, sign, verify), as the batch: %8.2f ms per project\n",
        times.batch);
    std::printf("    the same, the key unlocked at every project:           %8.2f ms per project\n",
                times.perCall);
    std::printf(
        "  qpdf --pages + pdfsig -add-signature:                     %8.2f ms per project\n",
        times.tools);
    std::printf("  ratio ours (batch) / tools: %.2f; unlocked at every project / tools: %.2f\n",
                times.batch / times.tools, times.perCall / times.tools);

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
