/*
 * Gives the rest of the program the certificate database without naming it: each call forwards to
 * NssCertificates with the database path SigningSettings gives at that moment. KeyKeptUnlocked
 * keeps the path and identifier it was built with, so its destructor locks the same key.
 */
#include "reports/pdf/CertificateStore.h"

#include "reports/pdf/NssCertificates.h"
#include "reports/pdf/SigningSettings.h"

bool CertificateStore::open() {
    return NssCertificates::open(SigningSettings::nssDatabase());
}

QList<CertificateEntry> CertificateStore::signingCertificates() {
    return NssCertificates::signingCertificates(SigningSettings::nssDatabase());
}

std::optional<CertificateEntry> CertificateStore::find(const QString& identifier) {
    return NssCertificates::find(SigningSettings::nssDatabase(), identifier);
}

bool CertificateStore::needsPassword(const QString& identifier) {
    return NssCertificates::needsPassword(SigningSettings::nssDatabase(), identifier);
}

bool CertificateStore::checkPassword(const QString& identifier, const QString& password) {
    return NssCertificates::checkPassword(SigningSettings::nssDatabase(), identifier, password);
}

KeyKeptUnlocked::KeyKeptUnlocked(const QString& identifier, const QString& password)
    : m_database(SigningSettings::nssDatabase()), m_identifier(identifier) {
    // Only a locked key is unlocked here, so that only this object locks it.
    m_unlocked = NssCertificates::needsPassword(m_database, m_identifier) &&
                 NssCertificates::unlock(m_database, m_identifier, password);
}

KeyKeptUnlocked::~KeyKeptUnlocked() {
    // A key that was already unlocked, or that the password did not unlock, is left as it was.
    if (m_unlocked)
        NssCertificates::lock(m_database, m_identifier);
}
