#pragma once

#include "certificates/shared/RecordTable.h"

#include <cstdint>

// The own-use LPG cylinder certificate's record: table GLPPropio, keyed by
// IdProyecto.

// The table as bindings: the LPG head, then PresionMaxima, NumeroEnvases,
// CapacidadEnvases and the four works options.
const RecordBinding& tablasGLPPropio();

// Resets what the own-use certificate uses: the head (gIdCliente -1, the
// technician's name "") and the own-use members of RegGLP. The tank members
// of RegGLP, the company snapshot and the rest of the technician stay.
void InicializarVariablesGLPPropio();

// Loads a stored certificate (only when exactly one row has the number). Does
// not reset first. False when a failure was reported.
bool CargarProyectoGLPPropio(std::int32_t IdProyecto);

// Saves the record under the number, updating or adding the row; Campo1 is
// written as "". False (after the error box) when nothing was saved.
bool GrabarProyectoGLPPropio(std::int32_t IdProyecto);
