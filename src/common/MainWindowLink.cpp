/*
 * Keeps the registered main window in a function-local QPointer, which turns null by itself once
 * that window is destroyed.
 */
#include "common/MainWindowLink.h"

#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget>& slot() {
    static QPointer<QWidget> window;
    return window;
}
} // namespace

QWidget* VentanaPrincipal() {
    return slot().data();
}

void HabilitarVentanaPrincipal(bool enabled) {
    if (QWidget* window = slot().data())
        window->setEnabled(enabled);
}

void RegistrarVentanaPrincipal(QWidget* window) {
    slot() = window;
}
