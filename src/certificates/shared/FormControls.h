#pragma once

#include <QString>
#include <Qt>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Small factories for the controls of the data forms: each control gets its
// name as objectName, so tests and other windows find it.
namespace FormControls {

// A text box; `limit` > 0 limits typing (TypingLimit).
QLineEdit* lineEdit(QWidget* parent, const QString& name, int limit = 0,
                    Qt::Alignment alignment = Qt::AlignLeft);
QLabel* label(QWidget* parent, const QString& text, bool bold = false,
              const QString& name = QString());
QPushButton* button(QWidget* parent, const QString& name, const QString& caption);
QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption);
QRadioButton* option(QWidget* parent, const QString& name, const QString& caption);
// A drop-down list without typing.
QComboBox* list(QWidget* parent, const QString& name);
// A combo box that also takes typed text and keeps it as typed
// (Combos::editable).
QComboBox* editableList(QWidget* parent, const QString& name);
// Paints the holder's list or box pale yellow. The chosen entry of an open
// list keeps the platform's highlight, so that it reads against the yellow.
void holderColour(QWidget* control);
// A small yellow "Info" button.
QPushButton* infoButton(QWidget* parent, const QString& name);
// A multi-line box with a typing limit (LimitedMemo).
QPlainTextEdit* memo(QWidget* parent, const QString& name, int limit);
// Makes a text box as wide as `characters` digits, shown whole.
void fitCharacters(QLineEdit* box, int characters);
// A new row at the end of `page`.
QHBoxLayout* row(QVBoxLayout* page);
// The first statement of an installation form: `intro` (wrapped), then the
// two UNE check boxes, chkUne60620 and chkUne60670, and "i que els
// dispositius de maniobra funcionen correctament.".
void addUneStatement(QWidget* form, QVBoxLayout* page, const QString& intro, QCheckBox** une60620,
                     QCheckBox** une60670);
// `caption` in row r of `grid` over `control` in row r + 1, both `span`
// columns wide from column c.
void addLabelled(QGridLayout* grid, int r, int c, QWidget* parent, const QString& caption,
                 QWidget* control, int span = 1);

// A number as the forms write it: decimal comma, no grouping, at most 15
// significant digits, no trailing zeros (8000 / 860 rounded -> "9,3").
QString numberText(double value);
// Reads a number typed with the decimal comma; false for anything else
// (the empty text included).
bool readNumber(const QString& text, double* value);

// Sets a box's text only when it differs, so no change runs for the same text.
void setTextIfChanged(QLineEdit* box, const QString& text);

} // namespace FormControls
