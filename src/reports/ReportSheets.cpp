#include "reports/ReportSheets.h"

#include <map>

namespace ReportSheets {
namespace {

// Keyed by window name; a node-based map, so the report windows may keep a
// reference to their row while rows are added.
std::map<QString, SheetDef>& table() {
    static std::map<QString, SheetDef> sheets;
    return sheets;
}

SigningStep& installedSigningStep() {
    static SigningStep step;
    return step;
}

} // namespace

void add(const QList<SheetDef>& sheets) {
    for (const SheetDef& sheet : sheets)
        table().insert_or_assign(sheet.window, sheet);
}

const SheetDef* find(const QString& window) {
    const auto it = table().find(window);
    return it == table().end() ? nullptr : &it->second;
}

void setSigningStep(SigningStep step) {
    installedSigningStep() = std::move(step);
}

const SigningStep& signingStep() {
    return installedSigningStep();
}

} // namespace ReportSheets
