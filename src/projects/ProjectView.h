#pragma once

#include "database/Db.h"

#include <cstdint>

// Viewing a stored project's certificate sheets: the declaration question
// (types that carry the declaration), the variant globals from the stored
// row, every sheet of the project loaded into one viewer window (the report
// subsystem's table of sheets says which), the end message. The viewer stays
// open. False and the last failure when a step failed; the end
// message is shown all the same.
bool VisualizarProyecto(int tipo, std::int32_t numProyecto, Db::Error* error = nullptr);
