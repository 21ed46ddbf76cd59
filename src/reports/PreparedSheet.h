#pragma once

#include "reports/ReportRenderer.h"
#include "reports/ReportSheets.h"
#include "reports/ReportStatus.h"

// One sheet of a project ready to be shown, printed or written: rendered
// from the data read when it was prepared, or why it could not be (a report
// window that does not exist, a template or a query that failed). What comes
// out of it is what was read then, whatever the file holds later.
struct PreparedSheet {
    ReportSheets::ProjectSheet sheet;
    const SheetDef* def = nullptr; // nullptr: no such report window
    ReportStatus status;
    ReportRenderer report;

    // Reads the sheet's data now and renders it.
    static PreparedSheet of(const ReportSheets::ProjectSheet& sheet);
};
