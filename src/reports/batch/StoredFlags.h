#pragma once

#include "reports/ReportSheets.h"

// Reads the stored marks of a project that choose its sheets and sets the
// globals the report windows read: EsNova for types 1-3 ("nova" in Campo1),
// EsReceptora5 for type 8 ("Receptora5") and 9 (always off), TipoRevision for
// type 6. The marks compare exactly; a Null counts as no mark.
class StoredFlags {
public:
    static ReportSheets::ProjectFlags read(int tipoCertificado, int n);
};
