#pragma once

#include "certificates/shared/NumberEntry.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

class OptionGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// One control (or a group of them) of a data form bound to the record members
// it shows. A form lists its bindings once, in tab order; the form fills the
// controls from the record, copies them back and chains the tab order from
// that one list, so showing a stored project and saving it untouched writes
// back what was read.
struct ControlBinding {
    QList<QWidget*> widgets;    // in tab order
    std::function<void()> fill; // record -> controls
    std::function<void()> copy; // controls -> record
    // The label of the first number box whose text its member cannot take
    // ("" when every one can); Acceptar then names it and copies nothing.
    std::function<QString()> refused;
};

namespace Bind {

// A text box, a multi-line box, or a combo's typed text.
ControlBinding text(QLineEdit* box, QString& member);
ControlBinding text(QPlainTextEdit* box, QString& member);
ControlBinding editText(QComboBox* box, QString& member);
// A text box whose text is stored without the blanks around it.
ControlBinding trimmed(QLineEdit* box, QString& member);
// A list whose item is chosen by its text (a stored text the list lacks is
// added as an entry, so it is neither lost nor replaced).
ControlBinding listText(QComboBox* box, QString& member);
// A date box: a date that parses is stored as dd/mm/yyyy, anything else as
// typed.
ControlBinding date(QLineEdit* box, QString& member);
// A number box with the decimal comma: shown without trailing zeros; an empty
// box stores 0; a text that is no number (or a negative one) is refused,
// naming the box by `label`.
ControlBinding number(QLineEdit* box, double& member, const QString& label);
// A whole-number box: empty stores 0; halves round to even; a text that is no
// number, or one the member cannot hold, is refused, naming the box.
ControlBinding whole(QLineEdit* box, std::int16_t& member, const QString& label);
ControlBinding whole(QLineEdit* box, std::int32_t& member, const QString& label);
// A box whose number is stored as the text typed: a text that is not empty
// and no number of its kind is refused, naming the box.
ControlBinding numberText(QLineEdit* box, QString& member, const QString& label,
                          NumberEntry::Kind kind);
// A check box: stored 1 when ticked and 0 otherwise; read as non-zero is yes.
ControlBinding check(QCheckBox* box, std::int16_t& member);
ControlBinding check(QCheckBox* box, bool& member);
// An option group: each option's flag (-1 chosen, 0 not). A null entry is an
// option that no member stores.
ControlBinding options(OptionGroup* group, const QList<std::int16_t*>& flags);
// Controls that take part in the tab order only (buttons). Acceptar and
// Cancel·lar close the chain unless a binding places them.
ControlBinding widgets(const QList<QWidget*>& controls);
// Anything else: the form says how.
ControlBinding custom(const QList<QWidget*>& controls, std::function<void()> fill,
                      std::function<void()> copy, std::function<QString()> refused = {});

} // namespace Bind
