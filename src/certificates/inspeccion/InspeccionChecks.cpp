/*
 * Creates the boxes of one numbered check list on the form under a shared name, each holding its
 * position, and captions them through setPrefix; addTo lays them on a row in order, and ticked and
 * setTicked reach one box by position.
 */
#include "certificates/inspeccion/InspeccionChecks.h"

#include "certificates/shared/FormControls.h"

#include <QBoxLayout>
#include <QCheckBox>

InspeccionChecks::InspeccionChecks(QWidget* form, const QString& name, const QString& prefix, int count)
    : QObject(form) {
    for (int i = 0; i < count; ++i) {
        QCheckBox* box = FormControls::checkBox(form, name, QString());
        box->setProperty("Index", i);
        m_boxes.append(box);
    }
    setPrefix(prefix);
}

void InspeccionChecks::setPrefix(const QString& prefix) {
    for (int i = 0; i < count(); ++i)
        m_boxes.at(i)->setText(prefix + QString::number(i + 1));
}

void InspeccionChecks::addTo(QBoxLayout* row) const {
    for (QCheckBox* box : m_boxes)
        row->addWidget(box);
}

bool InspeccionChecks::ticked(int index) const {
    return m_boxes.at(index)->isChecked();
}

void InspeccionChecks::setTicked(int index, bool on) {
    m_boxes.at(index)->setChecked(on);
}
