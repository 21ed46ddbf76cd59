#pragma once

#include "certificates/shared/RecordTable.h"

#include <cstdint>

// The common-installation certificate's record: tables Comuna (sheet 1) and
// Comuna2 (representative, site, uses, plan and right of way), both keyed by
// IdProyecto.

// The two tables as bindings to RegProyecto, RegComunaEscomesa, the
// snapshots and EsNova.
const RecordBinding& tablasComuna();

// Resets the members the common installation uses: texts "", numbers and
// flags 0, gIdCliente -1, NumEnvasos "0", the technician's name and welder
// "". The company snapshot, the rest of the technician snapshot, EsNova,
// gPotTotal and the members of other types keep their values.
void InicializarVariablesComuna();

// Loads a stored certificate into the record (each table only when exactly one
// row has the number). Does not reset first. Campo1 "nova" sets EsNova, and
// nothing clears it. False when a failure was reported.
bool CargarProyectoComuna(std::int32_t IdProyecto);

// Saves the record under the number: one row in each table, updated or added,
// both in one transaction. False (after the error box) when nothing was saved.
bool GrabarProyectoComuna(std::int32_t IdProyecto);
