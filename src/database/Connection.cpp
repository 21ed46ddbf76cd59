#include "database/Connection.h"

#include "common/Globals.h"
#include "common/ProgramFolder.h"
#include "common/SystemRoutines.h"

#include <QDir>

bool AbrirBaseDatos(Db::Error* error) {
    if (FitxerINI.isEmpty())
        FitxerINI = ProgramFolder::file(QStringLiteral("vesk.ini"));
    EscribirINI(FitxerINI, QStringLiteral("BASE DE DATOS"), QStringLiteral("Ruta"),
                QStringLiteral("\\vesk.mdb"));
    // The stored value keeps its Windows form; here the backslash is the
    // folder separator.
    QString ruta = LeerINI(FitxerINI, QStringLiteral("BASE DE DATOS"), QStringLiteral("Ruta"));
    ruta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    RutaBD = ProgramFolder::path() + ruta;
    CadenaConexion = RutaBD;
    return Db::open(RutaBD, error);
}
