#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window opens: centred on its owner (a window of the program, or the
// screen when it has none) and wholly on that screen's free area, frame and
// title bar included; a window larger than the free area leaves for its frame
// is made to fit it.
namespace WindowPlacement {

// The rule, apart from any window: the frame rectangle that a window asking
// for `client` takes inside `free` with `frame` around its client area. The
// client shrinks to the room the frame leaves (never below `minimum`), the
// frame is centred on `over`, then pushed back wholly into `free` from the
// right and bottom, then from the left and top, so that the title bar stays
// reachable.
QRect frameRect(const QRect& free, const QRect& over, const QSize& client, const QSize& minimum,
                const QMargins& frame);

// Places `window` now, centred on `owner` (the screen when null), with
// `frame` around it.
void centre(QWidget* window, const QWidget* owner, const QMargins& frame);

// The largest client area `window` can have on the screen of `owner` (its
// own when null): the screen's free area less the window manager's frame.
QSize room(const QWidget* window, const QWidget* owner = nullptr);

// Places `window` each time it is shown, over the owner it has then: `owner`
// when given, else its parent's window, else the screen. Once the window
// manager has framed it, the window is placed again if its frame is not the
// one expected; a window that grows past the screen's edge while shown is
// centred again.
void centreWhenShown(QWidget* window, const QWidget* owner = nullptr);

} // namespace WindowPlacement
