#pragma once

#include <QFile>
#include <QString>

// Files the program reads by a name the user or a template gives (pictures,
// templates): only regular files are read. A FIFO, a device or a socket under
// such a name would hold the reader until another program wrote to it, or
// pour out bytes for ever.
namespace RegularFile {

// Opens `file` for reading on the regular file at `path` (a link is
// followed), without waiting on whatever else is there; false, with `file`
// closed, for anything but a regular file and for one that cannot be read,
// with the reason in Catalan in `why` ("no existeix", "no és un fitxer
// normal"…).
bool open(QFile& file, const QString& path, QString* why = nullptr);

} // namespace RegularFile
