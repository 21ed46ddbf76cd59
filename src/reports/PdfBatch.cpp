#include "reports/PdfBatch.h"

#include "common/AtomicFile.h"
#include "reports/JpegPictures.h"
#include "reports/PdfFileOutput.h"
#include "reports/PdfSheetPages.h"
#include "reports/pdf/PdfPages.h"
#include "reports/pdf/PdfPictures.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace {

// Sheets painted into one document: its fonts hold the letters of all of
// them, so a few dozen keep each file small while the fonts are built rarely.
// Larger groups were measured no faster per sheet and hold twice the memory.
constexpr size_t kSheetsPerDocument = 40;
// Threads that paint the sheets, each into a document of its own, while the
// batch's thread reads the next sheets' data. Painting, building the fonts
// and writing a document's files are nearly all of a sheet's cost, and each
// painter holds its open document: two were measured about 1.4 times as
// fast as painting on the batch's thread, on two cores as on eight, with the
// memory of a batch still flat.
constexpr size_t kPainters = 2;
// Sheets read ahead for each of them.
constexpr size_t kWaitingPerPainter = 2;
// Threads that split and write a painter's last document, which no painting
// overlaps: the batch waits for a fraction of it, mostly the disk. The
// painters end together, so four threads in all.
constexpr size_t kThreadsForTheLastDocument = 2;
// Sheets one of those threads takes at the least: each reads the document's
// index for itself and waits for the disk on its own files.
constexpr size_t kLeastSheetsPerThread = 8;
// Pages split out of a document at a time: each holds its own copy of the
// fonts, so a whole document's worth would double its memory.
constexpr size_t kPagesSplitAtOnce = 8;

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

// Puts pages [first, last) of a document each under its path, whole or not
// at all; how each went goes into its place in `outcome`. The pages are split
// out a few at a time, so that they are not all held at once; the document
// is let go once the last of them is out when `release` says so.
void writePages(QByteArray& document, bool release, size_t first, size_t last,
                const QStringList& paths, const std::vector<std::vector<JpegPicture>>& jpegs,
                std::vector<ReportStatus>& outcome) {
    std::vector<std::unique_ptr<AtomicFile>> files;
    std::vector<AtomicFile*> written;
    std::vector<size_t> writtenIndex;
    for (size_t from = first; from < last; from += kPagesSplitAtOnce) {
        const size_t to = std::min(last, from + kPagesSplitAtOnce);
        std::vector<QByteArray> pages = splitPages(document, from, to);
        if (release && to == last)
            document.clear(); // not held while the files wait for the disk
        for (size_t i = from; i < to; ++i) {
            QByteArray& page = pages[i - from];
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
            writePages(document, false, first, last, paths, jpegs, outcome);
        };
        try {
            helpers.emplace_back(writeRange);
        } catch (const std::system_error&) {
            writeRange(); // no thread to be had
        }
    }
    writePages(document, helpers.empty(), 0, std::min(count, each), paths, jpegs, outcome);
    for (std::thread& helper : helpers)
        helper.join();
    return outcome;
}

void tell(const PdfBatch::Done& done, const ReportStatus& status) {
    if (done)
        done(status);
}

} // namespace

// A sheet to paint, with its file and its place in the batch.
struct PdfBatch::Sheet {
    ReportRenderer report;
    QString path;
    size_t index = 0;
};

// The sheets waiting for a lane, and how the files of the painted ones went.
struct PdfBatch::Queue {
    std::mutex mutex;
    std::condition_variable sheetCame; // the lanes wait for it
    std::condition_variable roomMade;  // the batch waits for it
    std::deque<Sheet> waiting;
    size_t room = 0;
    bool finishing = false;
    std::map<size_t, ReportStatus> settled; // by the sheet's place

    void settle(const std::vector<size_t>& indices, const std::vector<ReportStatus>& outcome) {
        const std::lock_guard lock(mutex);
        for (size_t i = 0; i < indices.size() && i < outcome.size(); ++i)
            settled.insert_or_assign(indices[i], outcome[i]);
    }
};

// One painter and its open document, with what each of its pages is for.
// A full document is split and its files written by the painter itself
// before it takes another sheet, so a painter holds one document at a time;
// the others go on painting meanwhile.
class PdfBatch::Lane {
public:
    explicit Lane(Queue& queue) : m_queue(queue) {}
    ~Lane() {
        if (m_thread.joinable())
            m_thread.join();
    }
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;

