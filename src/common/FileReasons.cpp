/*
 * Turns errno values and failed file operations into Catalan reasons for the program's messages.
 * reason maps one errno to a fixed phrase. The other functions look at the file or folder itself
 * with stat and access to find a more exact cause, and fall back to reason when they find none.
 * newFileReason and newFolderReason climb from the path towards the root to the nearest entry that
 * exists, so they can name a missing folder or a path that is not a folder. message wraps a reason
 * as "<what> <path>: <reason>." with the path in native separators.
 */
#include "common/FileReasons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace FileReasons {

QString reason(int err, bool writing) {
    switch (err) {
    // Only the permission errors depend on writing; every other wording is the same for reading
    // and writing.
    case EACCES:
    case EPERM:
        return writing ? QStringLiteral("no hi té permís d'escriptura")
                       : QStringLiteral("no hi té permís de lectura");
    case EROFS:
        return QStringLiteral("el disc és només de lectura");
    case ENOSPC:
    case EFBIG:
        return QStringLiteral("el disc és ple");
    case EDQUOT:
        return QStringLiteral("s'ha exhaurit la quota de disc de l'usuari");
    case ENOENT:
        return QStringLiteral("no existeix");
    case ENOTDIR:
        return QStringLiteral("una part del camí no és una carpeta");
    case EISDIR:
        return QStringLiteral("és una carpeta, no un fitxer");
    case EEXIST:
        return QStringLiteral("ja existeix");
    case ENAMETOOLONG:
        return QStringLiteral("el nom és massa llarg");
    case ELOOP:
        return QStringLiteral("l'enllaç porta a un cercle d'enllaços");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("un altre programa l'està fent servir");
    case EIO:
        return QStringLiteral("error de lectura o escriptura del disc");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("hi ha massa fitxers oberts");
    case ENOMEM:
        return QStringLiteral("no hi ha prou memòria");
    case EXDEV:
        return QStringLiteral("no es pot moure a un altre disc");
    case ENOTEMPTY:
        return QStringLiteral("la carpeta no és buida");
    case EINVAL:
        return QStringLiteral("el sistema de fitxers no admet l'operació");
    case EBADF:
        return QStringLiteral("el fitxer no està obert");
    // Codes not listed come out with their number, so every errno yields some text.
    default:
        return QStringLiteral("error del sistema número %1").arg(err);
    }
}

QString folderReason(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    struct stat info {};
    // A failing stat, whether the folder is missing or a parent cannot be searched, reports its
    // own errno in the write wording.
    if (::stat(name.constData(), &info) != 0)
        return reason(errno, true);
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("no és una carpeta");
    // Making an entry in a folder needs both write and search (execute) permission on it.
    if (::access(name.constData(), W_OK | X_OK) != 0)
        return reason(errno, true);
    return {};
}

namespace {

// What stands in the way of making `path` when a folder on the way is wrong:
// the nearest path on the way that is there is not a folder, or the folder
// `path` goes into is not there. Empty when neither.
QString folderOnTheWay(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    QString there = folder;
    struct stat info {};
    // Climbs one level at a time until stat succeeds; at the root, whose parent is itself, no
    // reason is given. Example: for /a/b/c.txt with only /a present, the loop stops at /a, a
    // folder, and the result names /a/b as missing.
    while (::stat(QFile::encodeName(there).constData(), &info) != 0) {
        const QString parent = QFileInfo(there).absolutePath();
        if (parent == there)
            return {};
        there = parent;
    }
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("%1 no és una carpeta").arg(QDir::toNativeSeparators(there));
    if (there != folder)
        return QStringLiteral("la carpeta %1 no existeix").arg(QDir::toNativeSeparators(folder));
    return {};
}

} // namespace

QString newFileReason(const QString& path, int err) {
    // Only missing-path errors are worth tracing up the folders; other errors go straight to
    // reason.
    if (err == ENOENT || err == ENOTDIR) {
        const QString why = folderOnTheWay(path);
        if (!why.isEmpty())
            return why;
    }
    return reason(err, true);
}

QString newFolderReason(const QString& folder, int err) {
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("ja hi ha un fitxer amb aquest nom");
    // The nearest folder above that is there is the one that refused it.
    QString above = info.absolutePath();
    // Stops at the first path that exists or at the root, whose parent is itself, so the loop
    // always ends.
    while (!QFileInfo::exists(above) && QFileInfo(above).absolutePath() != above)
        above = QFileInfo(above).absolutePath();
    const QFileInfo aboveInfo(above);
    if (aboveInfo.exists() && !aboveInfo.isDir())
        return QStringLiteral("%1 no és una carpeta").arg(QDir::toNativeSeparators(above));
    // folderReason is empty when the folder above looks writable, and then err is the only reason
    // known.
    const QString why = folderReason(above);
    return why.isEmpty() ? reason(err, true) : why;
}

QString unreadableReason(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return reason(errno, false);
    // A folder gets the EISDIR wording in its read form; other non-regular entries, such as
    // devices or pipes, get their own text.
    if (S_ISDIR(info.st_mode))
        return reason(EISDIR, false);
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("no és un fitxer normal");
    if (::access(name.constData(), R_OK) != 0)
        return reason(errno, false);
    return {};
}

QString message(const QString& what, const QString& path, int err, bool writing) {
    return message(what, path, reason(err, writing));
}

QString message(const QString& what, const QString& path, const QString& why) {
    return QStringLiteral("%1 %2: %3.").arg(what, QDir::toNativeSeparators(path), why);
}

QString readReason(const QString& path, int err) {
    const QString why = unreadableReason(path);
    return why.isEmpty() ? reason(err, false) : why;
}

QString readMessage(const QString& path, int err) {
    return message(QStringLiteral("No es pot llegir el fitxer"), path, readReason(path, err));
}

} // namespace FileReasons
