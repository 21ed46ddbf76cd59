#include "common/InputRules.h"

#include "common/OneLineValidator.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>

void InputRules::install() {
    if (!qApp || qApp->findChild<InputRules*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new InputRules(qApp));
    // Widgets made before are given the rules now.
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->testAttribute(Qt::WA_WState_Polished))
            polished(widget);
}

bool InputRules::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Polish:
        polished(widget);
        break;
    case QEvent::Wheel:
        // Ignored and held back, the notch goes on to the widgets under
        // this one, up to the scroll area of the form.
        if (wheelChangesValue(widget) && !widget->hasFocus()) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::KeyPress:
        return pressedByKey(widget, event);
    default:
        break;
    }
    return false;
}

bool InputRules::pressedByKey(QWidget* widget, const QEvent* event) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QPushButton*>(widget);
    // Typed in a box, the key goes on to the box's window as before (a
    // dialog presses its default button).
    if (!button || !button->hasFocus() || !button->isEnabled())
        return false;
    // Held down, the key presses the button once.
    if (!key->isAutoRepeat())
        button->click();
    return true;
}

void InputRules::polished(QWidget* widget) {
    // The focus is given by the wheel before any filter sees the notch: a
    // box that took it so would then take the notch as well.
    if (wheelChangesValue(widget) && widget->focusPolicy() == Qt::WheelFocus)
        widget->setFocusPolicy(Qt::StrongFocus);
    auto* box = qobject_cast<QLineEdit*>(widget);
    // A spin box's own line keeps its number rule.
    if (box && !box->validator() && !qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
        box->setValidator(new OneLineValidator(nullptr, box));
}

bool InputRules::wheelChangesValue(const QWidget* widget) {
    // A scroll bar is moved by the wheel: that scrolls, it changes no data.
    return qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTabBar*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) &&
            !qobject_cast<const QScrollBar*>(widget));
}
