#pragma once

#include "database/Db.h"

#include <functional>

// Brings the database behind `cn` up to date: the thirteen schema steps and the
// simultaneity refill, in their fixed order. Safe to run on an up-to-date file:
// then it only probes one guard column per batch and the simultaneity marker.
// `progres` (when given) hears (step, steps) before each step and at the end;
// the work grows linearly with the rows of the file.
//
// All of it is one transaction. A failure of the file (no room on the disk, a
// disk error) stops it at once and undoes it whole: false, with the failure
// in `error`, and the file as it was before.
bool ActualizarEsquema(const std::function<void(int, int)>& progres = {},
                       Db::Error* error = nullptr);

// The steps, in the order ActualizarEsquema runs them. Each batch of a step
// runs only when its guard column is missing, as one transaction.
void MigrarTablasBase();              // 1: delivered tables' columns, Revision
void CrearTablasMarcha();             // 2: Marcha, Marcha2
void CrearTablasPoblacionesVias();    // 3: Poblaciones, Vias and their seed rows
void AgregarCamposIdViaIdPob();       // 4: street-type and town code columns
void CrearTablasHoja2();              // 5: Revision variant, second sheets
void AgregarCamposEmplazamiento();    // 6: site columns of the second sheets
void CrearTablasInspeccion();         // 7: inspection tables
void CrearTablasGLP();                // 8: LPG tables, sheet-2 columns
void CrearTablasGLPDepositos23();     // 9: LPG tank and pipe tables
void AgregarIdCliente();              // 10: customer links
void CrearTablasVehiclesCorreccion(); // 11: vehicle and correction tables
void AgregarCamposTipGas();           // 12: vehicle gas type
// (the simultaneity refill, CargarTablaSimultaneidad, runs here)
void AgregarCamposPaisComarca(); // 13: customer country and county
