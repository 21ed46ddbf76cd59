#include "common/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

QScreen* screenOf(const QWidget* window, const QWidget* owner) {
    if (owner && owner->screen())
        return owner->screen();
    if (window->screen())
        return window->screen();
    return QGuiApplication::primaryScreen();
}

// Centres the window on each Show it receives.
class ShowPlacer : public QObject {
public:
    ShowPlacer(QWidget* window, const QWidget* owner) : QObject(window), m_owner(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            const QWidget* owner = m_owner ? m_owner.data() : window->parentWidget();
            WindowPlacement::centre(window, owner ? owner->window() : nullptr);
        }
        return false;
    }

private:
    QPointer<const QWidget> m_owner;
};

} // namespace

namespace WindowPlacement {

void centre(QWidget* window, const QWidget* owner) {
    const QScreen* screen = screenOf(window, owner);
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // The frame of a window not yet shown is not known: take the margins of
    // the owner's, or none.
    const QMargins frame =
        window->isVisible()
            ? QMargins(window->geometry().left() - window->frameGeometry().left(),
                       window->geometry().top() - window->frameGeometry().top(),
                       window->frameGeometry().right() - window->geometry().right(),
                       window->frameGeometry().bottom() - window->geometry().bottom())
            : QMargins();
    QSize size = window->size();
    const QSize room = free.size().shrunkBy(frame);
    if (size.width() > room.width() || size.height() > room.height()) {
        size = size.boundedTo(room).expandedTo(window->minimumSize());
        window->resize(size);
    }
    const bool ownerShown = owner && owner->isVisible() && owner != window;
    const QRect area = ownerShown ? owner->frameGeometry() : free;
    QRect placed(QPoint(0, 0), size.grownBy(frame));
    placed.moveCenter(area.center());
    // Wholly on the screen: pushed back from the right and bottom, then from
    // the left and top (the title bar stays reachable).
    if (placed.right() > free.right())
        placed.moveRight(free.right());
    if (placed.bottom() > free.bottom())
        placed.moveBottom(free.bottom());
    if (placed.left() < free.left())
        placed.moveLeft(free.left());
    if (placed.top() < free.top())
        placed.moveTop(free.top());
    window->move(placed.topLeft());
}

void centreWhenShown(QWidget* window, const QWidget* owner) {
    window->installEventFilter(new ShowPlacer(window, owner));
}

} // namespace WindowPlacement
