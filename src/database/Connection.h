#pragma once

#include "database/Db.h"

// Opens `cn` on the database file named in vesk.ini: writes "\vesk.mdb" under
// [BASE DE DATOS] Ruta, reads it back and opens the program folder followed by
// that value (the leading backslash read as the folder separator). Sets RutaBD
// and CadenaConexion. On failure `cn` stays closed and the error says why.
bool AbrirBaseDatos(Db::Error* error);
