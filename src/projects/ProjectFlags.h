#pragma once

#include "database/Db.h"

#include <cstdint>

// Sets the variant globals of a stored project before a data form or a report
// window of its type is touched: EsNova (types 1 to 3), TipoRevision (6),
// EsReceptora5 (8 from the stored mark, 9 cleared). Other types and other
// globals are left alone. False and the error when the read failed; the flag
// is then left cleared.
bool LeerVarianteProyecto(int tipo, std::int32_t numProyecto, Db::Error* error = nullptr);
