/*
 * Runs the start-up online check: it reads the online state when a connection exists, shows the
 * main window through the supplied services, and then acts on what DecidirAviso chose.
 */
#include "shell/online/ComprobarMissatgeria.h"

#include "common/Messages.h"
#include "common/ProgramVersion.h"
#include "shell/online/ConfiguracioInstallacio.h"
#include "shell/online/EstadoOnline.h"
#include "shell/online/OnlineSettings.h"

void ComprobarMissatgeria(const QString& clavePrograma, const ServiciosMissatgeria& servicios) {
    EstadoOnline estado;
    // Without a connection estado keeps its default empty message, so DecidirAviso yields Ninguno
    // and only the main window is shown.
    if (servicios.hayConexion())
        estado = LeerEstadoOnline(clavePrograma, ConexionesOnline[0], ConexionesOnline[1],
                                  ConfiguracioInstallacio::tempsEsperaOnline());

    // The window is shown before any notice, so the update marks below act on a loaded window.
    const VentanaPrincipalOnline ventana = servicios.mostrarVentanaPrincipal();
    if (!ventana.mostrada)
        return;
    const QString titulo = QStringLiteral("Sistema");
    switch (DecidirAviso(estado, Versio)) {
    case AvisoOnline::Ninguno:
        break;
    case AvisoOnline::Informacion:
        MsgBox(estado.mensaje, MsgStyle::vbInformation, titulo);
        break;
    case AvisoOnline::ActualizacionOpcional:
        // The window is changed before the box appears, so the marked button is already in place
        // while the user reads the message.
        ventana.marcarActualizacionOpcional();
        MsgBox(estado.mensaje, MsgStyle::vbExclamation, titulo);
        break;
    case AvisoOnline::ActualizacionObligatoria:
        ventana.mostrarSoloActualizarYSalir();
        MsgBox(estado.mensaje, MsgStyle::vbCritical, titulo);
        break;
    }
}
