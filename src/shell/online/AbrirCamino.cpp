#include "shell/online/AbrirCamino.h"

#include "common/FileReasons.h"
#include "common/Messages.h"
#include "common/SystemRoutines.h"
#include "shell/online/ConfiguracioInstallacio.h"
#include "shell/online/OnlineSettings.h"
#include "shell/online/Xifrar.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <utility>
#include <vector>

namespace {

constexpr long ErrorArgumento = 5;
constexpr long ErrorTipos = 13;
constexpr long ErrorRutes = 69;

struct Clave {
    QString section;
    QString key;
    OnlineSlots* valores;
};

const QString kMysql = QStringLiteral("MYSQL");
const QString kFtp = QStringLiteral("FTP");

const std::vector<Clave>& clavesMysql() {
    static const std::vector<Clave> claves = {
        {kMysql, QStringLiteral("Ruta"), &RutaMYSQL},
        {kMysql, QStringLiteral("Usuario"), &UsuarioMYSQL},
        {kMysql, QStringLiteral("Password"), &PasswordMYSQL},
        {kMysql, QStringLiteral("BaseDatos"), &BaseDatosMYSQL}};
    return claves;
}

const std::vector<Clave>& clavesFtp() {
    static const std::vector<Clave> claves = {
        {kFtp, QStringLiteral("Ruta"), &RutaFTP},
        {kFtp, QStringLiteral("RutaClientes"), &RutaClientesFTP},
        {kFtp, QStringLiteral("RutaDescargas"), &RutaDescargasFTP},
        {kFtp, QStringLiteral("Usuario"), &UsuarioFTP},
        {kFtp, QStringLiteral("Password"), &PasswordFTP}};
    return claves;
}

// Reads one key back, deciphers it and fills slots 0 and 1. A failure leaves
// the slots as far as they got and becomes the pending error.
void leerClave(const Clave& clave, OnlineError& pending) {
    OnlineSlots& valores = *clave.valores;
    valores[0].clear();
    valores[1].clear();
    const QString stored = LeerINI(FitxerINI, clave.section, clave.key);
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

QList<IniFile::Entry> ClavesCamino() {
    QList<IniFile::Entry> entries;
    for (const auto* claves : {&clavesMysql(), &clavesFtp()})
        for (const Clave& clave : *claves)
            entries.append({clave.section, clave.key,
                            ConfiguracioInstallacio::valorConfigurat(clave.section, clave.key)});
    return entries;
}

OnlineError PrepararCamino() {
    // Every value comes from the installation's configuration: a file this
    // user cannot read is named, not taken for one without values.
    const QString configuracio = ConfiguracioInstallacio::path();
    if (QFile file(configuracio); !file.open(QIODevice::ReadOnly))
        return {ErrorAccesFitxer, QStringLiteral("ConfiguracioInstallacio"),
                FileReasons::message(QStringLiteral("Error d'accés al camí o al fitxer:"),
                                     configuracio, FileReasons::readReason(configuracio, EACCES))};
    OnlineError pending;
    // A failed write of the settings file outranks every other error: the
    // values read back would be the old ones.
    OnlineError writeError;
    QString reason;
    bool diskFull = false;
    if (!EscribirINI(FitxerINI, ClavesCamino(), &reason, &diskFull))
        writeError = {diskFull ? ErrorDiscPle : ErrorAccesFitxer, QStringLiteral("EscribirINI"),
                      reason};
    for (const Clave& clave : clavesMysql())
        leerClave(clave, pending);

    if (!baseDatosCompleta(0) && !baseDatosCompleta(1))
        pending = {ErrorRutes, QStringLiteral("mPrincipal"),
                   QStringLiteral("Error al crear rutes online")};

    ConexionesOnline[0].clear();
    ConexionesOnline[1].clear();
    for (int slot = 0; slot < 2; ++slot) {
        if (baseDatosCompleta(slot))
            ConexionesOnline[slot] = CadenaConexionOnline(slot);
    }

    for (const Clave& clave : clavesFtp())
        leerClave(clave, pending);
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
