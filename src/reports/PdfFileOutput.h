#pragma once

#include "reports/ReportOutput.h"

#include <QString>

// Writes the sheet as a PDF file under exactly the given name, or writes
// nothing: the document goes to a temporary file in the same folder that is
// renamed only once it is complete.
class PdfFileOutput : public ReportOutput {
public:
    explicit PdfFileOutput(QString path) : m_path(std::move(path)) {}
    ReportStatus produce(const ReportRenderer& report) override;

private:
    QString m_path;
};
