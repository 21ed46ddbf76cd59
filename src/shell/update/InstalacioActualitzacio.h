#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Moves the files of a complete staging folder into the program folder, as a
// journal: before the first file moves, the journal ("actualitzacio.diari")
// names the staging folder, the folder where replaced files wait and every
// file and folder the install touches. A failure puts everything back at once;
// a process killed half-way leaves the journal, and the next start puts
// everything back from it (recuperar), so the program folder is wholly old or
// wholly new. The running program's file ends as the backup (kept until the
// next start removes it).
namespace InstalacioActualitzacio {

// The program's own file, its backup and the journal, in the program folder.
// Constants, not objects, so the tools module that also names them holds no
// copy of its own.
inline constexpr QLatin1StringView Executable{"vesk"};
inline constexpr QLatin1StringView Backup{"Backup"};
inline constexpr QLatin1StringView Diari{"actualitzacio.diari"};

// The steps of a path inside the program folder as an archive or a journal
// spells it: both separators count, and empty and "." steps drop out, so
// "./rpt//a.rpt" and "rpt\\a.rpt" are both "rpt", "a.rpt".
QStringList passos(const QString& relativePath);

// Why an update may not write this path of the program folder: the user's
// database and settings with every companion of theirs (vesk.mdb*, vesk.ini*,
// at any depth), the user's signed documents (butlletins/), and at the top of
// the folder the install's own names (the journal, the backup, the staging
// and set-aside folders) and the installation's configuration
// (installacio.ini, which holds the update key, and odbc/). Empty when it may.
// The path is taken by its steps (passos).
QString motiuNomReservat(const QString& relativePath);

// Why the staged program file cannot replace this one (missing, empty, not an
// executable for this machine's architecture); empty when it can.
QString motiuProgramaNoValid(const QString& path);

// Why this user cannot install files into this folder (it may not make,
// rename or remove files there: the folder's mode, a read-only disk, no such
// folder); empty when it can.
QString motiuCarpetaNoEscrivible(const QString& folder);

// Why a work folder of the update could not be made in programFolder, the
// attempt having failed with the system error `err`.
QString motiuCarpetaDeTreball(const QString& programFolder, int err);

// Installs staging into programFolder; `executable` is the program file's name
// there and in the staging folder. Files get mode 0644, the program 0755. A
// folder a file goes into that this user cannot write to stops the install
// before anything moves. On success `instalats` (when given) gets the paths
// of the files installed, relative to programFolder.
bool instalar(const QString& staging, const QString& programFolder, const QString& executable,
              QString* motiu, QStringList* instalats = nullptr);

// At start-up: undoes an install a killed process left half done, removes the
// staging and set-aside folders of earlier updates and the backup. Returns
// false when an interrupted install could not be put back wholly.
bool recuperar(const QString& programFolder);

// For tests: called after each step of an install (0 = the journal is
// written, then one step per file moved); may end the process.
void setDespresDePas(std::function<void(int)> hook);

} // namespace InstalacioActualitzacio
