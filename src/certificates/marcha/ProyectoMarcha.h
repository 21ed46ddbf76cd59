#pragma once

#include "certificates/shared/RecordTable.h"

#include <cstdint>

// The commissioning certificate's record: tables Marcha (date, agent, holder,
// site, kind of work, gas type, ENAC/SAT/manufacturer) and Marcha2 (the eleven
// appliance rows as numbered columns), both keyed by IdProyecto.

// The two tables as bindings to RegMarcha, RegProyecto and gIdCliente.
// Marcha.Campo1 belongs to no member: it is never written nor read.
const RecordBinding& tablasMarcha();

// Empties the certificate: every text "", flags and numbers 0, gIdCliente -1,
// and the technician's name. The company snapshot and the members of
// RegProyecto that other types use keep their values.
void InicializarVariablesMarcha();

// Loads a stored certificate (each table only when exactly one row has the
// number). Does not reset first. The codes and street types added by a later
// version are skipped when Null, and so is IdCliente (the holder stays as the
// reset left it, -1); a Null anywhere else keeps the member and is reported.
// False when a failure was reported.
bool CargarProyectoMarcha(std::int32_t IdProyecto);

// Saves the record under the number: one row in each table, updated or added,
// both in one transaction. Campo1 is left as the row holds it. False (after
// the error box) when nothing was saved.
bool GrabarProyectoMarcha(std::int32_t IdProyecto);
