#pragma once

#include <QString>

// Moves the files of a complete staging folder into the program folder. The
// program file goes last: the running one takes the backup name (kept until
// the next start removes it) and the new one takes its place. Files it
// replaces are kept aside and put back, and the program file restored from
// the backup, when any step fails.
namespace InstalacioActualitzacio {

// The program's own file and its backup, in the program folder.
inline const QString Executable = QStringLiteral("vesk");
inline const QString Backup = QStringLiteral("Backup");

// Installs staging into programFolder; `executable` is the program file's name
// there and in the staging folder.
bool instalar(const QString& staging, const QString& programFolder, const QString& executable,
              QString* motiu);

} // namespace InstalacioActualitzacio
