// The PDF batch of the project list against the PDF writers' own speed.
//
// Per-sheet cost of the batch command (every sheet of the selected individual
// certificates, each its own file, no declaration) against the same sheets,
// prepared beforehand, written
//  - as one QPdfWriter document into memory (the sink the batch paints into);
//  - the same, each sheet read from the database just before it is painted;
//  - as one document by cairo's PDF surface, into memory (when built with
//    cairo);
//  - as one QPdfWriter document in memory split by qpdf into one file per
//    sheet, written as the batch writes its files;
// and the batch's split of a document into pages against qpdf's, pages only;
// the kinds taking turns round after round, each ratio as min/median/max.
// The batch paints on two threads while the writers paint on one: beside the
// wall clock, the CPU time of the batch and of the writer in memory, on all
// threads, shows what each costs the machine.
// Then the peak memory of batches of 10, 100 and 500 sheets, each run in a
// fresh process of this program (`bench_reports --rss N` runs one of them),
// and the same through each sheet's report window (`--rss N --windows`).
// `bench_reports --side batch [rounds]` (or `memory`, `prepared`) runs only
// that side, for a profiler to see one side's own costs.
#include "../tests/reports/StoredProjects.h"
#include "BenchRounds.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#ifdef VESK_BENCH_CAIRO
#include "CairoPdfDevice.h"
#endif

#include "certificates/shared/ProjectSheets.h"
#include "common/AtomicFile.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "projects/batch/BatchCommands.h"
#include "reports/PdfFileOutput.h"
#include "reports/PdfSheetPages.h"
#include "reports/ReportEngine.h"
#include "reports/ReportSheets.h"
#include "reports/ReportWindow.h"
#include "reports/pdf/PdfPages.h"

#include <QApplication>
#include <QBuffer>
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
constexpr int kRounds = 7;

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

// Seconds to write the same files one by one through the sheets' report
// windows. Each export closes its window, which the program's event loop
// deletes once the command is over: the deletions are run after each sheet
// as that loop would run them, or the windows would pile up here as they
// never do in the program.
double windows(const QList<std::int32_t>& numbers) {
    QTemporaryDir out;
    QElapsedTimer timer;
    timer.start();
    for (const std::int32_t n : numbers) {
        for (const auto& sheet : ProjectSheets::sheetsForProject(TipoIndividual, n, {})) {
            if (!ReportWindow::get(sheet.window)->ImprimirReport(sheet.args, 1, out.path()))
                return -1;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    return timer.nsecsElapsed() / 1e9;
}

std::vector<ReportRenderer> preparedPages(const QList<std::int32_t>& numbers) {
    std::vector<ReportRenderer> pages;
    for (const std::int32_t n : numbers) {
        for (const auto& sheet : ProjectSheets::sheetsForProject(TipoIndividual, n, {})) {
            ReportRenderer report;
            if (!ReportEngine::prepare(*ReportSheets::find(sheet.window), sheet.args, &report))
                return {};
            pages.push_back(std::move(report));
        }
    }
    return pages;
}

// One QPdfWriter document in memory whose pages `paintPages` paints, each
// through the function it is given; empty when it says it failed.
template <typename PaintPages> QByteArray documentInMemory(const PaintPages& paintPages) {
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    PdfFileOutput::setUp(&writer);
    QPainter painter(&writer);
    bool first = true;
    const bool painted = paintPages([&](const ReportRenderer& report) {
        if (!first)
            writer.newPage();
        first = false;
        report.paint(painter);
    });
    painter.end();
    return painted ? document : QByteArray();
}

// The pages painted one after the other into one QPdfWriter document in memory.
QByteArray memoryDocument(const std::vector<ReportRenderer>& pages) {
    return documentInMemory([&](const auto& page) {
        for (const ReportRenderer& report : pages)
            page(report);
        return true;
    });
}

// Each sheet read from the database and prepared as the batch does, then
// painted at once into one QPdfWriter document in memory: what reading the
// sheets' data adds to painting them.
QByteArray preparedAndPainted(const QList<std::int32_t>& numbers) {
    return documentInMemory([&](const auto& page) {
        for (const std::int32_t n : numbers) {
            for (const auto& sheet : ProjectSheets::sheetsForProject(TipoIndividual, n, {})) {
                ReportRenderer report;
                if (!ReportEngine::prepare(*ReportSheets::find(sheet.window), sheet.args, &report))
                    return false;
                page(report);
            }
        }
        return true;
    });
}

#ifdef VESK_BENCH_CAIRO
qsizetype cairoDocument(const std::vector<ReportRenderer>& pages) {
    CairoPdfDevice device;
    {
        QPainter painter(&device);
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0)
                device.newPage();
            pages[i].paint(painter);
        }
    }
    device.finish();
    return device.bytes().size();
}
#endif

