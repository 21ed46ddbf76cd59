#pragma once

#include "reports/ReportRenderer.h"
#include "reports/ReportStatus.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Writes many sheets, each into a PDF file of its own, at close to the speed
// of one document: the sheets are painted in groups into one document (so
// its fonts are built and embedded once per group, not once per sheet) whose
// pages are then written out one file each. Every file appears whole under
// its name or not at all; the files of a group wait for the disk together.
//
// Two threads of the batch paint the sheets, each into its own document,
// while the caller's thread reads the next sheets' data; each writes its
// document's files when the document is full. Only the sheets being painted
// and a few read ahead are held besides the two documents. With a single
// core, the caller's thread paints them itself.
class PdfBatch {
public:
    // Told once the sheet's file is in place, or why it is not.
    using Done = std::function<void(const ReportStatus&)>;

    PdfBatch();
    ~PdfBatch(); // finishes
    PdfBatch(const PdfBatch&) = delete;
    PdfBatch& operator=(const PdfBatch&) = delete;

    // Takes a sheet for the file `path`; the file is written at the latest by
    // finish(). Done is told on this thread, within add() or finish(), in
    // the order the sheets were added.
    void add(ReportRenderer report, const QString& path, Done done);
    // Writes every sheet added; each one's Done has been told on return.
    void finish();

private:
    struct Sheet;
    struct Queue;
    class Lane;

    // Tells, in order, the Dones whose files are settled.
    void tellSettled();

    std::unique_ptr<Queue> m_queue;
    std::vector<std::unique_ptr<Lane>> m_lanes; // painting on threads of their own
    std::unique_ptr<Lane> m_here;        // paints on this thread: one core, or no thread to be had
    std::map<std::size_t, Done> m_dones; // by the sheet's place in the batch
    std::size_t m_added = 0;
};
