#pragma once

class QWidget;

// The main window as the other windows see it. A data form, a list window or
// the company window disables it while open and enables it again on closing,
// so only one piece of work runs at a time:
//     HabilitarVentanaPrincipal(false);   // on load
//     HabilitarVentanaPrincipal(true);    // on close
// Before the main window exists (tests of a single window) both calls do
// nothing.
QWidget* VentanaPrincipal();
void HabilitarVentanaPrincipal(bool enabled);

// Set by the main window itself when it is created; cleared when it goes.
void RegistrarVentanaPrincipal(QWidget* window);
