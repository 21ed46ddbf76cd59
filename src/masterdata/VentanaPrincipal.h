#pragma once

class QWidget;

// The main window (objectName "MDIfrmMain"), found among the top-level
// windows; nullptr when it is not open (tests, or before the start-up).
namespace VentanaPrincipal {
QWidget* buscar();
// Sets its Enabled state when it is open.
void habilitar(bool enabled);
} // namespace VentanaPrincipal
