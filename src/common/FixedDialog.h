#pragma once

#include <QFont>

class QLabel;
class QString;
class QWidget;

// The look of the shell's small windows: a fixed border without minimise and
// maximise buttons, a fixed size from the layout, the Tahoma font (or the
// system's stand-in for it), centred on the screen when shown.
void makeFixedDialog(QWidget* dialog);

// The Tahoma font (or its stand-in) at a size in points.
QFont tahoma(double points, bool bold = false);

// A label in that font.
QLabel* tahomaLabel(const QString& text, double points, bool bold = false);
