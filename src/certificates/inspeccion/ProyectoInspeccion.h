#pragma once

#include "certificates/shared/RecordTable.h"

#include <cstdint>

// The inspection certificates' records.
//
// A receiving installation (type 8, up to and above 5 bar) is stored in
// Inspeccion (sheet 1: head, holder, gas and use, power, appliance lines 1 to
// 4, the mark Campo1 "Receptora5" of the variant above 5 bar) and Inspeccion2
// (sheet 2: lines 5 to 9, the five check lists, result and state, CUPS). A
// common installation (type 9) is one row of InspeccionComuna, without
// appliance lines, CUPS or the lists other than AnomaPrc(0) and AnomaSecA.

// The bindings of Inspeccion and Inspeccion2 to RegProyecto, RegInspeccion and
// the snapshots, in save order.
const RecordBinding& tablasInspeccion();
// The binding of InspeccionComuna.
const RecordBinding& tablasInspeccionComuna();

// Resets what the inspection forms enter: texts "", numbers, flags and the
// check lists 0, gIdCliente -1, the technician's name "". The company
// snapshot, the rest of the technician snapshot and EsReceptora5 are kept.
void InicializarVariablesInspeccion();

// Loads a receiving inspection (each table only when exactly one row has the
// number; no reset first). The stored Campo1 sets EsReceptora5: "Receptora5"
// (exactly) gives true, anything else, empty or Null false; without a sheet-1
// row the flag is left as it was. False when a failure was reported.
bool CargarProyectoInspeccion(std::int32_t IdProyecto);

// Saves a receiving inspection: both rows, updated or added, in one
// transaction; Campo1 is "Receptora5" while EsReceptora5 is set and "" (never
// Null) otherwise. False (after the error box) when nothing was saved.
bool GrabarProyectoInspeccion(std::int32_t IdProyecto);

// Loads a common inspection; touches neither EsReceptora5 nor NumCups nor the
// appliance lines.
bool CargarProyectoInspeccionComuna(std::int32_t IdProyecto);

// Saves a common inspection as its InspeccionComuna row; Campo1 is always "".
bool GrabarProyectoInspeccionComuna(std::int32_t IdProyecto);
