#pragma once

#include <QPointer>
#include <QWidget>

// Keeps the main window disabled while a data form is open and enables it
// again when released or destroyed, whichever way the form goes. Does nothing
// when there is no main window (tests of a single window).
class MainWindowLock {
public:
    MainWindowLock();
    ~MainWindowLock();
    MainWindowLock(const MainWindowLock&) = delete;
    MainWindowLock& operator=(const MainWindowLock&) = delete;

    void release();

private:
    QPointer<QWidget> m_window;
};
