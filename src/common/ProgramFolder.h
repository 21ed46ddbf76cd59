#pragma once

#include <QString>
#include <QStringList>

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

// The folder of the executable, without a trailing separator: the program
// file, its tools module and the files that come with it are there, and an
// update installs there.
QString installation();

// True when the program folder is this folder itself, however it is spelt.
bool sameAs(const QString& folder);

// Of these files of `folder` (paths relative to it), those the program folder
// holds a copy of its own of; none when the program folder is `folder`. For
// the installation's folder, these are the copies the program reads instead
// (see shipped).
QStringList ownCopies(const QString& folder, const QStringList& relatives);

// Path of a file that comes with the program: the program folder's own copy,
// else the one in the installation's folder, else (neither exists) the
// program folder's path, which names what is missing.
QString shipped(const QString& relative);

} // namespace ProgramFolder
