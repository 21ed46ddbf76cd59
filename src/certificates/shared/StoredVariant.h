#pragma once

#include "database/Db.h"

#include <cstdint>

// Sets the variant globals of a stored project before a data form or a sheet
// of its type is touched, as the type's description says: EsNova (the
// new-building types), EsReceptora5 (set from the receiving inspection's
// mark, cleared for the common inspection), TipoRevision (the review). Other
// globals are left alone. The marks compare exactly; a Null or a missing row
// counts as no mark. False and the error when the read failed; the flag is
// then left cleared.
bool LeerVarianteProyecto(int tipo, std::int32_t numProyecto, Db::Error* error = nullptr);
