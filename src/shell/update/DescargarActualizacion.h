#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class cFTP;

// Downloads the update archive `archivo` of the server's folder `carpeta`
// from the primary FTP endpoint (the fallback when the primary does not
// connect) into *signat, through a file in `installacio` (the folder of the
// program's own files, where the update installs: the user's own folder is
// never written) that is gone afterwards. Returns true when the download
// FAILED, with the reason for the user in *motiu; nothing is then left
// behind, and *reintentable says whether running the update again may go
// otherwise (not for an archive over the size limit, which the server would
// send again).
bool DescargarActualizacion(const QString& archivo, const QString& carpeta,
                            const QString& installacio, cFTP& ftp, QByteArray* signat,
                            QString* motiu, bool* reintentable);

// Checks the signature of a downloaded archive, unpacks it into a staging
// folder of `installacio` and installs it; false with the reason for the user
// in *motiu, and then the installed program and the user's data are as they
// were. On success `instalats` gets the installed files, relative to
// `installacio`.
bool InstalarActualizacion(const QByteArray& signat, const QString& ejecutable,
                           const QByteArray& contrasenya, const QString& installacio,
                           QString* motiu, QStringList* instalats);

// Unpacks a checked archive (signature already removed) into a staging folder
// of programFolder and installs it; false with the reason in *motiu, and then
// the program folder is as it was. On success `instalats` (when given) gets
// the installed files, relative to programFolder.
bool DesplegarActualitzacio(const QByteArray& arxiu, const QString& ejecutable,
                            const QByteArray& contrasenya, const QString& programFolder,
                            qint64 midaMaxima, QString* motiu, QStringList* instalats = nullptr);
