#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the program's windows above its main window on any window manager.
// Each top-level window the program shows while the main window lives is
// made transient for a window of its own: a modal one for the window it
// answers (the modal window up, else the shown window last in front),
// any other one for the main window. The window manager then stacks it above
// that window and raises it with it, so a click on the main window never
// hides it; it stays a top-level window of its own. A window that already has
// an owner (a parent widget, keepAbove()) keeps it.
//
// While a window holds the main window (has it disabled, or is modal), the
// program stays on the screen and the keyboard stays with that window:
// - the main window made active (a click on it) gives the activation back to
//   the window it waits for, restored if minimised, which keeps its focused
//   box; so does any other window that another one holds disabled (a form
//   behind its technician chooser);
// - a dialog minimised meanwhile comes back at once, active with its focused
//   box; a window manager that offers a minimise box on every window, and
//   minimises a window's owners with it, would otherwise hide the whole
//   program.
// A dialog has no minimise box: minimised alone it comes back at once too;
// minimised with a free main window, the program was minimised as a whole.
//
// On X11 the window manager is told of the relation for dialog-type windows
// only: a window that must stay over the main window is a dialog.
class TransientWindows : public QObject {
    Q_OBJECT
public:
    // Watches every window shown while `mainWindow` (its parent) lives.
    explicit TransientWindows(QWidget* mainWindow);

    // Keeps `window` above the window of `owner` from its next showing on.
    // Does nothing when `owner` is not shown.
    static void keepAbove(QWidget* window, QWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cameToFront(QWidget* window);
    QWidget* ownerFor(const QWidget* window);
    // Whether a window holds the main window: it is disabled or blocked.
    bool mainHeld() const;
    // The window the held main window waits for: the modal window up, else
    // the shown window last in front, else any shown dialog.
    QWidget* waitedFor() const;
    void giveBackActivation();
    // Restored if minimised, raised and made active.
    static void bringBack(QWidget* window);
    void minimised(QWidget* window);

    QWidget* m_main;
    // The windows that came in front, shown by the program or made active,
    // the latest first.
    QList<QPointer<QWidget>> m_fronts;
};
