#pragma once

#include "certificates/shared/RecordTable.h"

#include <cstdint>

// The record routines of the two vehicle certificates over RegVehiclesEsbarjo:
// the certificate row in VehiclesEsbarjo, keyed by the database (ProId), and
// the appliance slots in VehiclesEsbarjoAparells, one row per slot holding
// anything at its position 0..8. Saves run in one transaction and show the
// error box on failure; loads read what converts and show the last failure.

// The installation in a recreational vehicle (type 12): the row without
// TipGas and EsCertGLP, and its appliance slots.
const RecordBinding& tablasVehiclesEsbarjo();
// The review of LPG cylinders (type 14): the row with TipGas and EsCertGLP
// set; no appliance slots.
const RecordBinding& tablasVehiclesEsbarjoGLP();
// A copied review: its row as the review saves it, and the appliance slots
// the record holds.
const RecordBinding& tablasCopiaVehiclesEsbarjoGLP();

// Today's date, CliId -1, holder, vehicle and document members empty,
// CerCroquis true, every slot empty with position -1. The number, the
// company and technician snapshot and TipGas are kept.
void InicializarVariablesVehiclesEsbarjo();
// The same, TipGas 0 too.
void InicializarVariablesVehiclesEsbarjoGLP();

// Reads the row numbered ProId (when exactly one) and its appliance rows,
// each in the slot of its position; a position outside 0..8 is reported.
// False when anything was reported.
bool CargarProyectoVehiclesEsbarjo(std::int32_t ProId);
// The same with TipGas.
bool CargarProyectoVehiclesEsbarjoGLP(std::int32_t ProId);

// Saves an installation: under 0 a new row (EsCertGLP false) whose number
// goes back into ProId, under a stored number that row (its TipGas and
// EsCertGLP kept; added again with EsCertGLP false when another program
// deleted it); the appliance rows are replaced by the slots holding
// anything. False (after the error box) when nothing was saved.
bool GrabarProyectoVehiclesEsbarjo(std::int32_t& ProId);
// Saves a review: the row with TipGas and EsCertGLP true; appliance rows
// stored under the number stay as they are.
bool GrabarProyectoVehiclesEsbarjoGLP(std::int32_t& ProId);
