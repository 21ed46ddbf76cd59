#include "reports/PdfBatch.h"

#include "common/AtomicFile.h"
#include "reports/PdfFileOutput.h"
#include "reports/PdfSheetPages.h"
#include "reports/pdf/PdfPages.h"
#include "reports/pdf/PdfPictures.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

namespace {

// Sheets painted into one document: its fonts hold the letters of all of
// them, so a few dozen keep each file small while the fonts are built rarely.
// Larger groups were measured no faster per sheet and hold twice the memory.
constexpr size_t kSheetsPerDocument = 40;
// Threads that split and write the last document, which nothing else
// overlaps: the batch waits for a fraction of it, mostly the disk. The
// documents before it are written by one thread beside the painting, which
// keeps the memory of a batch flat.
constexpr size_t kThreadsForTheLastDocument = 4;
// Sheets one of those threads takes at the least: each reads the document's
// index for itself and waits for the disk on its own files.
constexpr size_t kLeastSheetsPerThread = 8;

ReportStatus cannotCreate(const QString& path) {
    return ReportStatus::failure(ReportStatus::OutputError,
                                 QStringLiteral("No es pot crear el document PDF %1.").arg(path));
}

// Pages [first, last) of the document, each a document of its own: copied
// as they are when the document has the shape the PDF writer gives it, or
// else read and written anew by the tools.
std::vector<QByteArray> splitPages(const QByteArray& document, size_t first, size_t last) {
    if (std::optional<std::vector<QByteArray>> pages = PdfSheetPages::split(document, first, last))
        return std::move(*pages);
    return PdfPages::split(document, first, last);
}

// Puts pages [first, first + pages.size()) of a document each under its
// path, whole or not at all; how each went goes into its place in `outcome`.
void writePages(std::vector<QByteArray> pages, size_t first, const QStringList& paths,
                const std::vector<std::vector<JpegPicture>>& jpegs,
                std::vector<ReportStatus>& outcome) {
    const size_t last = first + pages.size();
    std::vector<std::unique_ptr<AtomicFile>> files;
    std::vector<AtomicFile*> written;
    std::vector<size_t> writtenIndex;
    for (size_t i = first; i < last; ++i) {
        QByteArray& page = pages[i - first];
        const QString& path = paths[static_cast<qsizetype>(i)];
        if (page.isEmpty()) {
            outcome[i] = cannotCreate(path);
            continue;
        }
        if (i < jpegs.size() && !jpegs[i].empty())
            page = PdfPictures::embedJpegs(page, jpegs[i]);
        files.push_back(std::make_unique<AtomicFile>(path));
        AtomicFile& file = *files.back();
        if (!file.open() || file.write(page) != page.size()) {
            outcome[i] = ReportStatus::failure(ReportStatus::OutputError, file.errorText());
            continue;
        }
        file.startWriteOut(); // the disk works while the next file is written
        page.clear();
        written.push_back(&file);
        writtenIndex.push_back(i);
    }
    const std::vector<bool> placed = AtomicFile::commitAll(written);
    for (size_t k = 0; k < written.size(); ++k) {
        if (!placed[k])
            outcome[writtenIndex[k]] =
                ReportStatus::failure(ReportStatus::OutputError, written[k]->errorText());
    }
}

// Splits a document into its pages and puts each under its path, whole or
// not at all; how each went, in order. The pages are shared out among up to
// `threads` threads (no more than the machine has cores), this one among them.
std::vector<ReportStatus> writeFiles(QByteArray document, const QStringList& paths,
                                     const std::vector<std::vector<JpegPicture>>& jpegs,
                                     size_t threads) {
    const size_t count = static_cast<size_t>(paths.size());
    std::vector<ReportStatus> outcome(count);
    const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
    const size_t parts = std::clamp<size_t>(count / kLeastSheetsPerThread, 1,
                                            std::max<size_t>(1, std::min(cores, threads)));
    const size_t each = (count + parts - 1) / parts;
    std::vector<std::thread> helpers;
    for (size_t first = each; first < count; first += each) {
        const size_t last = std::min(count, first + each);
        auto writeRange = [&document, first, last, &paths, &jpegs, &outcome] {
            writePages(splitPages(document, first, last), first, paths, jpegs, outcome);
        };
        try {
            helpers.emplace_back(writeRange);
        } catch (const std::system_error&) {
            writeRange(); // no thread to be had
        }
    }
    std::vector<QByteArray> pages = splitPages(document, 0, std::min(count, each));
    if (helpers.empty())
        document.clear(); // not held while the files wait for the disk
    writePages(std::move(pages), 0, paths, jpegs, outcome);
    for (std::thread& helper : helpers)
        helper.join();
    return outcome;
}

void tell(const PdfBatch::Done& done, const ReportStatus& status) {
    if (done)
        done(status);
}

} // namespace

// The document being painted, with what each of its pages is for.
struct PdfBatch::Group {
    QByteArray document;
    QBuffer buffer{&document};
    QPdfWriter writer{&buffer};
    QPainter painter;
    bool painting = false;
    QStringList paths;
    std::vector<Done> dones;
    std::vector<std::vector<JpegPicture>> jpegs;

    Group() {
        buffer.open(QIODevice::WriteOnly);
        PdfFileOutput::setUp(&writer);
        painting = painter.begin(&writer);
    }
};

PdfBatch::PdfBatch() = default;

PdfBatch::~PdfBatch() {
    finish();
}

void PdfBatch::add(const ReportRenderer& report, const QString& path, Done done) {
    // A full document goes to the writer only once another sheet comes: the
    // last one is split by finish(), on more threads.
    if (m_group && static_cast<size_t>(m_group->paths.size()) >= kSheetsPerDocument)
        endGroup(1);
    if (!m_group)
        m_group = std::make_unique<Group>();
    Group& group = *m_group;
    if (group.painting) {
        if (!group.paths.isEmpty())
            group.writer.newPage();
        report.paint(group.painter);
    }
    group.paths << path;
    group.dones.push_back(std::move(done));
    group.jpegs.push_back(JpegPictures::of(report));
}

void PdfBatch::finish() {
    endGroup(kThreadsForTheLastDocument);
    collectWritten();
}

void PdfBatch::endGroup(size_t splitThreads) {
    if (!m_group)
        return;
    const std::unique_ptr<Group> group = std::move(m_group);
    const bool painted = group->painting && group->painter.end();
    // One group at the writer at a time: the one before is done by now or soon.
    collectWritten();
    if (!painted) {
        for (qsizetype i = 0; i < group->paths.size(); ++i)
            tell(group->dones[static_cast<size_t>(i)], cannotCreate(group->paths[i]));
        return;
    }
    m_writingDone = std::move(group->dones);
    try {
        m_writing = std::async(std::launch::async, writeFiles, std::move(group->document),
                               group->paths, std::move(group->jpegs), splitThreads);
    } catch (const std::system_error&) {
        // No thread to be had: the group is written here and now.
        m_writing = std::async(std::launch::deferred, writeFiles, std::move(group->document),
                               group->paths, std::move(group->jpegs), splitThreads);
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
