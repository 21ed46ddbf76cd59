/*
 * Finds the main window by its object name among the application's top-level widgets and switches
 * its Enabled state.
 */
#include "masterdata/VentanaPrincipal.h"

#include <QApplication>
#include <QWidget>

namespace VentanaPrincipal {

QWidget* buscar() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MDIfrmMain"))
            return w;
    return nullptr;
}

void habilitar(bool enabled) {
    if (QWidget* main = buscar())
        main->setEnabled(enabled);
}

} // namespace VentanaPrincipal
