/*
 * Builds the named controls of the data forms and converts numbers to and from the decimal-comma
 * text they show. Each factory creates its widget as a child of `parent`, so Qt deletes it with
 * the form, and sets its objectName along with the shared settings: typing limits, buttons that
 * are not auto-default, and the holder's yellow. The layout helpers then place the controls in
 * rows and grids of a page.
 */
#include "certificates/shared/FormControls.h"

#include "certificates/shared/LimitedMemo.h"
#include "certificates/shared/TypingLimit.h"
#include "common/Combos.h"
#include "common/Regional.h"
#include "common/TextBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace FormControls {

// A limit of 0 or below sets no validator. The TypingLimit is parented to the box, so it is
// deleted with it.
QLineEdit* lineEdit(QWidget* parent, const QString& name, int limit, Qt::Alignment alignment) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(alignment);
    TextBoxes::showStart(box);
    if (limit > 0)
        box->setValidator(new TypingLimit(limit, box));
    return box;
}

// An empty name leaves objectName unset. Bold is applied to a copy of the label's font, which is
// then set back.
QLabel* label(QWidget* parent, const QString& text, bool bold, const QString& name) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    if (bold) {
        QFont font = l->font();
        font.setBold(true);
        l->setFont(font);
    }
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // With autoDefault off, the button does not become the default button when it gets focus.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

QComboBox* list(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    // Not editable, so only the list's own entries can be chosen.
    c->setEditable(false);
    return c;
}

QComboBox* editableList(QWidget* parent, const QString& name) {
    return Combos::editable(parent, name);
}

void holderColour(QWidget* control) {
    // The open list of a combo box draws its entries with the box's style
    // sheet: without the selection colours, the chosen entry would be the
    // highlighted text's white on the yellow.
    control->setStyleSheet(
        QStringLiteral("background-color: #FFFFC0; selection-background-color: palette(highlight); "
                       "selection-color: palette(highlighted-text);"));
}

QPushButton* infoButton(QWidget* parent, const QString& name) {
    QPushButton* b = button(parent, name, QStringLiteral("Info"));
    b->setStyleSheet(QStringLiteral("background-color: yellow;"));
    return b;
}

// The LimitedMemo enforces the typing limit. Tab moves focus instead of inserting a tab character,
// so the memo stays part of the form's tab chain.
QPlainTextEdit* memo(QWidget* parent, const QString& name, int limit) {
    auto* m = new LimitedMemo(limit, parent);
    m->setObjectName(name);
    // The limit, where a line box keeps it: the sheets size their boxes for it.
    m->setProperty("maxLength", limit);
    m->setTabChangesFocus(true);
    return m;
}

// The width is measured for a string of that many zeros, e.g. 5 measures "00000".
void fitCharacters(QLineEdit* box, int characters) {
    box->setFixedWidth(TextBoxes::widthFor(box, QString(characters, QLatin1Char('0'))));
}

QHBoxLayout* row(QVBoxLayout* page) {
    auto* line = new QHBoxLayout;
    page->addLayout(line);
    return line;
}

// Both out-parameters must point to valid storage; they receive the new check boxes. The final
// stretch keeps the row's items packed to the left.
void addUneStatement(QWidget* form, QVBoxLayout* page, const QString& intro, QCheckBox** une60620,
                     QCheckBox** une60670) {
    QLabel* first = label(form, intro);
    first->setWordWrap(true);
    page->addWidget(first);
    QHBoxLayout* line = row(page);
    *une60620 =
        checkBox(form, QStringLiteral("chkUne60620"), QStringLiteral("UNE 60620 (alta pressió)"));
    *une60670 = checkBox(form, QStringLiteral("chkUne60670"),
                         QStringLiteral("UNE 60670 (usos domèstics, col·lectius o comercials)"));
    line->addWidget(*une60620);
    line->addWidget(*une60670);
    line->addWidget(
        label(form, QStringLiteral("i que els dispositius de maniobra funcionen correctament.")));
    line->addStretch();
}

void addLabelled(QGridLayout* grid, int r, int c, QWidget* parent, const QString& caption,
                 QWidget* control, int span) {
    grid->addWidget(label(parent, caption), r, c, 1, span);
    grid->addWidget(control, r + 1, c, 1, span);
}

// Non-finite values come back as QString::number gives them. The 'g' format with 15 digits drops
// trailing zeros: 9.3 gives "9.3", which becomes "9,3", and 1234.5 gives "1234,5" with no
// grouping. Values that 'g' would write with an exponent, such as 1e20, go through
// Regional::fromDouble instead.
QString numberText(double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    QString text = QString::number(value, 'g', 15);
    if (text.contains(QLatin1Char('e')))
        return Regional::fromDouble(value, 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// `value` may be null to only test the text; on failure it is left untouched.
bool readNumber(const QString& text, double* value) {
    bool ok = false;
    const double number = Regional::toDouble(text, &ok);
    if (ok && value)
        *value = number;
    return ok;
}

// QLineEdit::setText also clears the selection and the undo history, so an unchanged box keeps
// both.
void setTextIfChanged(QLineEdit* box, const QString& text) {
    if (box->text() != text)
        box->setText(text);
}

} // namespace FormControls
