#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

// The window manager's close (the close box, Alt+F4, its window menu) as the
// program receives it: a spontaneous close event on the window. True when the
// window took it.
inline bool closeByWindowManager(QWidget* window) {
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::instance()->notify(window->windowHandle(), &close);
    return close.isAccepted();
}
