#pragma once

#include "database/Db.h"

#include <QString>
#include <QStringList>

// The list of installed programs: one INI file per program in a folder named
// by the setting [PROGRAMES] CarpetaDesinstal of vesk.ini (by default the
// "uninstall" folder of the user's data folder). The file's base name is the
// entry's key; its section [Uninstall] holds DisplayName, Publisher and
// InstallLocation.
namespace EntradasDesinstalacion {

QString carpeta();

// The keys of the entries, in name order. A missing folder holds no entry; one
// that cannot be read sets `error`.
QStringList claves(Db::Error* error = nullptr);

// A value of an entry; the empty text when the entry or value is missing. An
// entry that cannot be read sets `error`.
QString valor(const QString& clave, const QString& nombre, Db::Error* error = nullptr);

} // namespace EntradasDesinstalacion