// One document split by qpdf into a file per page, written as the batch
// writes its files; false when a file is missing.
bool splitDocument(const std::vector<ReportRenderer>& pages) {
    QTemporaryDir out;
    const std::vector<QByteArray> split = PdfPages::split(memoryDocument(pages), 0, pages.size());
    std::vector<std::unique_ptr<AtomicFile>> files;
    std::vector<AtomicFile*> all;
    for (size_t i = 0; i < split.size(); ++i) {
        files.push_back(std::make_unique<AtomicFile>(out.filePath(QString::number(i) + ".pdf")));
        if (split[i].isEmpty() || !files.back()->open() ||
            files.back()->write(split[i]) != split[i].size())
            return false;
        files.back()->startWriteOut();
        all.push_back(files.back().get());
    }
    const std::vector<bool> placed = AtomicFile::commitAll(all);
    return std::all_of(placed.begin(), placed.end(), [](bool b) { return b; });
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
    const std::vector<ReportRenderer> pages = preparedPages(numbers);
    if (pages.size() != size_t(kTimedSheets))
        return 1;
    if (args.size() >= 3 && args.at(1) == QStringLiteral("--side")) {
        const QString side = args.at(2);
        const int rounds = args.size() >= 4 ? args.at(3).toInt() : kRounds;
        std::vector<double> times;
        for (int round = 1; round <= rounds; ++round) {
            if (side == QStringLiteral("batch"))
                times.push_back(batch(numbers) * 1000 / kTimedSheets);
            else if (side == QStringLiteral("prepared"))
                times.push_back(BenchRounds::timeMs([&] { preparedAndPainted(numbers); }) /
                                kTimedSheets);
            else
                times.push_back(BenchRounds::timeMs([&] { memoryDocument(pages); }) / kTimedSheets);
        }
        BenchRounds::print(side.toLatin1().constData(), times, " ms");
        return 0;
    }
    std::vector<double> batched, memory, prepared, cairo, split, windowed, copied, rewritten;
    std::vector<double> batchedCpu, memoryCpu;
    // The batch's way of splitting a document against qpdf's, on the same
    // document of all the sheets, pages only (no files).
    const QByteArray whole = memoryDocument(pages);
    bool ok = true;
    std::printf("%d sheets per round, ms per sheet\n", kTimedSheets);
    for (int round = 1; round <= kRounds; ++round) {
        const double perSheet = 1.0 / kTimedSheets;
        double cpuBefore = BenchRounds::processCpuMs();
        batched.push_back(batch(numbers) * 1000 * perSheet);
        batchedCpu.push_back((BenchRounds::processCpuMs() - cpuBefore) * perSheet);
        cpuBefore = BenchRounds::processCpuMs();
        memory.push_back(BenchRounds::timeMs([&] { ok = ok && !memoryDocument(pages).isEmpty(); }) *
                         perSheet);
        memoryCpu.push_back((BenchRounds::processCpuMs() - cpuBefore) * perSheet);
        prepared.push_back(
            BenchRounds::timeMs([&] { ok = ok && !preparedAndPainted(numbers).isEmpty(); }) *
            perSheet);
#ifdef VESK_BENCH_CAIRO
        cairo.push_back(BenchRounds::timeMs([&] { ok = ok && cairoDocument(pages) > 0; }) *
                        perSheet);
#endif
        split.push_back(BenchRounds::timeMs([&] { ok = ok && splitDocument(pages); }) * perSheet);
        copied.push_back(BenchRounds::timeMs([&] {
                             const auto out = PdfSheetPages::split(whole, 0, pages.size());
                             ok = ok && out && out->back().size() > 0;
                         }) *
                         perSheet);
        rewritten.push_back(BenchRounds::timeMs([&] {
                                ok =
                                    ok && !PdfPages::split(whole, 0, pages.size()).back().isEmpty();
                            }) *
                            perSheet);
        windowed.push_back(windows(numbers) * 1000 * perSheet);
        if (!ok || batched.back() < 0 || windowed.back() < 0)
            return 1;
    }
    BenchRounds::print("batch", batched, " ms");
    BenchRounds::print("QPdfWriter, one document in memory", memory, " ms");
    BenchRounds::print("the same, each sheet read just before it is painted", prepared, " ms");
    if (!cairo.empty())
        BenchRounds::print("cairo PDF surface, one document in memory", cairo, " ms");
    BenchRounds::print("one document split by qpdf, files written", split, " ms");
    BenchRounds::print("report windows, a file each", windowed, " ms");
    BenchRounds::printRatio("ratio batch / QPdfWriter in memory", batched, memory);
    BenchRounds::print("CPU time on all threads, batch", batchedCpu, " ms");
    BenchRounds::print("CPU time on all threads, QPdfWriter in memory", memoryCpu, " ms");
    BenchRounds::printRatio("ratio of CPU time batch / QPdfWriter in memory", batchedCpu,
                            memoryCpu);
    BenchRounds::printRatio("ratio batch / sheets read and painted in memory", batched, prepared);
    BenchRounds::printRatio("ratio sheets read and painted / QPdfWriter in memory", prepared,
                            memory);
    if (!cairo.empty()) {
        BenchRounds::printRatio("ratio batch / cairo in memory", batched, cairo);
        BenchRounds::printRatio("ratio QPdfWriter in memory / cairo in memory", memory, cairo);
    }
    BenchRounds::printRatio("ratio batch / one document split by qpdf", batched, split);
    BenchRounds::print("a page split out by copying its objects", copied, " ms");
    BenchRounds::print("a page split out by qpdf", rewritten, " ms");
    BenchRounds::printRatio("ratio split by copying / split by qpdf", copied, rewritten);
    BenchRounds::printRatio("ratio report windows / QPdfWriter in memory", windowed, memory);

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
