/*
 * Keeps the last failure a routine notes and shows it once in the standard error box.
 */
#include "masterdata/ErrorReport.h"

#include "common/Messages.h"

// An unset error leaves an earlier failure in place and a set one replaces it, so only the last
// failure is kept.
bool ErrorReport::note(const Db::Error& error) {
    if (!error.isSet())
        return true;
    m_last = error;
    return false;
}

void ErrorReport::show() {
    if (!m_last.isSet())
        return;
    MostrarError(m_title, m_last.number, m_last.description);
    // Cleared after showing, so a second show() does nothing.
    m_last = {};
}
