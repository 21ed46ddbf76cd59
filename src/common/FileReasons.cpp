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
    default:
        return QStringLiteral("error del sistema número %1").arg(err);
    }
}

QString folderReason(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return reason(errno, true);
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("no és una carpeta");
    if (::access(name.constData(), W_OK | X_OK) != 0)
        return reason(errno, true);
    return {};
}

QString message(const QString& what, const QString& path, int err, bool writing) {
    return QStringLiteral("%1 %2: %3")
        .arg(what, QDir::toNativeSeparators(path), reason(err, writing));
}

} // namespace FileReasons
