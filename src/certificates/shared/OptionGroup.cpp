/*
 * Wraps a QButtonGroup of radio buttons in a frame and maps each button to the -1/0 flag records
 * store; options are addressed by their index in construction order.
 */
#include "certificates/shared/OptionGroup.h"

#include "certificates/shared/FormControls.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

OptionGroup::OptionGroup(QWidget* parent, const QList<QPair<QString, QString>>& options)
    : QFrame(parent), m_group(new QButtonGroup(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    for (const auto& [name, caption] : options) {
        QRadioButton* o = FormControls::option(this, name, caption);
        m_group->addButton(o);
        layout->addWidget(o);
        m_options.append(o);
    }
}

bool OptionGroup::anyChosen() const {
    return m_group->checkedButton() != nullptr;
}

std::int16_t OptionGroup::flag(int index) const {
    // The index must lie in 0..count()-1, as for option().
    return m_options.at(index)->isChecked() ? -1 : 0;
}

void OptionGroup::setFlag(int index, std::int16_t value) {
    QRadioButton* o = m_options.at(index);
    if (value != 0) {
        o->setChecked(true);
    } else if (o->isChecked()) {
        // An exclusive group will not let its chosen option go by itself.
        m_group->setExclusive(false);
        o->setChecked(false);
        // Exclusivity comes back at once, so a later choice again clears the other options.
        m_group->setExclusive(true);
    }
}

void OptionGroup::clear() {
    // Each chosen option is released through setFlag's brief non-exclusive switch; afterwards
    // anyChosen() is false.
    for (int i = 0; i < count(); ++i)
        setFlag(i, 0);
}
