#pragma once

#include "reports/ReportSheet.h"

#include <QList>
#include <QString>

#include <functional>

// The table of report windows, filled by the owners of the sheets (each
// certificate type registers its own), and the signing step of a PDF export.
namespace ReportSheets {

// Adds report windows to the table; one of a name already there replaces it.
void add(const QList<SheetDef>& sheets);
// The sheet of a report window, or nullptr for a name not in the table.
const SheetDef* find(const QString& window);

// The signing step that runs after a PDF export of a sheet whose `firma` is
// set. The signing code installs it; it decides by the signing globals whether
// to sign. It returns false when the sheet's file is gone because signing
// failed, with the reason in *motiu. Without a step installed the files stay
// unsigned.
using SigningStep = std::function<bool(const QString& pdfPath, QString* motiu)>;
void setSigningStep(SigningStep step);
const SigningStep& signingStep();

// One sheet of a project, in the order it is viewed, printed or exported.
struct ProjectSheet {
    QString window;          // report window, as ReportSheets::find knows it
    SheetArgs args;          // n, and tipo / variante where the window takes them
    QString pdfSuffix;       // the file is folder + "/" + n + pdfSuffix
    bool declaracio = false; // a sheet of the responsible-person declaration
};

} // namespace ReportSheets
