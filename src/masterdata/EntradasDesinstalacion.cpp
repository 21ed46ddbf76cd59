#include "masterdata/EntradasDesinstalacion.h"

#include "common/IniFile.h"
#include "common/SystemRoutines.h"

#include <QDir>
#include <QStandardPaths>

namespace EntradasDesinstalacion {

namespace {
const QString kExtension = QStringLiteral(".ini");
}

QString carpeta() {
    const QString configurada =
        LeerINI(FitxerINI, QStringLiteral("PROGRAMES"), QStringLiteral("CarpetaDesinstal"));
    if (!configurada.isEmpty())
        return configurada;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/uninstall");
}

QStringList claves() {
    const QDir dir(carpeta());
    QStringList out;
    const QStringList files =
        dir.entryList({QLatin1Char('*') + kExtension}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files)
        out << file.chopped(kExtension.size());
    return out;
}

QString valor(const QString& clave, const QString& nombre) {
    const QString path = QDir(carpeta()).filePath(clave + kExtension);
    if (!QFileInfo(path).isFile())
        return {};
    return IniFile(path).value(QStringLiteral("Uninstall"), nombre);
}

} // namespace EntradasDesinstalacion
