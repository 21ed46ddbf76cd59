#pragma once

#include <QString>

struct PK11SlotInfoStr;

// Unlocks the key of one certificate for the life of the object and locks it
// again afterwards (only when it was this object that unlocked it). A key
// without a password needs nothing.
class TokenLogin {
public:
    TokenLogin(const QString& identifier, const QString& password);
    ~TokenLogin();
    TokenLogin(const TokenLogin&) = delete;
    TokenLogin& operator=(const TokenLogin&) = delete;

    // True when the certificate exists and its key can be used.
    bool ok() const { return m_ok; }

private:
    PK11SlotInfoStr* m_slot = nullptr;
    bool m_loggedHere = false;
    bool m_ok = false;
};
