#pragma once

#include "certificates/shared/RecordTable.h"

#include <cstdint>

// The installation sketch's record: one row of table Croquis, keyed by
// IdProyecto (MAX + 1).

// The table as bindings to RegCroquis, RutaImatgeCroquis, the holder members
// of RegProyecto (with gIdCliente) and the company and technician snapshots.
// The load skips every Null column.
const RecordBinding& tablasCroquis();

// Resets the sketch: no holder (gIdCliente -1), the holder's texts, the
// description, the picture path and the date emptied. The kind options, the
// snapshots and the other members of RegProyecto keep their values.
void InicializarVariablesCroquis();

// Loads sketch `IdProyecto` when exactly one row has the number, the company
// and technician snapshots stored with it included. Does not reset first.
// False when a failure was reported.
bool CargarCroquis(std::int32_t IdProyecto);

// Saves the record under the number (updated, or added when new). False
// (after the error box) when nothing was saved.
bool GrabarCroquis(std::int32_t IdProyecto);
