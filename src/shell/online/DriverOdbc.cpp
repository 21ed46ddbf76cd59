/*
 * Registers the MariaDB ODBC driver in a unixODBC driver list kept by the program, by running the
 * configured installer command. The library comes from the installation setting or from a search
 * under /usr/lib. ODBCSYSINI and ODBCINSTINI point at the list before each run. Installing first
 * removes an earlier registration, then hands the installer a template file. The install and
 * remove functions return true on failure.
 */
#include "shell/online/DriverOdbc.h"

#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include "common/Programs.h"
#include "common/SystemRoutines.h"
#include "shell/online/ConfiguracioInstallacio.h"
#include "shell/online/OnlineSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>

namespace {

// The installer command is odbcinst when [ODBC] Instalador is empty or unset.
QString instalador() {
    return ConfiguracioInstallacio::valor(QStringLiteral("ODBC"), QStringLiteral("Instalador"),
                                          QStringLiteral("odbcinst"));
}

QString llistaDrivers(const QString& carpeta) {
    return QDir(carpeta).filePath(QStringLiteral("odbcinst.ini"));
}

// unixODBC reads and writes its driver list where these name it.
void apuntarUnixOdbc(const QString& carpeta) {
    // Both variables are set in this process's environment, so the installer started afterwards
    // inherits them; ODBCINSTINI then names the file within that folder.
    qputenv("ODBCSYSINI", QDir::toNativeSeparators(carpeta).toLocal8Bit());
    qputenv("ODBCINSTINI", "odbcinst.ini");
}

} // namespace

QString CarpetaDriversOdbc() {
    return ProgramFolder::file(QStringLiteral("odbc"));
}

QString BibliotecaDriverOdbc() {
    const QString configured = ConfiguracioInstallacio::bibliotecaDriverOdbc();
    // A configured path that is not an existing file yields empty; the system search is not tried.
    if (!configured.isEmpty())
        return QFileInfo(configured).isFile() ? configured : QString();
    const QString name = QStringLiteral("libmaodbc.so");
    const QDir lib(QStringLiteral("/usr/lib"));
    // The folders listed under /usr/lib are sorted by name without regard to case, and the first
    // one holding odbc/libmaodbc.so is taken; /usr/lib/odbc is tried last.
    QStringList arches = CarpetesAmbPrefix(lib.path(), QString(), true);
    std::sort(arches.begin(), arches.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& arch : arches) {
        const QString candidate = lib.filePath(arch + QStringLiteral("/odbc/") + name);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    const QString plain = lib.filePath(QStringLiteral("odbc/") + name);
    return QFileInfo(plain).isFile() ? plain : QString();
}

bool DriverOdbcRegistrado(const QString& carpeta) {
    return IniFile(llistaDrivers(carpeta))
        .sections()
        .contains(NombreDriverOdbc, Qt::CaseInsensitive);
}

bool DesinstalarDriverODBC(const QString& carpeta) {
    apuntarUnixOdbc(carpeta);
    return EjecutarYEsperar(instalador(), {QStringLiteral("-u"), QStringLiteral("-d"),
                                           QStringLiteral("-n"), NombreDriverOdbc});
}

bool InstalarDriverODBC(const QString& carpeta) {
    apuntarUnixOdbc(carpeta);
    // A driver already registered with this very library is left as it is:
    // removing and adding it again would write the same list, at the cost
    // of two runs of the installer at every start.
    const QString biblioteca = BibliotecaDriverOdbc();
    // Returning false reports success without running the installer, but only when the list
    // already names this exact library path.
    if (!biblioteca.isEmpty() && DriverOdbcRegistrado(carpeta) &&
        IniFile(llistaDrivers(carpeta)).value(NombreDriverOdbc, QStringLiteral("Driver")) ==
            biblioteca)
        return false;
    bool fallo = false;
    // A remover that fails to start ends the install with true before anything is written.
    if (DriverOdbcRegistrado(carpeta))
        fallo = DesinstalarDriverODBC(carpeta);
    if (fallo)
        return true;

    // The list folder must exist before the template is created in it; a library that was not
    // found also counts as a failure.
    if (!QDir().mkpath(carpeta) || biblioteca.isEmpty())
        return true;

    // The installer takes the driver's description from a template file.
    QTemporaryFile plantilla(QDir(carpeta).filePath(QStringLiteral("driver-XXXXXX.ini")));
    if (!plantilla.open())
        return true;
    // The driver name serves as both the section and the description, and the library path becomes
    // the Driver value.
    plantilla.write(QStringLiteral("[%1]\nDescription=%1\nDriver=%2\n")
                        .arg(NombreDriverOdbc, biblioteca)
                        .toUtf8());
    plantilla.close();
    // The temporary template is removed when plantilla goes out of scope, after the installer call
    // has returned.
    return EjecutarYEsperar(instalador(), {QStringLiteral("-i"), QStringLiteral("-d"),
                                           QStringLiteral("-f"), plantilla.fileName()});
}
