#include "common/SystemRoutines.h"

#include "common/IniFile.h"

#include <QDir>
#include <QFileInfo>

QString FitxerINI;

QString LeerINI(const QString& file, const QString& section, const QString& key,
                const QString& defaultValue) {
    const QString value = IniFile(file).value(section, key);
    if (value.isEmpty())
        return defaultValue;
    return value;
}

bool EscribirINI(const QString& file, const QString& section, const QString& key,
                 const QString& value, QString* error, bool* diskFull) {
    IniFile ini(file);
    const bool ok = ini.setValue(section, key, value);
    if (error)
        *error = ini.lastError();
    if (diskFull)
        *diskFull = ini.lastErrorWasDiskFull();
    return ok;
}

bool ExisteArchivo(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        const QDir dir = info.dir();
        return !dir.entryList({name}, QDir::Files | QDir::NoDotAndDotDot).isEmpty();
    }
    return info.exists() && info.isFile() && !info.isHidden();
}
