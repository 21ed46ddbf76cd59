#pragma once

#include "reports/pdf/CertificateEntry.h"

#include <QList>
#include <QString>

#include <optional>

// The user's certificate database as the program uses it: the one the
// settings name (SigningSettings), reached through the tools (NssCertificates).
class CertificateStore {
public:
    // False when signing support is missing or the database cannot be opened.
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
};

// Keeps a certificate's key unlocked while it lives, and locks it again
// afterwards when it was locked: a batch that signs many files checks the
// password once instead of at every file. A wrong password unlocks nothing
// (the files then fail one by one, as they would anyway).
class KeyKeptUnlocked {
public:
    KeyKeptUnlocked(const QString& identifier, const QString& password);
    ~KeyKeptUnlocked();
    KeyKeptUnlocked(const KeyKeptUnlocked&) = delete;
    KeyKeptUnlocked& operator=(const KeyKeptUnlocked&) = delete;

private:
    QString m_database;
    QString m_identifier;
    bool m_unlocked = false;
};
