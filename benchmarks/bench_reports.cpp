// The PDF batch of the project list against the PDF writer's own speed.
//
// Per-sheet cost of the batch command (every sheet of the selected individual
// certificates, each its own file, no declaration) against the cost of one
// page of the same sheets painted into a QPdfWriter document that is already
// open (the sheets prepared beforehand); their ratio for a few rounds; and the
// peak memory of batches of 10, 100 and 500 sheets, each run in a fresh
// process of this program (`bench_reports --rss N` runs one of them). For
// comparison, the same figures for one file per sheet through each sheet's
// report window, one document each (`--rss N --windows`).
#include "../tests/reports/StoredProjects.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "reports/ReportEngine.h"
#include "reports/ReportSheets.h"
#include "reports/ReportWindow.h"
#include "reports/batch/BatchCommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTimedSheets = 200; // two sheets per project
constexpr int kRounds = 5;

QList<std::int32_t> projects(int sheets) {
    QList<std::int32_t> numbers;
    for (int n = 1; n <= sheets / 2; ++n)
        numbers << n;
    return numbers;
}

bool storeProjects(int sheets) {
    for (const std::int32_t n : projects(sheets)) {
        if (!StoredProjects::storeIndividual(n, true))
            return false;
    }
    return true;
}

// Seconds for the whole batch command on the projects; -1 when a file is missing.
double batch(const QList<std::int32_t>& numbers) {
    QTemporaryDir out;
    ScopedScriptedMessages scripted;
    scripted->answerFolder(out.path());
    scripted->answer(MsgAnswer::vbNo); // no declaration
    QElapsedTimer timer;
    timer.start();
    BatchCommands::cmdPDF_Click(numbers);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const qsizetype written = QDir(out.path()).entryList(QDir::Files).size();
    if (written != numbers.size() * 2) {
        std::fprintf(stderr, "the batch wrote %lld files of %lld\n",
                     static_cast<long long>(written), static_cast<long long>(numbers.size() * 2));
        return -1;
    }
    return seconds;
}

// Seconds to write the same files one by one through the sheets' report windows.
double windows(const QList<std::int32_t>& numbers) {
    QTemporaryDir out;
    QElapsedTimer timer;
    timer.start();
    for (const std::int32_t n : numbers) {
        for (const auto& sheet : ReportSheets::sheetsForProject(TipoIndividual, n, {})) {
            if (!ReportWindow::get(sheet.window)->ImprimirReport(sheet.args, 1, out.path()))
                return -1;
        }
    }
    return timer.nsecsElapsed() / 1e9;
}

// Seconds to paint the same sheets, prepared beforehand, one page each into
// one open QPdfWriter document (written to a file, as the batch does).
double openDocument(const QList<std::int32_t>& numbers) {
    std::vector<ReportRenderer> pages;
    for (const std::int32_t n : numbers) {
        for (const auto& sheet : ReportSheets::sheetsForProject(TipoIndividual, n, {})) {
            ReportRenderer report;
            if (!ReportEngine::prepare(*ReportSheets::find(sheet.window), sheet.args, &report))
                return -1;
            pages.push_back(std::move(report));
        }
    }
    QTemporaryDir out;
    QElapsedTimer timer;
    timer.start();
    {
        QPdfWriter writer(out.filePath(QStringLiteral("all.pdf")));
        writer.setResolution(600);
        ReportRenderer::setupPage(&writer);
        QPainter painter(&writer);
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            pages[i].paint(painter);
        }
    }
    return timer.nsecsElapsed() / 1e9;
}

long peakKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// The peak memory, in kB, of a fresh process running a batch of `sheets`.
long peakOfBatch(const QString& self, int sheets, bool throughWindows) {
    QProcess child;
    QStringList args{QStringLiteral("--rss"), QString::number(sheets)};
    if (throughWindows)
        args << QStringLiteral("--windows");
    child.start(self, args);
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return -1;
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed().toLong();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgramFolder folder;
    if (!openTestDatabase(folder))
        return 1;
    TipoCertificado = TipoIndividual;

    const QStringList args = app.arguments();
    if (args.size() >= 3 && args.at(1) == QStringLiteral("--rss")) {
        const int sheets = args.at(2).toInt();
        if (!storeProjects(sheets))
            return 1;
        const bool throughWindows = args.contains(QStringLiteral("--windows"));
        if ((throughWindows ? windows(projects(sheets)) : batch(projects(sheets))) < 0)
            return 1;
        std::printf("%ld\n", peakKilobytes());
        return 0;
    }

    if (!storeProjects(kTimedSheets))
        return 1;
    const QList<std::int32_t> numbers = projects(kTimedSheets);
    batch(projects(10)); // warms the font cache and the templates' pictures
    std::vector<double> ratios;
    std::vector<double> windowRatios;
    std::printf("%d sheets per round\n", kTimedSheets);
    for (int round = 1; round <= kRounds; ++round) {
        const double reference = openDocument(numbers);
        const double batched = batch(numbers);
        const double oneByOne = windows(numbers);
        if (reference < 0 || batched < 0 || oneByOne < 0)
            return 1;
        const double perPage = reference * 1000 / kTimedSheets;
        const double perSheet = batched * 1000 / kTimedSheets;
        const double perWindow = oneByOne * 1000 / kTimedSheets;
        ratios.push_back(perSheet / perPage);
        windowRatios.push_back(perWindow / perPage);
        std::printf("round %d: open document %.2f ms per page; batch %.2f ms per sheet (ratio "
                    "%.2f); report windows %.2f ms per sheet (ratio %.2f)\n",
                    round, perPage, perSheet, perSheet / perPage, perWindow, perWindow / perPage);
    }
    const auto summary = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return QStringLiteral("median %1, range %2-%3")
            .arg(values[values.size() / 2], 0, 'f', 2)
            .arg(values.front(), 0, 'f', 2)
            .arg(values.back(), 0, 'f', 2);
    };
    std::printf("ratio batch per sheet / open document per page: %s\n",
                qPrintable(summary(ratios)));
    std::printf("ratio report windows per sheet / open document per page: %s\n",
                qPrintable(summary(windowRatios)));

    const QString self = app.applicationFilePath();
    for (const bool throughWindows : {false, true}) {
        const long at10 = peakOfBatch(self, 10, throughWindows);
        const long at100 = peakOfBatch(self, 100, throughWindows);
        const long at500 = peakOfBatch(self, 500, throughWindows);
        if (at10 < 0 || at100 < 0 || at500 < 0)
            return 1;
        std::printf("peak memory, %s: 10 sheets %.1f MB, 100 sheets %.1f MB, 500 sheets %.1f MB "
                    "(500 above 10: %.1f MB)\n",
                    throughWindows ? "report windows" : "batch", at10 / 1024.0, at100 / 1024.0,
                    at500 / 1024.0, (at500 - at10) / 1024.0);
    }
    return 0;
}
