#include "shell/online/AbrirCamino.h"

#include "common/Messages.h"
#include "common/SystemRoutines.h"
#include "shell/online/ConfiguracioInstallacio.h"
#include "shell/online/OnlineSettings.h"
#include "shell/online/Xifrar.h"

#include <QDir>
#include <QFile>

#include <utility>
#include <vector>

namespace {

constexpr long ErrorArgumento = 5;
constexpr long ErrorTipos = 13;
constexpr long ErrorRutes = 69;

struct Clave {
    QString key;
    OnlineSlots* valores;
};

// Rewrites one key from the installation's value, reads it back and fills
// slots 0 and 1. A failure leaves the slots as far as they got and becomes
// the pending error.
// A failed write of the settings file outranks every other error: the value
// read back would be the old one.
void prepararClave(const QString& section, const Clave& clave, OnlineError& pending,
                   OnlineError& writeError) {
    OnlineSlots& valores = *clave.valores;
    valores[0].clear();
    valores[1].clear();
    QString reason;
    bool diskFull = false;
    if (!EscribirINI(FitxerINI, section, clave.key,
                     ConfiguracioInstallacio::valorConfigurat(section, clave.key), &reason,
                     &diskFull) &&
        !writeError.isSet())
        writeError = {diskFull ? ErrorDiscPle : ErrorAccesFitxer, QStringLiteral("EscribirINI"),
                      reason};
    const QString stored = LeerINI(FitxerINI, section, clave.key);
    bool hexOk = false;
    const QByteArray enciphered = HexAText(stored, &hexOk);
    if (!hexOk) {
        pending = {ErrorTipos, QStringLiteral("mXifrar"),
                   QStringLiteral("Els tipus no coincideixen")};
        return;
    }
    const QString text =
        QString::fromLatin1(XifrarText(enciphered, ConfiguracioInstallacio::clauXifrat()));
    const qsizetype separator = text.indexOf(QLatin1Char(';'));
    if (separator < 0) {
        // Without a separator the whole text is the fallback part and the
        // primary part cannot be taken.
        valores[1] = text;
        pending = {ErrorArgumento, QStringLiteral("mPrincipal"),
                   QStringLiteral("Argument o crida de procediment no vàlid")};
        return;
    }
    valores[0] = text.left(separator);
    valores[1] = text.mid(separator + 1);
}

bool baseDatosCompleta(int slot) {
    return !RutaMYSQL[slot].isEmpty() && !UsuarioMYSQL[slot].isEmpty() &&
           !PasswordMYSQL[slot].isEmpty() && !BaseDatosMYSQL[slot].isEmpty();
}

} // namespace

QString CadenaConexionOnline(int slot) {
    return QStringLiteral("DRIVER={") + NombreDriverOdbc + QStringLiteral("};SERVER=") +
           RutaMYSQL[slot] + QStringLiteral(";DATABASE=") + BaseDatosMYSQL[slot] +
           QStringLiteral(";PWD=") + PasswordMYSQL[slot] + QStringLiteral(";UID=") +
           UsuarioMYSQL[slot] + QStringLiteral(";OPTION=3;");
}

OnlineError PrepararCamino() {
    // Every value comes from the installation's configuration: a file this
    // user cannot read is named, not taken for one without values.
    const QString configuracio = ConfiguracioInstallacio::path();
    if (QFile file(configuracio); !file.open(QIODevice::ReadOnly))
        return {ErrorAccesFitxer, QStringLiteral("ConfiguracioInstallacio"),
                QStringLiteral("Error d'accés al camí o al fitxer: ") +
                    QDir::toNativeSeparators(configuracio)};
    OnlineError pending;
    OnlineError writeError;
    const QString mysql = QStringLiteral("MYSQL");
    const std::vector<Clave> clavesMysql = {{QStringLiteral("Ruta"), &RutaMYSQL},
                                            {QStringLiteral("Usuario"), &UsuarioMYSQL},
                                            {QStringLiteral("Password"), &PasswordMYSQL},
                                            {QStringLiteral("BaseDatos"), &BaseDatosMYSQL}};
    for (const Clave& clave : clavesMysql)
        prepararClave(mysql, clave, pending, writeError);

    if (!baseDatosCompleta(0) && !baseDatosCompleta(1))
        pending = {ErrorRutes, QStringLiteral("mPrincipal"),
                   QStringLiteral("Error al crear rutes online")};

    ConexionesOnline[0].clear();
    ConexionesOnline[1].clear();
    for (int slot = 0; slot < 2; ++slot) {
        if (baseDatosCompleta(slot))
            ConexionesOnline[slot] = CadenaConexionOnline(slot);
    }

    const QString ftp = QStringLiteral("FTP");
    const std::vector<Clave> clavesFtp = {{QStringLiteral("Ruta"), &RutaFTP},
                                          {QStringLiteral("RutaClientes"), &RutaClientesFTP},
                                          {QStringLiteral("RutaDescargas"), &RutaDescargasFTP},
                                          {QStringLiteral("Usuario"), &UsuarioFTP},
                                          {QStringLiteral("Password"), &PasswordFTP}};
    for (const Clave& clave : clavesFtp)
        prepararClave(ftp, clave, pending, writeError);
    return writeError.isSet() ? writeError : pending;
}

bool AbrirCamino() {
    const OnlineError error = PrepararCamino();
    if (!error.isSet())
        return true;
    QString text = QStringLiteral("Error:\r\n") + QString::number(error.number) +
                   QStringLiteral(", ") + error.description;
    // A value that does not decipher or split comes from the installation's
    // configuration, which the user is told to look at.
    if (error.number == ErrorArgumento || error.number == ErrorTipos || error.number == ErrorRutes)
        text += QStringLiteral("\r\nRevisi el fitxer de configuració de la instal·lació: ") +
                QDir::toNativeSeparators(ConfiguracioInstallacio::path());
    MsgBox(text, MsgStyle::vbExclamation, QStringLiteral("Error AbrirCamino"));
    return false;
}
