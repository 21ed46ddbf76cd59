// NSS headers first: Qt's keyword macros clash with their member names.
#include <cert.h>
#include <nss.h>
#include <pk11pub.h>

#include "reports/pdf/NssCertificates.h"

#include "reports/pdf/TokenLogin.h"

#include <poppler-form.h>

#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Lets the list from PK11_ListCerts be destroyed with CERT_DestroyCertList on every return path of
// the visiting loop.
struct CertListDeleter {
    void operator()(CERTCertList* list) const { CERT_DestroyCertList(list); }
};
using CertList = std::unique_ptr<CERTCertList, CertListDeleter>;

// Copies an NSS-allocated string and frees it with PORT_Free; a null pointer gives a null QString,
// which counts as empty.
QString takeNssString(char* text) {
    const QString value = text ? QString::fromUtf8(text) : QString();
    if (text)
        PORT_Free(text);
    return value;
}

// The identifier is the SHA-256 of the certificate's DER bytes in lowercase hex, 64 characters;
// keySlot lowercases the identifier it is given, so an uppercase one still matches.
QString fingerprint(const CERTCertificate* cert) {
    const QByteArray der(reinterpret_cast<const char*>(cert->derCert.data),
                         static_cast<qsizetype>(cert->derCert.len));
    return QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex());
}

CertificateEntry entryOf(CERTCertificate* cert) {
    CertificateEntry entry;
    entry.subject = takeNssString(CERT_GetCommonName(&cert->subject));
    // A certificate with no common name falls back to its whole subject name.
    if (entry.subject.isEmpty())
        entry.subject = QString::fromUtf8(cert->subjectName);
    entry.issuer = takeNssString(CERT_GetCommonName(&cert->issuer));
    entry.identifier = fingerprint(cert);
    entry.nickname = QString::fromUtf8(cert->nickname);
    return entry;
}

bool databaseExists(const QString& database) {
    // Any prefix but "dbm:" counts as the SQL format, so "sql:/x/nssdb" looks for
    // /x/nssdb/cert9.db, and "dbm:/x/nssdb" looks for cert8.db.
    const bool sql = !database.startsWith(QStringLiteral("dbm:"));
    const QString folder = database.contains(QLatin1Char(':')) ? database.mid(4) : database;
    return QFileInfo(folder + (sql ? QStringLiteral("/cert9.db") : QStringLiteral("/cert8.db")))
        .isFile();
}

// Visits the certificates that have a private key until the visitor returns
// false.
void forEachSigningCertificate(const QString& database,
                               const std::function<bool(CERTCertificate*)>& visit) {
    // When NSS cannot be started on this database, nothing is visited.
    if (!NssCertificates::open(database))
        return;
    // PK11CertListUser lists only the certificates that have a private key.
    const CertList list(PK11_ListCerts(PK11CertListUser, nullptr));
    if (!list)
        return;
    for (CERTCertListNode* node = CERT_LIST_HEAD(list.get()); !CERT_LIST_END(node, list.get());
         node = CERT_LIST_NEXT(node)) {
        if (!visit(node->cert))
            return;
    }
}

} // namespace

namespace NssCertificates {

bool open(const QString& database) {
    // NSS takes one database per process: once it is initialised, whether by this code or by
    // Poppler, the call succeeds whatever database is named.
    if (NSS_IsInitialized() == PR_TRUE)
        return true;
    if (!Poppler::hasNSSSupport() || !databaseExists(database))
        return false;
    // Poppler initialises NSS on this database; our own calls share it.
    Poppler::setNSSDir(database);
    // Success is judged by whether NSS is now initialised.
    return NSS_IsInitialized() == PR_TRUE;
}

QList<CertificateEntry> signingCertificates(const QString& database) {
    QList<CertificateEntry> entries;
    forEachSigningCertificate(database, [&](CERTCertificate* cert) {
        const CertificateEntry entry = entryOf(cert);
        // A fingerprint already listed is skipped, so a certificate that appears twice is listed
        // once, at its first place.
        const bool seen = std::any_of(entries.cbegin(), entries.cend(), [&](const auto& e) {
            return e.identifier == entry.identifier;
        });
        if (!seen)
            entries.append(entry);
        return true;
    });
    return entries;
}

std::optional<CertificateEntry> find(const QString& database, const QString& identifier) {
    CertificateEntry entry;
    PK11SlotInfo* slot = keySlot(database, identifier, &entry);
    if (!slot)
        return std::nullopt;
    // Only the entry is wanted, so the slot reference that keySlot took is released at once.
    PK11_FreeSlot(slot);
    return entry;
}

PK11SlotInfo* keySlot(const QString& database, const QString& identifier, CertificateEntry* entry) {
    const QString wanted = identifier.trimmed().toLower();
    PK11SlotInfo* slot = nullptr;
    // A blank identifier means no certificate is chosen, so nothing is listed.
    if (wanted.isEmpty())
        return slot;
    forEachSigningCertificate(database, [&](CERTCertificate* cert) {
        if (fingerprint(cert) != wanted)
            return true;
        // The slot gets a reference of its own so it outlives the list; a certificate with no slot
        // is taken from the internal key slot. Either way the caller holds one reference.
        slot = cert->slot ? PK11_ReferenceSlot(cert->slot) : PK11_GetInternalKeySlot();
        if (entry)
            *entry = entryOf(cert);
        // Returning false stops the visit at the first match.
        return false;
    });
    return slot;
}

bool needsPassword(const QString& database, const QString& identifier) {
    PK11SlotInfo* slot = keySlot(database, identifier);
    if (!slot)
        return false;
    // A token that needs no login, or is already logged in, asks for no password.
    const bool needs = PK11_NeedLogin(slot) && !PK11_IsLoggedIn(slot, nullptr);
    PK11_FreeSlot(slot);
    return needs;
}

bool checkPassword(const QString& database, const QString& identifier, const QString& password) {
    // The same steps as unlock(), without keepLoggedIn().
    const TokenLogin login(keySlot(database, identifier), password);
    return login.ok();
}

bool unlock(const QString& database, const QString& identifier, const QString& password) {
    TokenLogin login(keySlot(database, identifier), password);
    login.keepLoggedIn();
    return login.ok();
}

void lock(const QString& database, const QString& identifier) {
    if (PK11SlotInfo* slot = keySlot(database, identifier)) {
        // Logging out acts on the whole token that holds the key.
        PK11_Logout(slot);
        PK11_FreeSlot(slot);
    }
}

} // namespace NssCertificates
