#pragma once

#include "certificates/shared/RecordTable.h"

#include <cstdint>

// The individual installation certificate's record: tables Individual (sheet
// 1, appliance rows 1 to 4) and Individual2 (sheet 2, rows 5 to 9), both keyed
// by IdProyecto.

// The two tables as bindings to RegProyecto, the snapshots and EsNova.
const RecordBinding& tablasIndividual();

// Resets the members the individual certificate uses: texts "", numbers and
// flags 0, gIdCliente -1, the technician's name "". The company snapshot, the
// rest of the technician snapshot, EsNova and the members of other types
// (Campo8, Campo9, CabalMaxim, ...) keep their values.
void InicializarVariablesIndividual();

// Loads a stored certificate into the record (each table only when exactly one
// row has the number). Does not reset first. Campo1 "nova" sets EsNova, and
// nothing clears it. False when a failure was reported.
bool CargarProyectoIndividual(std::int32_t IdProyecto);

// Saves the record under the number: one row in each table, updated or added,
// both in one transaction. Campo1 gets "nova" only while EsNova is set. False
// (after the error box) when nothing was saved.
bool GrabarProyectoIndividual(std::int32_t IdProyecto);
