#pragma once

#include <QString>

// The files that hold personal data or enciphered passwords (the database
// with its companions, the settings files) are readable and writable by their
// owner only, whatever the umask: nobody else on the machine reads the
// customers' names and tax ids or the online passwords. PDF files and sheets
// follow the umask as any document does.
namespace PrivateFiles {

// Creates an empty file with mode 0600 when nothing is at `path`; true when
// the file is there afterwards.
bool create(const QString& path);

// Takes every right of the group and of others from an existing file (a
// missing one is left missing); false when the file keeps some.
bool restrictToOwner(const QString& path);

} // namespace PrivateFiles
