#pragma once

#include "database/Db.h"
#include "reports/ReportSheet.h"

#include <QList>
#include <QString>

#include <functional>

// The table of report windows, and which sheets a project has.
namespace ReportSheets {

// The sheet of a report window, or nullptr for an unknown name.
const SheetDef* find(const QString& window);
// Every report window, in the table's order.
const QList<SheetDef>& all();

// The signing step that runs after a PDF export of a sheet whose `firma` is
// set. The signing code installs it; it decides by the signing globals whether
// to sign. It returns false when the sheet's file is gone because signing
// failed. Without a step installed the files stay unsigned.
using SigningStep = std::function<bool(const QString& pdfPath)>;
void setSigningStep(SigningStep step);
const SigningStep& signingStep();

// Flags of a project that choose its sheets.
struct ProjectFlags {
    bool esNova = false;       // types 1-3: a new building has no sheet 2
    bool esReceptora5 = false; // type 8: above 5 bar, no sheet 3
    bool declaracio = false;   // add the three declaration sheets (types below)
};

// One sheet of a project, in the order it is viewed, printed or exported.
struct ProjectSheet {
    QString window;          // report window, as ReportSheets::find knows it
    SheetArgs args;          // n, and tipo / variante where the window takes them
    QString pdfSuffix;       // the file is folder + "/" + n + pdfSuffix
    bool declaracio = false; // a sheet of the responsible-person declaration
};

// The stored flags of project n (see LeerVarianteProyecto, which also sets
// the globals the report windows read); the error when they could not be
// read.
ProjectFlags storedFlags(int tipoCertificado, int n, Db::Error* error);

// True for the types whose certificates carry the responsible-person
// declaration.
bool tieneDeclaracion(int tipoCertificado);

// The sheets of project n of a type, in order: the certificate's own, then,
// when asked and the type has it, the declaration's three.
QList<ProjectSheet> sheetsForProject(int tipoCertificado, int n, const ProjectFlags& flags);

} // namespace ReportSheets
