#pragma once

#include "certificates/shared/RecordTable.h"

#include <cstdint>

// The anomaly-correction certificate's record: one row of table
// CorreccionAnomalias, numbered by the database (auto-increment ProId).

// The table as bindings to RegCorreccionAnomalias.
const RecordBinding& tablasCorreccionAnomalias();

// Resets the record: ProData today ("dd/mm/yyyy"), CliId -1, texts "", codes
// and flags 0. Nothing else is touched.
void InicializarVariablesCorreccionAnomalias();

// Loads the row numbered ProId when exactly one has that number. A column
// that does not convert leaves its member; the rest still loads and the box
// reports the last failure. False when a failure was reported.
bool CargarProyectoCorreccionAnomalias(std::int32_t ProId);

// Saves the record: rewrites the row numbered `ProId` when there is one,
// otherwise adds a row that the database numbers and puts its number into
// `ProId`. False (after the error box) when nothing was saved.
bool GrabarProyectoCorreccionAnomalias(std::int32_t& ProId);
