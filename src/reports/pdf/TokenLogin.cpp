// NSS headers first: Qt's keyword macros clash with their member names.
#include <pk11pub.h>

#include "reports/pdf/TokenLogin.h"

#include <QByteArray>

TokenLogin::TokenLogin(PK11SlotInfoStr* slot, const QString& password) : m_slot(slot) {
    if (!m_slot)
        return;
    if (!PK11_NeedLogin(m_slot) || PK11_IsLoggedIn(m_slot, nullptr)) {
        m_ok = true;
        return;
    }
    if (password.isEmpty())
        return;
    // A direct check: NSS's prompting path would ask again and again for a
    // wrong password.
    QByteArray secret = password.toUtf8();
    m_ok = PK11_CheckUserPassword(m_slot, secret.constData()) == SECSuccess;
    secret.fill('\0');
    m_loggedHere = m_ok;
}

TokenLogin::~TokenLogin() {
    if (!m_slot)
        return;
    if (m_loggedHere)
        PK11_Logout(m_slot);
    PK11_FreeSlot(m_slot);
}
