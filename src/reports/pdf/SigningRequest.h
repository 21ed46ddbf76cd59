#pragma once

#include <QString>

// What one signature needs, as plain values. The signing tools take it whole
// and read nothing else of the program: no setting and no global.
struct SigningRequest {
    QString nssDatabase; // the user's certificate database, "sql:" + folder
    QString identifier;  // SHA-256 fingerprint of the certificate, hex
    QString signer;      // the signer's name, the stamp's first line
    QString company;     // the signature's reason and the stamp's company
    QString town;        // the signature's location and the stamp's town
    QString password;    // of the certificate's key, when it has one
    QString stampFont;   // font family of the stamp's text
};
