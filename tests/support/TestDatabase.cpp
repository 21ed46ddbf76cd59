/*
 * Sets FitxerINI to the folder's vesk.ini before AbrirBaseDatos, and runs ActualizarEsquema only
 * when that succeeds; the error detail is discarded.
 */
#include "TestDatabase.h"

#include "TestProgramFolder.h"

#include "common/SystemRoutines.h"
#include "database/Connection.h"
#include "database/Schema.h"

bool openTestDatabase(const TestProgramFolder& folder) {
    FitxerINI = folder.file(QStringLiteral("vesk.ini"));
    Db::Error error;
    if (!AbrirBaseDatos(&error))
        return false;
    ActualizarEsquema();
    return true;
}
