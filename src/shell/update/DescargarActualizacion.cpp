#include "shell/update/DescargarActualizacion.h"

#include "common/FileReasons.h"
#include "shell/online/ConfiguracioInstallacio.h"
#include "shell/online/OnlineSettings.h"
#include "shell/update/ExtraccioActualitzacio.h"
#include "shell/update/FirmaActualitzacio.h"
#include "shell/update/InstalacioActualitzacio.h"
#include "shell/update/cFTP.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

namespace {

// The primary endpoint, else the fallback; the reason is the last endpoint's
// that was tried, or the primary's when there is no fallback.
bool connectar(cFTP& ftp, QString* motiu) {
    for (int slot = 0; slot < 2; ++slot) {
        if (ftp.OpenConnection(RutaFTP[slot], UsuarioFTP[slot], PasswordFTP[slot]))
            return true;
        if (slot == 0 || !RutaFTP[slot].trimmed().isEmpty())
            *motiu = ftp.motiu();
    }
    return false;
}

bool llegir(const QString& path, QByteArray* bytes, QString* motiu) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *motiu = FileReasons::readMessage(path, errno);
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *motiu = FileReasons::readMessage(path);
        return false;
    }
    return true;
}

} // namespace

bool DesplegarActualitzacio(const QByteArray& arxiu, const QString& ejecutable,
                            const QByteArray& contrasenya, const QString& programFolder,
                            qint64 midaMaxima, QString* motiu, QStringList* instalats) {
    *motiu = InstalacioActualitzacio::motiuCarpetaNoEscrivible(programFolder);
    if (!motiu->isEmpty())
        return false;
    QTemporaryDir staging(QDir(programFolder).filePath(QStringLiteral(".actualitzacio-XXXXXX")));
    if (!staging.isValid()) {
        *motiu = InstalacioActualitzacio::motiuCarpetaDeTreball(programFolder, errno);
        return false;
    }
    return ExtraccioActualitzacio::extreure(arxiu, contrasenya, staging.path(), midaMaxima,
                                            motiu) &&
           InstalacioActualitzacio::instalar(staging.path(), programFolder, ejecutable, motiu,
                                             instalats);
}

// The downloaded archive is no larger than the update limit: the download
// refuses a larger one.
bool InstalarActualizacion(const QByteArray& signat, const QString& ejecutable,
                           const QByteArray& contrasenya, const QString& installacio,
                           QString* motiu, QStringList* instalats) {
    QByteArray arxiu;
    if (!FirmaActualitzacio::verificar(signat, ConfiguracioInstallacio::clauPublicaActualitzacio(),
                                       &arxiu, motiu))
        return false;
    return DesplegarActualitzacio(arxiu, ejecutable, contrasenya, installacio,
                                  ConfiguracioInstallacio::midaMaximaDesplegada(), motiu,
                                  instalats);
}

bool DescargarActualizacion(const QString& archivo, const QString& carpeta,
                            const QString& installacio, cFTP& ftp, QByteArray* signat,
                            QString* motiu, bool* reintentable) {
    motiu->clear();
    *reintentable = true;
    if (!connectar(ftp, motiu))
        return true;
    if (!ftp.SetFTPDirectory(carpeta)) {
        *motiu = ftp.motiu();
        return true;
    }
    // The archive goes where the update installs, which this user may write
    // to (that was checked before): the user's own folder may be read-only.
    QString local = QDir(installacio).filePath(archivo);
    QString remot = archivo;
    if (QFile::exists(local))
        QFile::remove(local);
    if (!ftp.FTPDownloadFile(local, remot)) {
        *motiu = ftp.motiu();
        *reintentable = !ftp.massaGran();
        return true;
    }
    // The bytes that get checked are the bytes that get unpacked.
    const bool llegit = llegir(local, signat, motiu);
    QFile::remove(local);
    return !llegit;
}
