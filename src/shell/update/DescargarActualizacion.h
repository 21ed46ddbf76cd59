#pragma once

#include <QByteArray>
#include <QString>

class cFTP;

// Downloads the update archive from the primary FTP endpoint (the fallback
// when the primary does not connect), checks its signature, unpacks it into a
// staging folder and installs it. Returns true when the update FAILED, with a
// reason for the user in *motiu when there is one to tell; the installed
// program and the user's data are then as they were.
bool DescargarActualizacion(const QString& ejecutable, const QString& archivo,
                            const QByteArray& contrasenya, const QString& carpeta, cFTP& ftp,
                            QString* motiu);

// Unpacks a checked archive (signature already removed) into a staging folder
// of programFolder and installs it; false with the reason in *motiu, and then
// the program folder is as it was.
bool DesplegarActualitzacio(const QByteArray& arxiu, const QString& ejecutable,
                            const QByteArray& contrasenya, const QString& programFolder,
                            qint64 midaMaxima, QString* motiu);
