/*
 * Reads the installed-program entries kept as INI files in one folder. carpeta() finds the folder,
 * claves() lists the entries by file name, and valor() reads one value of an entry's [Uninstall]
 * section. A missing folder or file reads as empty without an error; only one that exists but
 * cannot be read sets the optional error.
 */
#include "masterdata/EntradasDesinstalacion.h"

#include "common/FileReasons.h"
#include "common/IniFile.h"
#include "common/SystemRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

namespace EntradasDesinstalacion {

namespace {
const QString kExtension = QStringLiteral(".ini");
}

// A non-empty setting wins; otherwise the "uninstall" folder under the platform's generic data
// location is used.
QString carpeta() {
    const QString configurada =
        LeerINI(FitxerINI, QStringLiteral("PROGRAMES"), QStringLiteral("CarpetaDesinstal"));
    if (!configurada.isEmpty())
        return configurada;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/uninstall");
}

QStringList claves(Db::Error* error) {
    const QString folder = carpeta();
    const QFileInfo info(folder);
    // A folder that does not exist is not an error: it simply holds no entries.
    if (!info.exists())
        return {};
    // The reason gives EACCES for an unreadable folder, or says that the path is not a folder.
    if (!info.isDir() || !info.isReadable()) {
        if (error)
            *error = {ErrorAccesFitxer,
                      FileReasons::message(QStringLiteral("No es pot llegir la carpeta"), folder,
                                           info.isDir() ? FileReasons::reason(EACCES, false)
                                                        : QStringLiteral("no és una carpeta"))};
        return {};
    }
    QStringList out;
    // Only files ending in ".ini" are taken, sorted by name without regard to case, and chopped
    // strips the extension: "abc.ini" gives the key "abc".
    const QStringList files = QDir(folder).entryList({QLatin1Char('*') + kExtension}, QDir::Files,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files)
        out << file.chopped(kExtension.size());
    return out;
}

QString valor(const QString& clave, const QString& nombre, Db::Error* error) {
    const QString path = QDir(carpeta()).filePath(clave + kExtension);
    // A missing entry file gives empty text and leaves `error` untouched.
    if (!QFileInfo(path).isFile())
        return {};
    // The file is opened only to tell an unreadable file apart from a missing value before IniFile
    // reads it; the QFile closes at the end of the if.
    if (QFile file(path); !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = {ErrorAccesFitxer, FileReasons::readMessage(path, EACCES)};
        return {};
    }
    return IniFile(path).value(QStringLiteral("Uninstall"), nombre);
}

} // namespace EntradasDesinstalacion
