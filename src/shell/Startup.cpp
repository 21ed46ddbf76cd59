#include "shell/Startup.h"

#include "common/Globals.h"
#include "common/Messages.h"
#include "common/ProgramFolder.h"
#include "common/SystemRoutines.h"
#include "database/Connection.h"

#include <QApplication>
#include <QMainWindow>

int IniciarPrograma(QApplication& app) {
    FitxerINI = ProgramFolder::file(QStringLiteral("vesk.ini"));
    Db::Error error;
    if (!AbrirBaseDatos(&error))
        MostrarError(QStringLiteral("Vesk"), error.number, error.description);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vesk ") + VersionPrograma);
    window.showMaximized();
    return app.exec();
}
