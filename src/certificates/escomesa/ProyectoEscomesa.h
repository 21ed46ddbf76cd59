#pragma once

#include "certificates/shared/RecordTable.h"

#include <cstdint>

// The service-line certificate's record: tables Escomesa (sheet 1) and
// Escomesa2 (representative, site, uses and technique), both keyed by
// IdProyecto.

// The two tables as bindings to RegProyecto, RegComunaEscomesa, the
// snapshots and EsNova.
const RecordBinding& tablasEscomesa();

// Resets the members the service line uses: texts "" (ResistenciaMecanica
// "0"), numbers and flags 0, gIdCliente -1, the technician's name and welder
// "". The company snapshot, the rest of the technician snapshot, EsNova,
// gPotTotal and the members of other types keep their values.
void InicializarVariablesEscomesa();

// Loads a stored certificate into the record (each table only when exactly one
// row has the number). Does not reset first. Campo1 "nova" sets EsNova, and
// nothing clears it. False when a failure was reported.
bool CargarProyectoEscomesa(std::int32_t IdProyecto);

// Saves the record under the number: one row in each table, updated or added,
// both in one transaction. False (after the error box) when nothing was saved.
bool GrabarProyectoEscomesa(std::int32_t IdProyecto);
