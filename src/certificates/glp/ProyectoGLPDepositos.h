#pragma once

#include "certificates/shared/RecordTable.h"

#include <cstdint>

// The LPG tank-storage certificate's record: tables GLPDepositos (the
// certificate sheet), GLPDepositos2 (five tanks) and GLPDepositos3 (three
// rows of pipes, extinguishers and other fire protection, and the notes), all
// keyed by IdProyecto.

// The three tables as bindings, in save order.
const RecordBinding& tablasGLPDepositos();

// Resets what the tank storage uses: the head (gIdCliente -1, the
// technician's name "") and the tank members of RegGLP. PresionMaxima,
// NumeroEnvases and CapacidadEnvases, the company snapshot and the rest of
// the technician stay.
void InicializarVariablesGLPDepositos();

// Loads a stored certificate, each table only when exactly one row has the
// number (a missing row leaves its members alone). Does not reset first.
// False when a failure was reported.
bool CargarProyectoGLPDepositos(std::int32_t IdProyecto);

// Saves the record under the number: one row in each of the three tables,
// updated or added, all in one transaction, so a number that had only some of
// its rows gets the others. False (after the error box) when nothing was
// saved.
bool GrabarProyectoGLPDepositos(std::int32_t IdProyecto);
