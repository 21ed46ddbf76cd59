#pragma once

#include <QByteArray>
#include <QString>

// Unpacks a verified update archive (a zip, possibly enciphered with the
// archive password) into a staging folder. Every entry must stay inside the
// folder: absolute paths, ".." steps, links that lead out, special files and
// anything named like the user's data (vesk.mdb, vesk.ini) refuse the whole
// archive.
namespace ExtraccioActualitzacio {

// Why an entry's path is refused; empty when it is acceptable.
QString motiuCamiNoPermes(const QString& path);

// Extracts into carpeta (which must exist). False with the reason in *motiu
// on the first refused entry or read/write failure; the folder may then hold
// part of the archive and is the caller's to remove.
bool extreure(const QByteArray& arxiu, const QByteArray& contrasenya, const QString& carpeta,
              QString* motiu);

} // namespace ExtraccioActualitzacio
