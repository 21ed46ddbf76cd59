/*
 * Reads the installation settings from installacio.ini in the shipped program folder, opening the
 * file afresh on every call through valor. An empty or missing value falls back to a default.
 * Numeric settings also fall back when they are not a positive integer. Enciphered values are
 * turned from hexadecimal text into bytes and then deciphered with the [XIFRAT] Clau key.
 */
#include "shell/online/ConfiguracioInstallacio.h"

#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include "shell/online/Xifrar.h"

QString ConfiguracioInstallacio::fileName() {
    return QStringLiteral("installacio.ini");
}

QString ConfiguracioInstallacio::path() {
    return ProgramFolder::shipped(fileName());
}

// An empty value counts as absent, so a key written with nothing after it yields defaultValue,
// just as a missing key does.
QString ConfiguracioInstallacio::valor(const QString& section, const QString& key,
                                       const QString& defaultValue) {
    const QString value = IniFile(path()).value(section, key);
    return value.isEmpty() ? defaultValue : value;
}

QString ConfiguracioInstallacio::valorConfigurat(const QString& section, const QString& key) {
    return valor(section, key);
}

QByteArray ConfiguracioInstallacio::clauXifrat() {
    return valor(QStringLiteral("XIFRAT"), QStringLiteral("Clau")).toLatin1();
}

// Invalid hexadecimal text yields an empty array, and nothing is deciphered.
QByteArray ConfiguracioInstallacio::valorXifrat(const QString& section, const QString& key) {
    bool ok = false;
    const QByteArray bytes = HexAText(valor(section, key), &ok);
    return ok ? XifrarText(bytes, clauXifrat()) : QByteArray();
}

int ConfiguracioInstallacio::tempsEsperaOnline() {
    bool ok = false;
    const int seconds = valor(QStringLiteral("ONLINE"), QStringLiteral("TempsEspera")).toInt(&ok);
    // Zero, negative or non-numeric text gives 5 seconds; for example "0" or "abc" gives 5, and
    // "12" gives 12.
    return ok && seconds > 0 ? seconds : 5;
}

namespace {

qint64 megabytes(const QString& key, qint64 defaultValue) {
    bool ok = false;
    const qint64 value =
        ConfiguracioInstallacio::valor(QStringLiteral("ACTUALITZACIO"), key).toLongLong(&ok);
    // The default is also in megabytes; for example, an unset MidaMaxima gives 64 * 1024 * 1024 =
    // 67108864 bytes, and "10" gives 10485760.
    return (ok && value > 0 ? value : defaultValue) * 1024 * 1024;
}

} // namespace

qint64 ConfiguracioInstallacio::midaMaximaArxiu() {
    return megabytes(QStringLiteral("MidaMaxima"), 64);
}

qint64 ConfiguracioInstallacio::midaMaximaDesplegada() {
    return megabytes(QStringLiteral("MidaDesplegada"), 256);
}

int ConfiguracioInstallacio::tempsEsperaActualitzacio() {
    bool ok = false;
    const int seconds =
        valor(QStringLiteral("ACTUALITZACIO"), QStringLiteral("TempsEspera")).toInt(&ok);
    return ok && seconds > 0 ? seconds : 30;
}

QString ConfiguracioInstallacio::carpetaActualitzacio() {
    return valor(QStringLiteral("ACTUALITZACIO"), QStringLiteral("Carpeta"));
}

QByteArray ConfiguracioInstallacio::contrasenyaArxiu() {
    return valorXifrat(QStringLiteral("ACTUALITZACIO"), QStringLiteral("Contrasenya"));
}

QByteArray ConfiguracioInstallacio::clauPublicaActualitzacio() {
    return QByteArray::fromBase64(
        valor(QStringLiteral("ACTUALITZACIO"), QStringLiteral("ClauPublica")).toLatin1());
}

bool ConfiguracioInstallacio::permetFtpSenseXifrar() {
    // Non-numeric text converts to 0, so only a nonzero integer allows plain FTP.
    return valor(QStringLiteral("FTP"), QStringLiteral("PermetSenseXifrar")).toInt() != 0;
}

QString ConfiguracioInstallacio::certificatsFtp() {
    return valor(QStringLiteral("FTP"), QStringLiteral("Certificats"));
}

QString ConfiguracioInstallacio::bibliotecaDriverOdbc() {
    return valor(QStringLiteral("ODBC"), QStringLiteral("Driver"));
}
