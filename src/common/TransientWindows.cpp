#include "common/TransientWindows.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Windows the user works in; menus, tool tips and pop-ups are not.
bool isWorkWindow(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

// Whether `candidate` is `window` itself or a window kept above it: it cannot
// own it.
bool keptAbove(const QWidget* candidate, const QWidget* window) {
    const QWindow* candidateHandle = candidate->windowHandle();
    const QWindow* handle = window->windowHandle();
    return !candidateHandle || !handle || candidateHandle == handle ||
           handle->isAncestorOf(candidateHandle, QWindow::IncludeTransients);
}

} // namespace

TransientWindows::TransientWindows(QWidget* mainWindow) : QObject(mainWindow), m_main(mainWindow) {
    qApp->installEventFilter(this);
}

void TransientWindows::keepAbove(QWidget* window, QWidget* owner) {
    if (!owner || !owner->window()->isVisible())
        return;
    window->createWinId();
    QWindow* handle = window->windowHandle();
    QWindow* ownerHandle = owner->window()->windowHandle();
    if (handle && ownerHandle && handle != ownerHandle)
        handle->setTransientParent(ownerHandle);
}

bool TransientWindows::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::WindowActivate && type != QEvent::WindowStateChange)
        return QObject::eventFilter(watched, event);
    if (!watched->isWidgetType() || !isWorkWindow(static_cast<QWidget*>(watched)))
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    if (type == QEvent::WindowActivate) {
        cameToFront(widget);
        // Queued: the window manager finishes its own activation first.
        if (widget == m_main || !widget->isEnabled())
            QTimer::singleShot(0, this, &TransientWindows::giveBackActivation);
    } else if (type == QEvent::WindowStateChange) {
        if (widget != m_main && widget->windowType() == Qt::Dialog && widget->isMinimized())
            minimised(widget);
    } else if (widget != m_main) {
        // The show event comes before the window is mapped: the window
        // manager learns of the owner as the window appears.
        if (widget->windowHandle() && !widget->windowHandle()->transientParent())
            keepAbove(widget, ownerFor(widget));
        // A window the program opens comes in front, before the window
        // manager gets round to making it active: a box asked right after it
        // (the end of a view over its sheets) answers it, not the window
        // behind, which would come up over it with the box.
        if (!widget->isModal())
            cameToFront(widget);
    }
    return QObject::eventFilter(watched, event);
}

bool TransientWindows::mainHeld() const {
    return !m_main->isEnabled() || QApplication::activeModalWidget();
}

QWidget* TransientWindows::waitedFor() const {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    const auto waiting = [this](const QWidget* w) {
        return w && w != m_main && w->isVisible() && w->isEnabled() && isWorkWindow(w);
    };
    for (const QPointer<QWidget>& w : m_fronts)
        if (waiting(w))
            return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (waiting(w) && w->windowType() == Qt::Dialog)
            return w;
    return nullptr;
}

void TransientWindows::giveBackActivation() {
    const QWidget* active = QApplication::activeWindow();
    // The held main window, or a window another one holds disabled (a form
    // behind its technician chooser).
    const bool held = active == m_main ? mainHeld() : active && !active->isEnabled();
    if (!held)
        return;
    QWidget* window = waitedFor();
    if (window && window != active)
        bringBack(window);
}

void TransientWindows::bringBack(QWidget* window) {
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

void TransientWindows::minimised(QWidget* window) {
    // Queued: the window manager may be minimising the main window with it.
    // A free main window minimised too is the user minimising the program.
    QTimer::singleShot(0, window, [keeper = QPointer<TransientWindows>(this), window] {
        // Active again, with its focused box: the window manager gave the
        // activation to the window behind, disabled as it may be.
        if (keeper && window->isMinimized() &&
            (keeper->mainHeld() || !keeper->m_main->isMinimized()))
            bringBack(window);
    });
}

void TransientWindows::cameToFront(QWidget* window) {
    m_fronts.removeIf([window](const QPointer<QWidget>& w) { return !w || w == window; });
    m_fronts.prepend(window);
}

QWidget* TransientWindows::ownerFor(const QWidget* window) {
    // A modal window answers the window in front; it goes before that one
    // does. Any other window may outlive the window that opened it.
    if (!window->isModal())
        return m_main;
    QList<QWidget*> fronts{QApplication::activeModalWidget()};
    for (const QPointer<QWidget>& w : m_fronts)
        fronts << w.data();
    for (QWidget* front : fronts)
        if (front && front->isVisible() && isWorkWindow(front) && !keptAbove(front, window))
            return front;
    return m_main;
}
