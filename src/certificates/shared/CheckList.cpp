/*
 * Builds a CheckList's boxes and binds them to the flags whose addresses the header's constructor
 * gathered: fill ticks box i when its flag is non-zero, copy writes 1 or 0, and setCodes
 * recaptions without touching the flags.
 */
#include "certificates/shared/CheckList.h"

#include "certificates/shared/FormControls.h"

#include <QBoxLayout>
#include <QCheckBox>

CheckList::CheckList(QWidget* form, const QString& name, const QStringList& captions,
                     const QList<std::int16_t*>& members)
    : QObject(form), m_members(members) {
    // One box per caption; m_members holds one pointer per caption too, so binding can index both
    // lists by the same i.
    for (int i = 0; i < captions.size(); ++i) {
        QCheckBox* box = FormControls::checkBox(form, name, captions.at(i));
        box->setProperty("Index", i);
        m_boxes << box;
    }
}

QStringList CheckList::codes(const QString& prefix, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << prefix + QString::number(i + 1);
    return out;
}

QList<QWidget*> CheckList::widgets() const {
    QList<QWidget*> out;
    for (QCheckBox* box : m_boxes)
        out << box;
    return out;
}

void CheckList::setCodes(const QString& prefix) {
    // Example: prefix "IPb" over three boxes gives "IPb1", "IPb2", "IPb3".
    const QStringList captions = codes(prefix, count());
    for (int i = 0; i < count(); ++i)
        m_boxes[i]->setText(captions.at(i));
}

void CheckList::addTo(QBoxLayout* row) const {
    for (QCheckBox* box : m_boxes)
        row->addWidget(box);
}

// The lambdas capture this, so the binding works only while this CheckList, a child of the form,
// exists.
ControlBinding CheckList::binding() const {
    return Bind::custom(
        widgets(),
        [this] {
            for (int i = 0; i < count(); ++i)
                m_boxes[i]->setChecked(*m_members[i] != 0);
        },
        [this] {
            for (int i = 0; i < count(); ++i)
                *m_members[i] = m_boxes[i]->isChecked() ? 1 : 0;
        });
}
