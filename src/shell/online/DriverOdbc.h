#pragma once

#include <QString>

// The ODBC driver of the online database: the MariaDB ODBC driver of the
// system, registered under the program's driver name with unixODBC's own
// installer (odbcinst) in a driver list that the program keeps in its folder,
// so that no administrator right is needed. ODBCSYSINI points unixODBC, for
// this process and the installer it starts, at that list.

// The folder of the program's driver list (program folder + "/odbc").
QString CarpetaDriversOdbc();

// The driver library to register: the installation's setting, otherwise the
// library the system package installs; empty when none is found.
QString BibliotecaDriverOdbc();

// True when the driver list in carpeta names the driver.
bool DriverOdbcRegistrado(const QString& carpeta);

// Registers the driver in the list of carpeta, removing an earlier
// registration first. Returns true when the installation FAILED: the remover
// or the installer could not be started, or the driver library is missing.
bool InstalarDriverODBC(const QString& carpeta);

// Runs the remover; true when it could not be started.
bool DesinstalarDriverODBC(const QString& carpeta);
