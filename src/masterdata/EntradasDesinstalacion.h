#pragma once

#include <QString>
#include <QStringList>

// The list of installed programs: one INI file per program in a folder named
// by the setting [PROGRAMES] CarpetaDesinstal of vesk.ini (by default the
// "uninstall" folder of the user's data folder). The file's base name is the
// entry's key; its section [Uninstall] holds DisplayName, Publisher and
// InstallLocation.
namespace EntradasDesinstalacion {

QString carpeta();

// The keys of the entries, in name order.
QStringList claves();

// A value of an entry; the empty text when the entry or value is missing.
QString valor(const QString& clave, const QString& nombre);

} // namespace EntradasDesinstalacion
