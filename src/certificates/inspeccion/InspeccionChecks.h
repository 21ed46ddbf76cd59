#pragma once

#include "certificates/shared/ControlBinding.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

class QBoxLayout;
class QCheckBox;
class QWidget;

// A numbered check list bound to a record array: boxes named `name` (a control
// array, each box carrying its position in the property "Index") captioned
// with a code, prefix + position + 1 ("IPa1" .. "IPa9"). A list may have fewer
// boxes than its array has elements; the elements beyond its boxes are
// neither shown nor changed.
class InspeccionChecks : public QObject {
    Q_OBJECT
public:
    InspeccionChecks(QWidget* form, const QString& name, const QString& prefix, int count);

    int count() const { return static_cast<int>(m_boxes.size()); }
    QCheckBox* box(int index) const { return m_boxes.at(index); }
    const QList<QCheckBox*>& boxes() const { return m_boxes; }

    // Captions the boxes prefix1, prefix2, ...
    void setPrefix(const QString& prefix);
    void addTo(QBoxLayout* row) const;

    // A ticked box gives 1, a clear one 0.
    template <std::size_t N> void copyInto(std::array<std::int16_t, N>& elements) const {
        for (int i = 0; i < count() && std::size_t(i) < N; ++i)
            elements[std::size_t(i)] = ticked(i) ? 1 : 0;
    }
    // A stored element ticks its box when it is not zero.
    template <std::size_t N> void show(const std::array<std::int16_t, N>& elements) {
        for (int i = 0; i < count() && std::size_t(i) < N; ++i)
            setTicked(i, elements[std::size_t(i)] != 0);
    }

    // The boxes bound to the elements, for DataForm::bind.
    template <std::size_t N> ControlBinding binding(std::array<std::int16_t, N>& elements) {
        return Bind::custom(
            {m_boxes.cbegin(), m_boxes.cend()}, [this, &elements] { show(elements); },
            [this, &elements] { copyInto(elements); });
    }

private:
    bool ticked(int index) const;
    void setTicked(int index, bool on);

    QList<QCheckBox*> m_boxes;
};
