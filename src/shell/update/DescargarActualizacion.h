#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class cFTP;

// Downloads the update archive from the primary FTP endpoint (the fallback
// when the primary does not connect) into `installacio` (the folder of the
// program's own files, where the update installs: the user's own folder is
// never written), checks its signature, unpacks it into a staging folder
// there and installs it. Returns true when the update FAILED, with the reason
// for the user in *motiu; the installed program and the user's data are then
// as they were, and *reintentable says whether running the update again may
// go otherwise (not for an archive over the size limit, which the server
// would send again). On success `instalats` gets the installed files,
// relative to `installacio`.
bool DescargarActualizacion(const QString& ejecutable, const QString& archivo,
                            const QByteArray& contrasenya, const QString& carpeta,
                            const QString& installacio, cFTP& ftp, QString* motiu,
                            QStringList* instalats, bool* reintentable);

// Unpacks a checked archive (signature already removed) into a staging folder
// of programFolder and installs it; false with the reason in *motiu, and then
// the program folder is as it was. On success `instalats` (when given) gets
// the installed files, relative to programFolder.
bool DesplegarActualitzacio(const QByteArray& arxiu, const QString& ejecutable,
                            const QByteArray& contrasenya, const QString& programFolder,
                            qint64 midaMaxima, QString* motiu, QStringList* instalats = nullptr);
