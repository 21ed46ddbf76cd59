// NSS headers first: Qt's keyword macros clash with their member names.
#include <cert.h>
#include <nss.h>
#include <pk11pub.h>

#include "reports/pdf/CertificateStore.h"

#include "reports/pdf/SigningSettings.h"
#include "reports/pdf/TokenLogin.h"

#include <poppler-form.h>

#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>
#include <functional>

#include <memory>

namespace {

struct CertListDeleter {
    void operator()(CERTCertList* list) const { CERT_DestroyCertList(list); }
};
using CertList = std::unique_ptr<CERTCertList, CertListDeleter>;

QString takeNssString(char* text) {
    const QString value = text ? QString::fromUtf8(text) : QString();
    if (text)
        PORT_Free(text);
    return value;
}

QString fingerprint(const CERTCertificate* cert) {
    const QByteArray der(reinterpret_cast<const char*>(cert->derCert.data),
                         static_cast<qsizetype>(cert->derCert.len));
    return QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex());
}

CertificateEntry entryOf(CERTCertificate* cert) {
    CertificateEntry entry;
    entry.subject = takeNssString(CERT_GetCommonName(&cert->subject));
    if (entry.subject.isEmpty())
        entry.subject = QString::fromUtf8(cert->subjectName);
    entry.issuer = takeNssString(CERT_GetCommonName(&cert->issuer));
    entry.identifier = fingerprint(cert);
    entry.nickname = QString::fromUtf8(cert->nickname);
    return entry;
}

bool databaseExists() {
    const QString folder = SigningSettings::nssDatabaseFolder();
    const bool sql = SigningSettings::nssDatabase().startsWith(QStringLiteral("sql:"));
    return QFileInfo(folder + (sql ? QStringLiteral("/cert9.db") : QStringLiteral("/cert8.db")))
        .isFile();
}

// What keepUnlocked() keeps until endKeepUnlocked(): the login, and the
// listing of the certificates with a private key, which every signature
// looks its certificate up in (listing them all costs more than a stamp).
struct KeptUnlocked {
    CertList certificates;
    std::unique_ptr<TokenLogin> login;
};

KeptUnlocked& kept() {
    static KeptUnlocked state;
    return state;
}

// Visits the certificates that have a private key until the visitor returns
// false.
void forEachSigningCertificate(const std::function<bool(CERTCertificate*)>& visit) {
    if (!CertificateStore::open())
        return;
    CertList listed;
    CERTCertList* list = kept().certificates.get();
    if (!list) {
        listed.reset(PK11_ListCerts(PK11CertListUser, nullptr));
        list = listed.get();
    }
    if (!list)
        return;
    for (CERTCertListNode* node = CERT_LIST_HEAD(list); !CERT_LIST_END(node, list);
         node = CERT_LIST_NEXT(node)) {
        if (!visit(node->cert))
            return;
    }
}

} // namespace

bool CertificateStore::open() {
    static const bool opened = [] {
        if (!Poppler::hasNSSSupport() || !databaseExists())
            return false;
        // Poppler initialises NSS on this database; our own calls share it.
        Poppler::setNSSDir(SigningSettings::nssDatabase());
        return NSS_IsInitialized() == PR_TRUE;
    }();
    return opened;
}

QList<CertificateEntry> CertificateStore::signingCertificates() {
    QList<CertificateEntry> entries;
    forEachSigningCertificate([&](CERTCertificate* cert) {
        const CertificateEntry entry = entryOf(cert);
        const bool seen = std::any_of(entries.cbegin(), entries.cend(), [&](const auto& e) {
            return e.identifier == entry.identifier;
        });
        if (!seen)
            entries.append(entry);
        return true;
    });
    return entries;
}

std::optional<CertificateEntry> CertificateStore::find(const QString& identifier) {
    const QString wanted = identifier.trimmed().toLower();
    if (wanted.isEmpty())
        return std::nullopt;
    for (const CertificateEntry& entry : signingCertificates()) {
        if (entry.identifier == wanted)
            return entry;
    }
    return std::nullopt;
}

PK11SlotInfo* CertificateStore::keySlot(const QString& identifier) {
    const QString wanted = identifier.trimmed().toLower();
    PK11SlotInfo* slot = nullptr;
    if (wanted.isEmpty())
        return slot;
    forEachSigningCertificate([&](CERTCertificate* cert) {
        if (fingerprint(cert) != wanted)
            return true;
        slot = cert->slot ? PK11_ReferenceSlot(cert->slot) : PK11_GetInternalKeySlot();
        return false;
    });
    return slot;
}

bool CertificateStore::needsPassword(const QString& identifier) {
    PK11SlotInfo* slot = keySlot(identifier);
    if (!slot)
        return false;
    const bool needs = PK11_NeedLogin(slot) && !PK11_IsLoggedIn(slot, nullptr);
    PK11_FreeSlot(slot);
    return needs;
}

bool CertificateStore::checkPassword(const QString& identifier, const QString& password) {
    const TokenLogin login(identifier, password);
    return login.ok();
}

bool CertificateStore::keepUnlocked(const QString& identifier, const QString& password) {
    // What an earlier call kept goes first, so that this one unlocks (and
    // later locks) the key itself.
    endKeepUnlocked();
    if (open())
        kept().certificates.reset(PK11_ListCerts(PK11CertListUser, nullptr));
    kept().login = std::make_unique<TokenLogin>(identifier, password);
    return kept().login->ok();
}

void CertificateStore::endKeepUnlocked() {
    kept().login.reset();
    kept().certificates.reset();
}
