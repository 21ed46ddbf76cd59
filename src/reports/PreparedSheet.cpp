/*
 * Looks up the sheet's report window, then has the report engine render it with the sheet's
 * arguments into its renderer, returning the engine's status.
 */
#include "reports/PreparedSheet.h"

#include "reports/ReportEngine.h"

PreparedSheet PreparedSheet::of(const ReportSheets::ProjectSheet& sheet) {
    PreparedSheet prepared{sheet, ReportSheets::find(sheet.window), {}, {}};
    // With no such window, the renderer stays default-built and the status is an UnknownSheet
    // failure.
    prepared.status =
        prepared.def ? ReportEngine::prepare(*prepared.def, sheet.args, &prepared.report)
                     : ReportStatus::failure(ReportStatus::UnknownSheet,
                                             QStringLiteral("Aquest full encara no existeix."));
    return prepared;
}
