#pragma once

#include "reports/ReportStatus.h"

class ReportRenderer;

// Where a rendered sheet goes: a PDF file, the printer, or (in tests) a
// stand-in for the printer.
class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    virtual ReportStatus produce(const ReportRenderer& report) = 0;
};
