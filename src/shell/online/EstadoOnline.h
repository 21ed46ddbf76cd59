#pragma once

#include <QString>

// What the online database says to this program: its message with the update
// and mandatory flags, and the published version.
struct EstadoOnline {
    QString mensaje;
    int actualizacion = 0;
    int obligatoria = 0;
    QString versionPublicada;
};

// What the user is told after the main window is shown.
enum class AvisoOnline { Ninguno, Informacion, ActualizacionOpcional, ActualizacionObligatoria };

// A version text ("3.44") as the number the versions are compared by, read
// with the point or the comma whatever the machine's locale, times 1000; 0
// when it is not a number.
double NumeroVersion(const QString& version);

// Decides the notice: none without a message; a plain notice unless the
// message announces an update; an update only when the published version is
// newer than the running one.
AvisoOnline DecidirAviso(const EstadoOnline& estado, const QString& versionPrograma);

// Reads the message of the program key and the published version through
// the ODBC connection strings, the primary first, waiting at most
// `segundos` for a server (a hanging one is left behind). Returns what could
// be read; a failure leaves the values empty or 0.
EstadoOnline LeerEstadoOnline(const QString& clavePrograma, const QString& conexionPrimaria,
                              const QString& conexionSecundaria, int segundos);
