/*
 * Settings reads and writes build an IniFile over the given path for each call, and both writes go
 * through the list overload. The file check uses Qt file info. The folder listing reads the
 * directory with POSIX calls and asks the file system about an entry only when the listing leaves
 * its type open.
 */
#include "common/SystemRoutines.h"

#include "common/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

QString FitxerINI;

QString LeerINI(const QString& file, const QString& section, const QString& key,
                const QString& defaultValue) {
    const QString value = IniFile(file).value(section, key);
    // A key that is present but empty also reads as the default.
    if (value.isEmpty())
        return defaultValue;
    return value;
}

bool EscribirINI(const QString& file, const QString& section, const QString& key,
                 const QString& value, QString* error, bool* diskFull) {
    // Wrapped as a one-entry list, so one value and many share the same rewrite and reporting.
    return EscribirINI(file, {{section, key, value}}, error, diskFull);
}

bool EscribirINI(const QString& file, const QList<IniFile::Entry>& entries, QString* error,
                 bool* diskFull) {
    IniFile ini(file);
    const bool ok = ini.setValues(entries);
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
    // Wildcards count only in the last part of the path; the folder part is taken as written.
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        const QDir dir = info.dir();
        // Without QDir::Hidden the listing leaves hidden files out, as the plain check below does.
        return !dir.entryList({name}, QDir::Files | QDir::NoDotAndDotDot).isEmpty();
    }
    return info.exists() && info.isFile() && !info.isHidden();
}

QStringList CarpetesAmbPrefix(const QString& folder, const QString& prefix, bool followLinks) {
    QStringList names;
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!name.startsWith(prefix, Qt::CaseInsensitive) || name == QLatin1String(".") ||
            name == QLatin1String(".."))
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        // A link is looked through only with followLinks; otherwise it stays out, even when its
        // type comes back unknown.
        if (entry->d_type == DT_UNKNOWN || (followLinks && entry->d_type == DT_LNK)) {
            struct stat info {};
            // Stat relative to the open directory needs no full path; a failed call counts as not
            // a folder.
            isFolder = ::fstatat(::dirfd(dir), entry->d_name, &info,
                                 followLinks ? 0 : AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISDIR(info.st_mode);
        }
        if (isFolder)
            names << name;
    }
    ::closedir(dir);
    return names;
}
