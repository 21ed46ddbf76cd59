#pragma once

#include "reports/ReportRenderer.h"
#include "reports/ReportStatus.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class AtomicFile;

// Writes many sheets, each into a PDF file of its own, at close to the speed
// of one document: the sheets are painted in groups into one document (so
// its fonts are built and embedded once per group, not once per sheet) whose
// pages are then written out one file each. Every file appears whole under
// its name or not at all; the files wait for the disk together, once, before
// they take their names.
class PdfBatch {
public:
    // Told once the sheet's file is in place, or why it is not.
    using Done = std::function<void(const ReportStatus&)>;

    PdfBatch();
    ~PdfBatch(); // finishes
    PdfBatch(const PdfBatch&) = delete;
    PdfBatch& operator=(const PdfBatch&) = delete;

    // Queues a sheet for the file `path`; it is written at the latest by
    // finish().
    void add(ReportRenderer report, const QString& path, Done done);
    // Writes every queued sheet; each one's Done has been told on return.
    void finish();

private:
    struct Queued {
        ReportRenderer report;
        QString path;
        Done done;
    };
    struct Written {
        std::unique_ptr<AtomicFile> file;
        Done done;
    };
    // Paints the queued sheets into one document and writes its pages out.
    void writeQueued();
    // Puts the written files in place.
    void commitWritten();

    std::vector<Queued> m_queued;
    std::vector<Written> m_written;
};
