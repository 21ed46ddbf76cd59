#pragma once

#include <QString>

#include <cerrno>

// Why a file or folder could not be used, in Catalan, for the messages the
// program shows: the system's own texts (strerror, QFile::errorString) are in
// the machine's language, usually English.
namespace FileReasons {

// The reason for the system error `err` (an errno value), without the file's
// name: "no hi té permís d'escriptura", "el disc és ple", "no existeix"…
// `writing` chooses between the read and the write wording of a permission.
QString reason(int err, bool writing = true);

// The reason a folder cannot take a new file, read off the folder itself:
// it does not exist, is not a folder, or cannot be written. Empty when
// nothing is wrong that can be seen from outside.
QString folderReason(const QString& folder);

// The reason a new file could not be made at `path`, the attempt having
// failed with `err`: where a folder on the way is what is wrong, it is named
// ("la carpeta /a/b no existeix", "/a/b no és una carpeta"); otherwise the
// reason of `err`.
QString newFileReason(const QString& path, int err);

// The reason the folder `folder` could not be made (with its parents), the
// attempt having failed with `err`: a file has its name, a path above it is
// not a folder, or the nearest folder above cannot be written.
QString newFolderReason(const QString& folder, int err = EACCES);

// The reason the file at `path` cannot be read, read off the file itself: it
// does not exist, is a folder or no regular file, or this user may not read
// it. Empty when nothing is wrong that can be seen from outside.
QString unreadableReason(const QString& path);

// "<what> <path>: <reason>.", naming the file as the user knows it.
QString message(const QString& what, const QString& path, int err, bool writing = true);
QString message(const QString& what, const QString& path, const QString& reason);

// The reason the file at `path` could not be read: read off the file
// (unreadableReason) or, when the file looks sound, the system error `err`.
QString readReason(const QString& path, int err = EIO);

// "No es pot llegir el fitxer <path>: <reason>.", with readReason.
QString readMessage(const QString& path, int err = EIO);

} // namespace FileReasons
