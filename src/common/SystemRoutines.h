#pragma once

#include <QString>

// The settings-file path of this run (program folder + "/vesk.ini"), set by the
// start-up.
extern QString FitxerINI;

// Reads a settings value: the value when it exists and is not empty, otherwise
// the default. At most 254 characters come back, as the profile service gives.
QString LeerINI(const QString& file, const QString& section, const QString& key,
                const QString& defaultValue = QString());

// Writes a settings value, creating the file, section and key as needed.
// Returns false when the file cannot be written (callers that ignore the
// failure may do so).
bool EscribirINI(const QString& file, const QString& section, const QString& key,
                 const QString& value);

// True when a plain, non-hidden file exists at the path. A pattern with '*' or
// '?' in the file name matches any such file in its folder.
bool ExisteArchivo(const QString& path);
