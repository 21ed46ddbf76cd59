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
                   const QByteArray& contrasenya, const QString& installacio, QString* motiu,
                   QStringList* instalats) {
    if (signat.size() > ConfiguracioInstallacio::midaMaximaArxiu()) {
        *motiu = QStringLiteral("L'actualització passa de la mida màxima (%1 MB).")
                     .arg(ConfiguracioInstallacio::midaMaximaArxiu() / (1024 * 1024));
        return false;
    }
    QByteArray arxiu;
    if (!FirmaActualitzacio::verificar(signat, ConfiguracioInstallacio::clauPublicaActualitzacio(),
                                       &arxiu, motiu))
        return false;
    return DesplegarActualitzacio(arxiu, ejecutable, contrasenya, installacio,
                                  ConfiguracioInstallacio::midaMaximaDesplegada(), motiu,
                                  instalats);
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
        *motiu = QStringLiteral("No s'ha pogut preparar la carpeta de l'actualització.");
        return false;
    }
    return ExtraccioActualitzacio::extreure(arxiu, contrasenya, staging.path(), midaMaxima,
                                            motiu) &&
           InstalacioActualitzacio::instalar(staging.path(), programFolder, ejecutable, motiu,
                                             instalats);
}

bool DescargarActualizacion(const QString& ejecutable, const QString& archivo,
                            const QByteArray& contrasenya, const QString& carpeta,
                            const QString& installacio, cFTP& ftp, QString* motiu,
                            QStringList* instalats) {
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
    return !instalarArxiu(signat, ejecutable, contrasenya, installacio, motiu, instalats);
}
