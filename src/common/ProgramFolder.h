#pragma once

#include <QString>

// The root of every file the program uses: vesk.ini, vesk.mdb, rpt/, the seed
// files and butlletins. It is the executable's folder unless VESK_HOME names
// another one (tests always point it at a fresh temporary folder).
namespace ProgramFolder {

// Absolute path of the program folder, without a trailing separator.
QString path();

// Path of a file or folder inside the program folder ("rpt/rptIndividual.rpt").
QString file(const QString& relative);

} // namespace ProgramFolder
