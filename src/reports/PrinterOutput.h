#pragma once

#include "reports/ReportOutput.h"

// Prints the sheet on the default printer, without any dialog, in the given
// number of copies, not collated.
class PrinterOutput : public ReportOutput {
public:
    explicit PrinterOutput(int copies) : m_copies(copies) {}
    ReportStatus produce(const ReportRenderer& report) override { return print(report, m_copies); }

    // The printing itself, with the tools that only some commands use (see
    // app/ToolsModule.h): the print support is loaded when first needed.
    static ReportStatus print(const ReportRenderer& report, int copies);

private:
    int m_copies;
};
