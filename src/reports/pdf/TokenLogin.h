#pragma once

#include <QString>

struct PK11SlotInfoStr;

// Unlocks the key on a token for the life of the object and locks it again
// afterwards (only when it was this object that unlocked it). A key without
// a password needs nothing.
class TokenLogin {
public:
    // Takes over the reference to `slot` (nullptr: no such certificate).
    TokenLogin(PK11SlotInfoStr* slot, const QString& password);
    ~TokenLogin();
    TokenLogin(const TokenLogin&) = delete;
    TokenLogin& operator=(const TokenLogin&) = delete;

    // True when the certificate exists and its key can be used.
    bool ok() const { return m_ok; }
    // Leaves the key unlocked when the object goes.
    void keepLoggedIn() { m_loggedHere = false; }

private:
    PK11SlotInfoStr* m_slot = nullptr;
    bool m_loggedHere = false;
    bool m_ok = false;
};
