#pragma once

class QWidget;

// Where a window opens: centred on its owner (a window of the program, or the
// screen when it has none) and moved back wholly onto that screen's free area;
// a window larger than the free area is made to fit it.
namespace WindowPlacement {

// Places `window` now.
void centre(QWidget* window, const QWidget* owner);

// Places `window` each time it is shown, over the owner it has then: `owner`
// when given, else its parent's window, else the screen.
void centreWhenShown(QWidget* window, const QWidget* owner = nullptr);

} // namespace WindowPlacement
