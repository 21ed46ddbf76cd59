#pragma once

#include "reports/ReportOutput.h"

// Prints the sheet on the default printer, without any dialog, in the given
// number of copies, not collated.
class PrinterOutput : public ReportOutput {
public:
    explicit PrinterOutput(int copies) : m_copies(copies) {}
    ReportStatus produce(const ReportRenderer& report) override;

private:
    int m_copies;
};
