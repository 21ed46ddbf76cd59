#pragma once

#include <QByteArray>
#include <QString>

// Unpacks a verified update archive (a zip, possibly enciphered with the
// archive password) into a staging folder. Every entry must be a plain file or
// folder inside it: absolute paths, ".." steps, links of any kind, special
// files, set-id or world-writable modes, two entries with one name (however
// spelt: "./rpt/a.rpt" is "rpt/a.rpt"), a name with a NUL byte, anything named
// like the user's data or its companions (vesk.mdb*, vesk.ini*), the user's
// documents (butlletins/) or the install's and the installation's own files
// (InstalacioActualitzacio::motiuNomReservat) and an unpacked total over the
// limit refuse the whole archive. Files are written 0644, folders 0755.
namespace ExtraccioActualitzacio {

// Why an entry's path is refused; empty when it is acceptable.
QString motiuCamiNoPermes(const QString& path);

// Extracts into carpeta (which must exist). False with the reason in *motiu
// on the first refused entry or read/write failure; the folder may then hold
// part of the archive and is the caller's to remove.
bool extreure(const QByteArray& arxiu, const QByteArray& contrasenya, const QString& carpeta,
              qint64 midaMaxima, QString* motiu);

} // namespace ExtraccioActualitzacio
