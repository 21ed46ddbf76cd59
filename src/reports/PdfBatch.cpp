#include "reports/PdfBatch.h"

#include "common/AtomicFile.h"
#include "reports/PdfFileOutput.h"
#include "reports/pdf/PdfPages.h"
#include "reports/pdf/PdfPictures.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

#include <memory>
#include <system_error>

namespace {

// Sheets painted into one document: its fonts hold the letters of all of
// them, so a few dozen keep each file small while the fonts are built rarely.
// Larger groups were measured no faster per sheet and hold twice the memory.
constexpr size_t kSheetsPerDocument = 40;
// Threads that split the last document, which nothing else overlaps: the
// batch waits for a fraction of it. The documents before it are split on one
// thread beside the painting, which keeps the memory of a batch flat.
constexpr size_t kThreadsForTheLastDocument = 4;

ReportStatus cannotCreate(const QString& path) {
    return ReportStatus::failure(ReportStatus::OutputError,
                                 QStringLiteral("No es pot crear el document PDF %1.").arg(path));
}

// Splits a document into its pages and puts each under its path, whole or
// not at all; how each went, in order.
std::vector<ReportStatus> writeFiles(QByteArray document, const QStringList& paths,
                                     const std::vector<std::vector<JpegPicture>>& jpegs,
                                     size_t threads) {
    const size_t count = static_cast<size_t>(paths.size());
    std::vector<ReportStatus> outcome(count);
    std::vector<QByteArray> pages = PdfPages::split(document, count, threads);
    document.clear();
    for (size_t i = 0; i < count && i < jpegs.size(); ++i)
        if (!jpegs[i].empty() && !pages[i].isEmpty())
            pages[i] = PdfPictures::embedJpegs(pages[i], jpegs[i]);
    std::vector<std::unique_ptr<AtomicFile>> files(count);
    std::vector<AtomicFile*> written;
    std::vector<size_t> writtenIndex;
    for (size_t i = 0; i < count; ++i) {
        const QString& path = paths[static_cast<qsizetype>(i)];
        if (pages[i].isEmpty()) {
            outcome[i] = cannotCreate(path);
            continue;
        }
        files[i] = std::make_unique<AtomicFile>(path);
        if (!files[i]->open() || files[i]->write(pages[i]) != pages[i].size()) {
            outcome[i] = ReportStatus::failure(ReportStatus::OutputError, files[i]->errorText());
            continue;
        }
        files[i]->startWriteOut(); // the disk works while the next file is written
        pages[i].clear();
        written.push_back(files[i].get());
        writtenIndex.push_back(i);
    }
    const std::vector<bool> placed = AtomicFile::commitAll(written);
    for (size_t k = 0; k < written.size(); ++k) {
        if (!placed[k])
            outcome[writtenIndex[k]] =
                ReportStatus::failure(ReportStatus::OutputError, written[k]->errorText());
    }
    return outcome;
}

void tell(const PdfBatch::Done& done, const ReportStatus& status) {
    if (done)
        done(status);
}

} // namespace

PdfBatch::PdfBatch() = default;

PdfBatch::~PdfBatch() {
    finish();
}

void PdfBatch::add(ReportRenderer report, const QString& path, Done done) {
    std::vector<JpegPicture> jpegs = JpegPictures::of(report);
    m_queued.push_back({std::move(report), path, std::move(done), std::move(jpegs)});
    if (m_queued.size() >= kSheetsPerDocument)
        paintQueued(1);
}

void PdfBatch::finish() {
    paintQueued(kThreadsForTheLastDocument);
    collectWritten();
}

void PdfBatch::paintQueued(size_t splitThreads) {
    if (m_queued.empty())
        return;
    QByteArray document;
    bool painted = false;
    {
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        PdfFileOutput::setUp(&writer);
        QPainter painter;
        if (painter.begin(&writer)) {
            for (size_t i = 0; i < m_queued.size(); ++i) {
                if (i > 0)
                    writer.newPage();
                m_queued[i].report.paint(painter);
            }
            painted = painter.end();
        }
    }
    QStringList paths;
    std::vector<Done> dones;
    std::vector<std::vector<JpegPicture>> jpegs;
    for (Queued& sheet : m_queued) {
        paths << sheet.path;
        dones.push_back(std::move(sheet.done));
        jpegs.push_back(std::move(sheet.jpegs));
    }
    m_queued.clear();
    // One group at the writer at a time: the one before is done by now or soon.
    collectWritten();
    if (!painted) {
        for (qsizetype i = 0; i < paths.size(); ++i)
            tell(dones[static_cast<size_t>(i)], cannotCreate(paths[i]));
        return;
    }
    m_writingDone = std::move(dones);
    try {
        m_writing = std::async(std::launch::async, writeFiles, std::move(document), paths, jpegs,
                               splitThreads);
    } catch (const std::system_error&) {
        // No thread to be had: the group is written here and now.
        m_writing = std::async(std::launch::deferred, writeFiles, std::move(document), paths, jpegs,
                               splitThreads);
    }
}

void PdfBatch::collectWritten() {
    if (!m_writing.valid())
        return;
    const std::vector<ReportStatus> outcome = m_writing.get();
    const std::vector<Done> dones = std::move(m_writingDone);
    m_writingDone.clear();
    for (size_t i = 0; i < dones.size() && i < outcome.size(); ++i)
        tell(dones[i], outcome[i]);
}
