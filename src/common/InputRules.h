#pragma once

#include <QObject>

class QWidget;

// What the mouse wheel, pasted text and Return may do, in every window of the
// program, from install() on:
// - A box whose value the wheel changes (a list, a spin or date box, a
//   slider, a tab bar) takes the wheel only while it has the keyboard focus.
//   Otherwise the wheel goes on to what is under it: a form taller than the
//   screen scrolls instead of changing the lists it passes over. The wheel
//   alone gives such a box no focus; a click or the keyboard does, and the
//   open list chooses as always.
// - A one-line text box holds what it shows: a box without a rule of its own
//   gets OneLineValidator's (the program's own rules keep one line too).
// - Return and Enter press the push button that has the keyboard focus, in
//   every window and box, as Space does. Elsewhere they keep what they do:
//   a text box, list or table takes them as before, and a window's default
//   button (and Escape's Cancel·lar) keeps its key.
class InputRules : public QObject {
    Q_OBJECT
public:
    // Once per process; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    static void polished(QWidget* widget);
    static bool wheelChangesValue(const QWidget* widget);
    // Whether the key presses the focused push button `widget`; it is
    // pressed (once, however long the key is held).
    static bool pressedByKey(QWidget* widget, const QEvent* event);
};
