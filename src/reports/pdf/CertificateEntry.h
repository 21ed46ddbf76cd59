#pragma once

#include <QString>

// A signing certificate of the user's NSS database: one that has its private
// key there.
struct CertificateEntry {
    QString subject;    // the subject's common name, or the whole name without one
    QString issuer;     // the issuer's common name
    QString identifier; // SHA-256 fingerprint of the certificate, hex
    QString nickname;   // the database's name for it, used to sign
};
