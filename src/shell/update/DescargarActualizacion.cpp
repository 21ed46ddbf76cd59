#include "shell/update/DescargarActualizacion.h"

#include "common/ProgramFolder.h"
#include "shell/online/ConfiguracioInstallacio.h"
#include "shell/online/OnlineSettings.h"
#include "shell/update/ExtraccioActualitzacio.h"
#include "shell/update/FirmaActualitzacio.h"
#include "shell/update/InstalacioActualitzacio.h"
#include "shell/update/cFTP.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

bool connectar(cFTP& ftp) {
    for (int slot = 0; slot < 2; ++slot) {
        if (ftp.OpenConnection(RutaFTP[slot], UsuarioFTP[slot], PasswordFTP[slot]))
            return true;
    }
    return false;
}

QByteArray llegir(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Checks and unpacks the downloaded archive, then puts it in place.
bool instalarArxiu(const QByteArray& signat, const QString& ejecutable,
                   const QByteArray& contrasenya, QString* motiu) {
    QByteArray arxiu;
    if (!FirmaActualitzacio::verificar(signat, ConfiguracioInstallacio::clauPublicaActualitzacio(),
                                       &arxiu, motiu))
        return false;
    const QString folder = ProgramFolder::path();
    QTemporaryDir staging(QDir(folder).filePath(QStringLiteral(".actualitzacio-XXXXXX")));
    if (!staging.isValid()) {
        *motiu = QStringLiteral("No s'ha pogut preparar la carpeta de l'actualització.");
        return false;
    }
    return ExtraccioActualitzacio::extreure(arxiu, contrasenya, staging.path(), motiu) &&
           InstalacioActualitzacio::instalar(staging.path(), folder, ejecutable, motiu);
}

} // namespace

bool DescargarActualizacion(const QString& ejecutable, const QString& archivo,
                            const QByteArray& contrasenya, const QString& carpeta, cFTP& ftp,
                            QString* motiu) {
    motiu->clear();
    if (!connectar(ftp) || !ftp.SetFTPDirectory(carpeta))
        return true;
    QString local = ProgramFolder::file(archivo);
    QString remot = archivo;
    if (QFile::exists(local))
        QFile::remove(local);
    if (!ftp.FTPDownloadFile(local, remot))
        return true;
    // The bytes that were checked are the bytes that get unpacked.
    const QByteArray signat = llegir(local);
    QFile::remove(local);
    return !instalarArxiu(signat, ejecutable, contrasenya, motiu);
}
