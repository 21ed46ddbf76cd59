#pragma once

#include <QString>

// The files that hold personal data or enciphered passwords (the database
// with its companions, the settings files) are readable and writable by their
// owner only, whatever the umask: nobody else on the machine reads the
// customers' names and tax ids or the online passwords. PDF files and sheets
// follow the umask as any document does.
namespace PrivateFiles {

// Readies an empty file at `path` for the program to write from its first
// byte, readable and writable by its owner only: a missing file, also where a
// link that leads nowhere points, is created 0600; an empty file of this
// user's, also through a link, gets that mode on the open file. An empty file
// of another user's keeps its mode. True when an empty regular file is there
// afterwards.
bool create(const QString& path);

// Takes every right of the group and of others from an existing file (a
// missing one is left missing); false when the file keeps some.
bool restrictToOwner(const QString& path);

} // namespace PrivateFiles
