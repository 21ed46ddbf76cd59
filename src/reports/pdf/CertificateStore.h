#pragma once

#include <QList>
#include <QString>

#include <optional>

struct PK11SlotInfoStr;

// A signing certificate of the user's NSS database: one that has its private
// key there.
struct CertificateEntry {
    QString subject;    // the subject's common name, or the whole name without one
    QString issuer;     // the issuer's common name
    QString identifier; // SHA-256 fingerprint of the certificate, hex
    QString nickname;   // the database's name for it, used to sign
};

// The user's certificate database (NSS), opened once per process from the
// setting of SigningSettings: NSS takes one database per process.
class CertificateStore {
public:
    // Opens the database on first use. False when signing support is missing
    // or the database cannot be opened.
    static bool open();

    // The certificates with a private key, in the database's order. Listing
    // needs no password.
    static QList<CertificateEntry> signingCertificates();
    static std::optional<CertificateEntry> find(const QString& identifier);

    // True when the key of the certificate is locked by a password that has
    // not been given yet.
    static bool needsPassword(const QString& identifier);
    // Checks a password without keeping the key unlocked.
    static bool checkPassword(const QString& identifier, const QString& password);

    // Keeps the certificate's key unlocked, and the certificates listed as
    // they are now, until endKeepUnlocked(): a batch that signs many files
    // checks the password and lists the certificates once instead of at
    // every file. False when the password does not unlock the key (the files
    // then fail one by one, as they would anyway).
    static bool keepUnlocked(const QString& identifier, const QString& password);
    // Locks again the key that keepUnlocked() unlocked; nothing when none is.
    static void endKeepUnlocked();

    // The token that holds the certificate's key, referenced (the caller
    // frees it with PK11_FreeSlot), or nullptr when the certificate is unknown.
    static PK11SlotInfoStr* keySlot(const QString& identifier);
};

// Keeps a certificate's key unlocked while it lives (see
// CertificateStore::keepUnlocked()).
class KeyKeptUnlocked {
public:
    KeyKeptUnlocked(const QString& identifier, const QString& password) {
        CertificateStore::keepUnlocked(identifier, password);
    }
    ~KeyKeptUnlocked() { CertificateStore::endKeepUnlocked(); }
    KeyKeptUnlocked(const KeyKeptUnlocked&) = delete;
    KeyKeptUnlocked& operator=(const KeyKeptUnlocked&) = delete;
};
