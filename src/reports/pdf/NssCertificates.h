#pragma once

#include "reports/pdf/CertificateEntry.h"

#include <QList>
#include <QString>

#include <optional>

struct PK11SlotInfoStr;

// The user's certificate database (NSS), named by every call ("sql:" +
// folder). NSS takes one database per process: the first call opens it, and
// NSS keeps it open; nothing else is kept between calls.
namespace NssCertificates {

// False when signing support is missing or the database cannot be opened.
bool open(const QString& database);

// The certificates with a private key, in the database's order. Listing
// needs no password.
QList<CertificateEntry> signingCertificates(const QString& database);
std::optional<CertificateEntry> find(const QString& database, const QString& identifier);

// The token that holds the certificate's key, referenced (the caller frees
// it with PK11_FreeSlot), or nullptr when the certificate is unknown; with
// the certificate's entry when `entry` is given.
PK11SlotInfoStr* keySlot(const QString& database, const QString& identifier,
                         CertificateEntry* entry = nullptr);

// True when the certificate's key is locked by a password not given yet.
bool needsPassword(const QString& database, const QString& identifier);
// Checks a password without leaving the key unlocked.
bool checkPassword(const QString& database, const QString& identifier, const QString& password);

// Unlocks the key until lock(): a batch that signs many files gives the
// password once. False when the password does not unlock it.
bool unlock(const QString& database, const QString& identifier, const QString& password);
void lock(const QString& database, const QString& identifier);

} // namespace NssCertificates
