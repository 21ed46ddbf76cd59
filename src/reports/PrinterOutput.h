#pragma once

#include "reports/ReportOutput.h"

#include <QString>

// Prints the sheet on a printer of the print system, without any dialog, in
// the given number of copies, not collated: the sheet, as its PDF file
// would hold it, is handed over as one job named `title`. It succeeds only
// once the printer took the job; PrinterRefused gives the print system's
// reason when it did not.
class PrinterOutput : public ReportOutput {
public:
    PrinterOutput(QString printer, int copies, QString title)
        : m_printer(std::move(printer)), m_copies(copies), m_title(std::move(title)) {}
    ReportStatus produce(const ReportRenderer& report) override;

private:
    QString m_printer;
    int m_copies;
    QString m_title;
};