    // Paints the queue's sheets on a thread of its own until the queue is
    // finished; false when no thread is to be had.
    bool start() {
        try {
            m_thread = std::thread([this] { run(); });
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    // Paints a sheet into the open document, on the calling thread.
    void paint(Sheet sheet) {
        // A full document is written only once another sheet comes: the last
        // one is split by end(), on more threads.
        if (m_group && m_group->indices.size() >= kSheetsPerDocument)
            endGroup(1);
        if (!m_group)
            m_group = std::make_unique<Group>();
        Group& group = *m_group;
        if (group.painting) {
            if (!group.indices.empty())
                group.writer.newPage();
            sheet.report.paint(group.painter);
        }
        group.paths << sheet.path;
        group.indices.push_back(sheet.index);
        group.jpegs.push_back(JpegPictures::of(sheet.report));
    }

    // Writes the open document's files.
    void end() { endGroup(kThreadsForTheLastDocument); }

private:
    struct Group {
        QByteArray document;
        QBuffer buffer{&document};
        QPdfWriter writer{&buffer};
        QPainter painter;
        bool painting = false;
        QStringList paths;
        std::vector<size_t> indices;
        std::vector<std::vector<JpegPicture>> jpegs;

        Group() {
            buffer.open(QIODevice::WriteOnly);
            PdfFileOutput::setUp(&writer);
            painting = painter.begin(&writer);
        }
    };

    void run() {
        for (;;) {
            std::unique_lock lock(m_queue.mutex);
            m_queue.sheetCame.wait(
                lock, [this] { return !m_queue.waiting.empty() || m_queue.finishing; });
            if (m_queue.waiting.empty())
                break;
            Sheet sheet = std::move(m_queue.waiting.front());
            m_queue.waiting.pop_front();
            lock.unlock();
            m_queue.roomMade.notify_one();
            paint(std::move(sheet));
        }
        end();
    }

    // Ends the open document and writes its files, splitting it on up to
    // `splitThreads` threads; settles how each went.
    void endGroup(size_t splitThreads) {
        if (!m_group)
            return;
        const std::unique_ptr<Group> group = std::move(m_group);
        if (!group->painting || !group->painter.end()) {
            std::vector<ReportStatus> outcome;
            for (const QString& path : group->paths)
                outcome.push_back(cannotCreate(path));
            m_queue.settle(group->indices, outcome);
            return;
        }
        m_queue.settle(group->indices, writeFiles(std::move(group->document), group->paths,
                                                  group->jpegs, splitThreads));
    }

    Queue& m_queue;
    std::unique_ptr<Group> m_group;
    std::thread m_thread;
};

PdfBatch::PdfBatch() : m_queue(std::make_unique<Queue>()) {}

PdfBatch::~PdfBatch() {
    finish();
}

void PdfBatch::add(ReportRenderer report, const QString& path, Done done) {
    const size_t index = m_added++;
    m_dones.emplace(index, std::move(done));
    Sheet sheet{std::move(report), path, index};
    if (m_lanes.empty() && !m_here) {
        // The lanes start with the first sheet: a batch that is printed
        // paints nothing here. With a single core to run on, painting here
        // is faster than handing the sheets to threads that take turns.
        const size_t lanes = QThread::idealThreadCount() > 1 ? kPainters : 0;
        m_queue->finishing = false;
        m_queue->room = lanes * kWaitingPerPainter;
        while (m_lanes.size() < lanes) {
            auto lane = std::make_unique<Lane>(*m_queue);
            if (!lane->start())
                break;
            m_lanes.push_back(std::move(lane));
        }
        if (m_lanes.empty())
            m_here = std::make_unique<Lane>(*m_queue);
    }
    if (m_here) {
        m_here->paint(std::move(sheet));
    } else {
        std::unique_lock lock(m_queue->mutex);
        m_queue->roomMade.wait(lock, [this] { return m_queue->waiting.size() < m_queue->room; });
        m_queue->waiting.push_back(std::move(sheet));
        lock.unlock();
        m_queue->sheetCame.notify_one();
    }
    tellSettled();
}

void PdfBatch::finish() {
    if (!m_lanes.empty()) {
        {
            const std::lock_guard lock(m_queue->mutex);
            m_queue->finishing = true;
        }
        m_queue->sheetCame.notify_all();
        m_lanes.clear(); // each ends its documents and joins
    }
    if (m_here) {
        m_here->end();
        m_here.reset();
    }
    tellSettled();
}

void PdfBatch::tellSettled() {
    std::vector<std::pair<Done, ReportStatus>> ready;
    {
        const std::lock_guard lock(m_queue->mutex);
        while (!m_dones.empty()) {
            const auto settled = m_queue->settled.find(m_dones.begin()->first);
            if (settled == m_queue->settled.end())
                break;
            ready.emplace_back(std::move(m_dones.begin()->second), std::move(settled->second));
            m_queue->settled.erase(settled);
            m_dones.erase(m_dones.begin());
        }
    }
    for (const auto& [done, status] : ready)
        tell(done, status);
}
