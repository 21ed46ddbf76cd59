#pragma once

#include "database/Db.h"
#include "reports/ReportSheets.h"

#include <QList>

// Which sheets a stored project has, as its type's description says: the
// certificate's own, then the responsible-person declaration's three, which
// every type with a declaration shares.
namespace ProjectSheets {

// Flags of a project that choose its sheets.
struct ProjectFlags {
    bool esNova = false;       // types 1-3: a new building has no sheet 2
    bool esReceptora5 = false; // type 8: above 5 bar, no sheet 3
    bool declaracio = false;   // add the three declaration sheets (types below)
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
QList<ReportSheets::ProjectSheet> sheetsForProject(int tipoCertificado, int n,
                                                   const ProjectFlags& flags);

// The declaration's report windows; each reads the query of the type it is
// given (the type's description names it).
QList<SheetDef> declarationSheets();

} // namespace ProjectSheets
