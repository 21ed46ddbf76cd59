/*
 * Disables the main window on construction and enables it again once, in release() or the
 * destructor, whichever comes first.
 */
#include "certificates/shared/MainWindowLock.h"

#include "common/MainWindowLink.h"

MainWindowLock::MainWindowLock() : m_window(VentanaPrincipal()) {
    if (m_window)
        m_window->setEnabled(false);
}

MainWindowLock::~MainWindowLock() {
    release();
}

void MainWindowLock::release() {
    if (m_window)
        m_window->setEnabled(true);
    m_window = nullptr;
}
