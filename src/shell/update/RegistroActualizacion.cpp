/*
 * Hands the shell an opener that builds the update window over the main window, with an internet
 * check, and runs it until it closes.
 */
#include "shell/update/RegistroActualizacion.h"

#include "common/Internet.h"
#include "shell/UpdateWindowHook.h"
#include "shell/update/frmActualizar.h"

void registerUpdateWindow() {
    setUpdateWindowOpener([](QWidget* mainWindow) {
        frmActualizar window([] { return HayConexionInternet(); }, mainWindow);
        window.exec();
    });
}
