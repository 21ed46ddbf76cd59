#pragma once

#include <QApplication>
#include <QWidget>

// The shown top-level window of that object name, or nullptr.
inline QWidget* topLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}
