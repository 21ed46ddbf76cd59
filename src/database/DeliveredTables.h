#pragma once

#include "database/Db.h"

// Creates, on the empty database behind `cn`, the eleven tables the program is
// delivered with (customers, company, technicians, simultaneity factors,
// appliance types, the two RITE tables and the four certificate tables, with
// their columns before the schema steps) and the rows of `TipusAparell`.
// All or nothing.
bool CrearTablasEntregadas(Db::Error* error);
