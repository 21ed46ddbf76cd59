/*
 * Starts the Qt application named Vesk, arms the optional start-up probe, and hands control to
 * EjecutarPrograma.
 */
#include <QApplication>

#include "StartupProbe.h"
#include "shell/Startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk"));
    StartupProbe::installIfAsked(app);
    return EjecutarPrograma(app);
}
