#pragma once

#include <QString>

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

// "<what> <path>: <reason>", naming the file as the user knows it.
QString message(const QString& what, const QString& path, int err, bool writing = true);

} // namespace FileReasons
