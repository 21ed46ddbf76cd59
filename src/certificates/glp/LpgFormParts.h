#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// What the two LPG forms share besides their head: the look of their
// section headings and of their number boxes.
namespace LpgFormParts {

// A section heading: bold, a size larger than the controls (9.75 pt).
QLabel* heading(QWidget* parent, const QString& text);

// A number box of `limit` characters with the decimal comma, aligned right,
// a typed full stop being its comma.
QLineEdit* decimalBox(QWidget* parent, const QString& name, int limit);

} // namespace LpgFormParts
