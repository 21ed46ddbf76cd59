#pragma once

#include <QString>

// Settings of the signing side, in vesk.ini section [FIRMA]:
//   BaseCertificats  the user's NSS certificate database ("sql:" + folder);
//                    default sql:$HOME/.pki/nssdb
//   FontSegell       the font file of the signature stamp; default Tahoma.ttf
//                    in the program folder, DejaVu Sans when that is missing
class SigningSettings {
public:
    static QString nssDatabase();
    // The folder of the database, without the "sql:"/"dbm:" prefix.
    static QString nssDatabaseFolder();
    static QString stampFontFile();
    // The font family of that file, loaded for the program once.
    static QString stampFontFamily();

    static QString settingsFile();
};
