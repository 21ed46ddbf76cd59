#include "certificates/shared/CheckList.h"

#include "certificates/shared/FormControls.h"

#include <QCheckBox>

CheckList::CheckList(QWidget* form, const QString& name, const QStringList& captions,
                     const QList<std::int16_t*>& members)
    : QObject(form), m_members(members) {
    for (int i = 0; i < captions.size(); ++i) {
        QCheckBox* box = FormControls::checkBox(form, name, captions.at(i));
        box->setProperty("Index", i);
        m_boxes << box;
    }
}

QList<QWidget*> CheckList::widgets() const {
    QList<QWidget*> out;
    for (QCheckBox* box : m_boxes)
        out << box;
    return out;
}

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
