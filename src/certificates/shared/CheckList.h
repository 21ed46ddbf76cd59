#pragma once

#include "certificates/shared/ControlBinding.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <array>
#include <cstdint>

class QBoxLayout;
class QCheckBox;
class QWidget;

// A numbered list of check boxes bound to an array of record flags: box i
// (objectName `name`, property "Index" = i, caption captions[i]) shows
// element first + i, ticked when it is non-zero, and stores 1 or 0. A list
// may have fewer boxes than its array has elements; the elements beyond its
// boxes are neither shown nor changed.
class CheckList : public QObject {
    Q_OBJECT
public:
    template <std::size_t N>
    CheckList(QWidget* form, const QString& name, const QStringList& captions,
              std::array<std::int16_t, N>& members, int first = 0)
        : CheckList(form, name, captions, elements(members, first, captions.size())) {}

    // Coded captions: prefix + position + 1 ("IPa1" .. "IPa9").
    static QStringList codes(const QString& prefix, int count);

    int count() const { return static_cast<int>(m_boxes.size()); }
    QCheckBox* box(int i) const { return m_boxes.at(i); }
    QList<QWidget*> widgets() const;
    // Captions the boxes with codes again, under another prefix.
    void setCodes(const QString& prefix);
    // Adds the boxes to `row`, in order.
    void addTo(QBoxLayout* row) const;
    // The boxes bound to their elements, for DataForm::bind.
    ControlBinding binding() const;

private:
    CheckList(QWidget* form, const QString& name, const QStringList& captions,
              const QList<std::int16_t*>& members);

    template <std::size_t N>
    static QList<std::int16_t*> elements(std::array<std::int16_t, N>& members, int first,
                                         qsizetype count) {
        QList<std::int16_t*> out;
        for (qsizetype i = 0; i < count; ++i)
            out << &members.at(static_cast<std::size_t>(first + i));
        return out;
    }

    QList<QCheckBox*> m_boxes;
    QList<std::int16_t*> m_members;
};
