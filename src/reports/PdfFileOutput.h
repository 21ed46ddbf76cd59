#pragma once

#include "reports/ReportOutput.h"

#include <QString>

class QByteArray;
class QPdfWriter;

// Writes the sheet as a PDF file under exactly the given name, or writes
// nothing: the document goes to a temporary file in the same folder that is
// renamed only once it is complete.
class PdfFileOutput : public ReportOutput {
public:
    explicit PdfFileOutput(QString path) : m_path(std::move(path)) {}
    ReportStatus produce(const ReportRenderer& report) override;

    // The writer's resolution, creator and page, as every sheet file has them.
    static void setUp(QPdfWriter* writer);
    // The sheet as the PDF document its file would hold; false when it
    // cannot be painted.
    static bool document(const ReportRenderer& report, QByteArray* out);

private:
    QString m_path;
};
