#include "common/WindowPlacement.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {

QScreen* screenOf(const QWidget* window, const QWidget* owner) {
    if (owner && owner->screen())
        return owner->screen();
    if (window->screen())
        return window->screen();
    return QGuiApplication::primaryScreen();
}

QMargins marginsOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// A window the window manager has put in a frame of its own. While the
// manager is still taking the window in, its frame can read as negative or
// huge: that is no frame yet.
bool framed(const QWidget* window) {
    if (!window->isVisible() || window->frameGeometry() == window->geometry())
        return false;
    const QMargins m = marginsOf(window);
    const int most = 100;
    return m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0 && m.left() < most &&
           m.top() < most && m.right() < most && m.bottom() < most;
}

// The least size the window can be given: a window fixed by its layout keeps
// its size; one fixed by its code can be fixed smaller, down to its layout's
// minimum (a page in a scroll area).
QSize leastSize(const QWidget* window) {
    if (window->minimumSize() != window->maximumSize())
        return window->minimumSize();
    const QLayout* layout = window->layout();
    if (layout && layout->sizeConstraint() == QLayout::SetFixedSize)
        return window->size();
    return window->minimumSizeHint().expandedTo(QSize(0, 0));
}

// `frame` moved the least way to lie wholly in `free`, left and top last, so
// that the title bar stays on the screen.
QRect keptInside(QRect frame, const QRect& free) {
    if (frame.right() > free.right())
        frame.moveRight(free.right());
    if (frame.bottom() > free.bottom())
        frame.moveBottom(free.bottom());
    if (frame.left() < free.left())
        frame.moveLeft(free.left());
    if (frame.top() < free.top())
        frame.moveTop(free.top());
    return frame;
}

bool hasWindowManager() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The window manager's frame around a window: its own once it is framed;
// before that, the frame of another framed window of the program, or the
// style's guess of a title bar and border where a window manager draws them;
// none on a platform without one.
QMargins frameMargins(const QWidget* window) {
    if (framed(window))
        return marginsOf(window);
    // Not framed yet: windows of one program get the same frame, so another
    // framed window tells it best; a maximised one may have lost its border.
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && framed(other) && !other->isMaximized() && !other->isFullScreen())
            return marginsOf(other);
    if (!hasWindowManager())
        return {};
    const QStyle* style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return {border, title + border, border, border};
}

// Places the window when it is shown, places it again once the window manager
// has framed it with another frame than the one expected, and keeps it on the
// screen when it grows.
class ShowPlacer : public QObject {
public:
    ShowPlacer(QWidget* window, const QWidget* owner) : QObject(window), m_owner(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(parent());
        if (watched != window) {
            // The native window is shown once the window manager has framed
            // it: its frame is known from then on.
            if (event->type() == QEvent::Expose)
                checkFrame(window);
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
            m_framed = framed(window);
            m_frame = frameMargins(window);
            WindowPlacement::centre(window, owner(window), m_frame);
            if (QWindow* native = window->windowHandle(); native && native != m_native) {
                m_native = native;
                native->installEventFilter(this);
            }
            break;
        case QEvent::Move:
            checkFrame(window);
            break;
        case QEvent::Resize: {
            const auto* resize = static_cast<const QResizeEvent*>(event);
            const bool grew = resize->size().width() > resize->oldSize().width() ||
                              resize->size().height() > resize->oldSize().height();
            if (!checkFrame(window) && grew)
                keepOnScreen(window);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    const QWidget* owner(const QWidget* window) const {
        const QWidget* owner = m_owner ? m_owner.data() : window->parentWidget();
        return owner ? owner->window() : nullptr;
    }

    // Once framed, the window is placed again if its frame is not the one
    // it was placed with. True when this is the moment it was framed.
    bool checkFrame(QWidget* window) {
        if (m_framed || !framed(window))
            return false;
        m_framed = true;
        if (marginsOf(window) != m_frame) {
            m_frame = marginsOf(window);
            WindowPlacement::centre(window, owner(window), m_frame);
        }
        return true;
    }

    // A window grown past the screen's edge (the customer window turning to
    // edit mode) is centred again on its owner; one still inside stays where
    // it is, where the user may have moved it.
    void keepOnScreen(QWidget* window) const {
        if (!window->isVisible())
            return;
        const QScreen* screen = screenOf(window, owner(window));
        if (!screen)
            return;
        QRect frame = window->geometry().marginsAdded(m_frame);
        if (m_framed)
            frame = window->frameGeometry();
        if (!screen->availableGeometry().contains(frame))
            WindowPlacement::centre(window, owner(window), m_frame);
    }

    QPointer<const QWidget> m_owner;
    QPointer<QWindow> m_native;
    QMargins m_frame;
    bool m_framed = false;
};

} // namespace

namespace WindowPlacement {

QRect frameRect(const QRect& free, const QRect& over, const QSize& client, const QSize& minimum,
                const QMargins& frame) {
    const QSize room = free.size().shrunkBy(frame);
    const QSize size = client.boundedTo(room).expandedTo(minimum);
    QRect placed(QPoint(0, 0), size.grownBy(frame));
    placed.moveCenter(over.center());
    return keptInside(placed, free);
}

void centre(QWidget* window, const QWidget* owner, const QMargins& frame) {
    const QScreen* screen = screenOf(window, owner);
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const bool ownerShown = owner && owner->isVisible() && owner != window;
    const QRect placed = frameRect(free, ownerShown ? owner->frameGeometry() : free, window->size(),
                                   leastSize(window), frame);
    // The client area goes where the frame leaves it: the window manager
    // keeps a client where it is asked to be (static gravity).
    const QRect client(placed.topLeft() + QPoint(frame.left(), frame.top()),
                       placed.size().shrunkBy(frame));
    if (client.size() != window->size() && window->minimumSize() == window->maximumSize())
        window->setFixedSize(client.size());
    window->setGeometry(client);
}

QSize room(const QWidget* window, const QWidget* owner) {
    const QScreen* screen = screenOf(window, owner);
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return screen->availableGeometry().size().shrunkBy(frameMargins(window));
}

void centreWhenShown(QWidget* window, const QWidget* owner) {
    window->installEventFilter(new ShowPlacer(window, owner));
}

} // namespace WindowPlacement
