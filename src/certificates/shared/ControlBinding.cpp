/*
 * Builds each kind of ControlBinding: a fill that shows a record member in its control, a copy
 * that stores the control back, and, for number boxes, a refused check. The lambdas hold the
 * control and a reference to the member, so both must outlive the binding. Number boxes share
 * copyNumber, which relies on refused having been asked first: a text it cannot read leaves the
 * member unchanged instead of reporting.
 */
#include "certificates/shared/ControlBinding.h"

#include "certificates/shared/FormControls.h"
#include "certificates/shared/OptionGroup.h"
#include "common/Regional.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <limits>

namespace Bind {
namespace {

// The check runs when refused is called, on the box's text at that moment; an empty string means
// the text is acceptable.
std::function<QString()> refusedUnlessHeld(const NumberEntry::Box& check) {
    return [check] { return NumberEntry::holds(check) ? QString() : check.label; };
}

// An empty box stores 0; a text the box does not hold was refused before
// the copy and leaves the member alone.
template <typename T> void copyNumber(const NumberEntry::Box& check, T& member) {
    // Example: a box of blanks stores 0; a text NumberEntry::read accepts is cast to T; one it
    // rejects leaves the member as it was.
    if (check.box->text().trimmed().isEmpty())
        member = 0;
    else if (const auto value = NumberEntry::read(check.box->text(), check.kind, check.max))
        member = static_cast<T>(*value);
}

template <typename Int>
ControlBinding wholeBinding(QLineEdit* box, Int& member, const QString& label) {
    // The limit is the member type's own maximum, so 70000 in an int16 box is refused rather than
    // wrapped by the cast.
    const NumberEntry::Box check{box, label, NumberEntry::Kind::Whole,
                                 double(std::numeric_limits<Int>::max())};
    return {{box},
            [box, &member] { box->setText(member ? QString::number(member) : QString()); },
            [check, &member] { copyNumber(check, member); },
            refusedUnlessHeld(check)};
}

} // namespace

ControlBinding text(QLineEdit* box, QString& member) {
    return {
        {box}, [box, &member] { box->setText(member); }, [box, &member] { member = box->text(); }};
}

ControlBinding text(QPlainTextEdit* box, QString& member) {
    return {{box},
            [box, &member] { box->setPlainText(member); },
            [box, &member] { member = box->toPlainText(); }};
}

ControlBinding editText(QComboBox* box, QString& member) {
    return {{box},
            [box, &member] { box->setEditText(member); },
            [box, &member] { member = box->currentText(); }};
}

ControlBinding trimmed(QLineEdit* box, QString& member) {
    return {{box},
            [box, &member] { box->setText(member); },
            [box, &member] { member = box->text().trimmed(); }};
}

ControlBinding listText(QComboBox* box, QString& member) {
    return {{box},
            [box, &member] {
                // A stored text missing from the list is appended and chosen; an empty member
                // matching no item leaves index -1, which clears the selection.
                int index = box->findText(member);
                if (index < 0 && !member.isEmpty()) {
                    box->addItem(member);
                    index = box->count() - 1;
                }
                box->setCurrentIndex(index);
            },
            [box, &member] { member = box->currentText(); }};
}

ControlBinding date(QLineEdit* box, QString& member) {
    return {{box},
            [box, &member] { box->setText(member); },
            [box, &member] {
                const QDate parsed = Regional::parseDate(box->text());
                // A text that does not parse is kept as typed, so nothing entered is lost.
                member = parsed.isValid() ? Regional::formatDate(parsed) : box->text();
            }};
}

ControlBinding number(QLineEdit* box, double& member, const QString& label) {
    const NumberEntry::Box check{box, label};
    return {{box},
            [box, &member] { box->setText(FormControls::numberText(member)); },
            [check, &member] { copyNumber(check, member); },
            refusedUnlessHeld(check)};
}

ControlBinding whole(QLineEdit* box, std::int16_t& member, const QString& label) {
    return wholeBinding(box, member, label);
}

ControlBinding whole(QLineEdit* box, std::int32_t& member, const QString& label) {
    return wholeBinding(box, member, label);
}

ControlBinding numberText(QLineEdit* box, QString& member, const QString& label,
                          NumberEntry::Kind kind) {
    const NumberEntry::Box check{box, label, kind};
    // Only refused checks the kind; copy stores the raw text, so the number is kept exactly as
    // typed.
    return {{box},
            [box, &member] { box->setText(member); },
            [box, &member] { member = box->text(); },
            refusedUnlessHeld(check)};
}

ControlBinding check(QCheckBox* box, std::int16_t& member) {
    return {{box},
            [box, &member] { box->setChecked(member != 0); },
            [box, &member] { member = box->isChecked() ? 1 : 0; }};
}

ControlBinding check(QCheckBox* box, bool& member) {
    return {{box},
            [box, &member] { box->setChecked(member); },
            [box, &member] { member = box->isChecked(); }};
}

ControlBinding options(OptionGroup* group, const QList<std::int16_t*>& flags) {
    QList<QWidget*> controls;
    for (int i = 0; i < group->count(); ++i)
        controls << group->option(i);
    return {controls,
            [group, flags] {
                // Both loops stop at the shorter of flags and options and skip null entries, so
                // such an option is neither filled nor stored.
                for (int i = 0; i < flags.size() && i < group->count(); ++i)
                    if (flags[i])
                        group->setFlag(i, *flags[i]);
            },
            [group, flags] {
                for (int i = 0; i < flags.size() && i < group->count(); ++i)
                    if (flags[i])
                        *flags[i] = group->flag(i);
            }};
}

ControlBinding widgets(const QList<QWidget*>& controls) {
    // Empty fill and copy are skipped by DataForm, so these controls only join the tab chain.
    return {controls, {}, {}};
}

ControlBinding custom(const QList<QWidget*>& controls, std::function<void()> fill,
                      std::function<void()> copy, std::function<QString()> refused) {
    return {controls, std::move(fill), std::move(copy), std::move(refused)};
}

} // namespace Bind
