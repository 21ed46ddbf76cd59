#pragma once

#include <QString>

#include <functional>

// What the online check may do to the main window once it is shown.
struct VentanaPrincipalOnline {
    std::function<void()> marcarActualizacionOpcional;
    std::function<void()> mostrarSoloActualizarYSalir;
    // False when the window did not open (its loading failed and said why):
    // the online message is not shown either.
    bool mostrada = true;
};

struct ServiciosMissatgeria {
    // Tests the Internet connection.
    std::function<bool()> hayConexion;
    // Shows the main window (its loading runs before it becomes visible).
    std::function<VentanaPrincipalOnline()> mostrarVentanaPrincipal;
};

// Reads the online message and the published version when the Internet is
// reachable, shows the main window, then tells the user: a plain notice, an
// optional update (the update button marked) or a mandatory one (nothing but
// updating or leaving). Without a connection, or when no online database
// answers in time, it only shows the main window.
void ComprobarMissatgeria(const QString& clavePrograma, const ServiciosMissatgeria& servicios);
