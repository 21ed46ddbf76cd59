#pragma once

#include "database/Db.h"

class QComboBox;

// The lists the forms choose a customer and a street type from.

// Empties the holder combo and its id combo, then fills them in step from
// Clientes in holder order: entry i of the first is a customer's Titular,
// entry i of the second its IdCliente; a customer without a name (Null or
// empty) is left out. Nothing is selected. On a failure the entries added so
// far stay and the error goes back to the caller.
bool LlenarComboTitulares(QComboBox* titulares, QComboBox* ids, QSqlDatabase db = Db::cn(),
                          Db::Error* error = nullptr);

// Appends the street types of Vias in name order (the combo is not emptied)
// and selects "Carrer" whatever its letter case, or nothing when there is
// none. A failure goes back to the caller.
bool LlenarComboVias(QComboBox* vias, Db::Error* error = nullptr);
