#pragma once

#include "common/IniFile.h"

#include <QString>
#include <QStringList>

// The settings-file path of this run (program folder + "/vesk.ini"), set by the
// start-up.
extern QString FitxerINI;

// Reads a settings value: the value when it exists and is not empty, otherwise
// the default. The whole value comes back, however long.
QString LeerINI(const QString& file, const QString& section, const QString& key,
                const QString& defaultValue = QString());

// Writes a settings value, creating the file, section and key as needed.
// Returns false when the file cannot be written, with the reason in `error`
// (and `diskFull` set when space ran out); the file is then left whole as it
// was. An unchanged value writes nothing.
bool EscribirINI(const QString& file, const QString& section, const QString& key,
                 const QString& value, QString* error = nullptr, bool* diskFull = nullptr);
// Writes several values as EscribirINI writes one, in one rewrite of the file.
bool EscribirINI(const QString& file, const QList<IniFile::Entry>& entries,
                 QString* error = nullptr, bool* diskFull = nullptr);

// The error numbers a failed settings write reports: no space left, or any
// other failure to write the file.
inline constexpr long ErrorDiscPle = 61;
inline constexpr long ErrorAccesFitxer = 75;

// True when a plain, non-hidden file exists at the path. A pattern with '*' or
// '?' in the file name matches any such file in its folder.
bool ExisteArchivo(const QString& path);

// The names of the folders in `folder` whose names begin with `prefix` (in
// any case), hidden ones too; in no order. Symbolic links are left out, or
// taken as what they point to with `followLinks`. The folder is read once,
// without looking at the other entries one by one: the start-up reads the
// temporary folder, which can hold thousands.
QStringList CarpetesAmbPrefix(const QString& folder, const QString& prefix,
                              bool followLinks = false);
