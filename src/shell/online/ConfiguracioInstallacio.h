#pragma once

#include <QByteArray>
#include <QString>

// The configuration of the installation, the file "installacio.ini" beside the
// program. It holds what belongs to the installation and not to the user: the
// online endpoints (enciphered, in their stored hexadecimal form), the cipher
// key, and the update's settings.
class ConfiguracioInstallacio {
public:
    static QString fileName();
    static QString path();

    // A configured online value of section MYSQL or FTP, in its stored form.
    static QString valorConfigurat(const QString& section, const QString& key);
    // The cipher key of the online values (eight digits).
    static QByteArray clauXifrat();

    // Deciphers a value kept enciphered in this file (the update's archive
    // password). Empty when absent or not valid hexadecimal text.
    static QByteArray valorXifrat(const QString& section, const QString& key);

    // Seconds to wait for an online server before giving up.
    static int tempsEsperaOnline();

    // The update: folder on the FTP server, archive password, the public key
    // that signs the archives (base64 of the DER SubjectPublicKeyInfo).
    static QString carpetaActualitzacio();
    static QByteArray contrasenyaArxiu();
    static QByteArray clauPublicaActualitzacio();
    // The largest update archive accepted, and the largest total its files may
    // unpack to, in bytes ([ACTUALITZACIO] MidaMaxima and MidaDesplegada, in
    // megabytes; 64 and 256 when unset).
    static qint64 midaMaximaArxiu();
    static qint64 midaMaximaDesplegada();
    // Seconds the update's download waits for the server, for an answer or
    // for more of the file, before it gives up ([ACTUALITZACIO] TempsEspera;
    // 30 when unset).
    static int tempsEsperaActualitzacio();

    // FTP: plain (unencrypted) FTP is used only when this allows it; the CA
    // file that checks an FTPS server's certificate (empty: the system's).
    static bool permetFtpSenseXifrar();
    static QString certificatsFtp();

    // The MariaDB ODBC driver library to register (empty: the system's).
    static QString bibliotecaDriverOdbc();

    static QString valor(const QString& section, const QString& key,
                         const QString& defaultValue = QString());
};
