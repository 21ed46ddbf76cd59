#pragma once

#include <QString>

// The root of every file the program uses: vesk.ini, vesk.mdb, rpt/, the seed
// files and butlletins. It is the executable's folder unless VESK_HOME names
// another one (tests always point it at a fresh temporary folder). The files
// that come with the program (templates, seed files, the installation's
// configuration) are taken from beside the executable when that other folder
// has no copy of its own.
namespace ProgramFolder {

// Absolute path of the program folder, without a trailing separator.
QString path();

// Path of a file or folder inside the program folder ("rpt/rptIndividual.rpt").
QString file(const QString& relative);

// Path of a file that comes with the program: the program folder's own copy,
// else the one beside the executable, else (neither exists) the program
// folder's path, which names what is missing.
QString shipped(const QString& relative);

} // namespace ProgramFolder
