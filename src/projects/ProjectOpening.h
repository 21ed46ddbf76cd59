#pragma once

#include "database/Db.h"

#include <cstdint>

// Opens a stored project in its type's data form for modification: sets the
// variant globals from the stored row, opens the registered data form (which
// reads Accion and NumProyecto itself), sets its caption (and the holder label
// of the types 1 to 3) and puts the technician chooser over it (not for
// anomaly corrections). The main window stays disabled; the data form enables
// it when it closes. Returns the data form (nullptr when none could be
// opened); `error` holds the last failure of any step.
class QWidget;
QWidget* AbrirProyectoParaModificar(int tipo, std::int32_t numProyecto, Db::Error* error);
