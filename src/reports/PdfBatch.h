#pragma once

#include "reports/JpegPictures.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportStatus.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <vector>

// Writes many sheets, each into a PDF file of its own, at close to the speed
// of one document: the sheets are painted in groups into one document (so
// its fonts are built and embedded once per group, not once per sheet) whose
// pages are then written out one file each. Each sheet is painted as it is
// added, so only its page stays in memory. Every file appears whole under
// its name or not at all; the files of a group wait for the disk together.
// Splitting and writing a group runs on a thread of its own while the next
// group is painted; the last group, which nothing overlaps, is shared out
// among a few threads.
class PdfBatch {
public:
    // Told once the sheet's file is in place, or why it is not.
    using Done = std::function<void(const ReportStatus&)>;

    PdfBatch();
    ~PdfBatch(); // finishes
    PdfBatch(const PdfBatch&) = delete;
    PdfBatch& operator=(const PdfBatch&) = delete;

    // Paints a sheet for the file `path`; the file is written at the latest
    // by finish(). Done is told on this thread, within add() or finish().
    void add(const ReportRenderer& report, const QString& path, Done done);
    // Writes every sheet added; each one's Done has been told on return.
    void finish();

private:
    struct Group;
    // Ends the open document and hands it to the writer, which splits it on
    // up to `splitThreads` threads.
    void endGroup(std::size_t splitThreads);
    // Waits for the group the writer is on and tells how each file went.
    void collectWritten();

    std::unique_ptr<Group> m_group;
    std::future<std::vector<ReportStatus>> m_writing;
    std::vector<Done> m_writingDone;
};
