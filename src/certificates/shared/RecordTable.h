#pragma once

#include "certificates/shared/RecordField.h"

#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <type_traits>

// One certificate table described as bindings: its name, its key column and
// the columns with their members, in the order in which the save writes them.
class RecordTable {
public:
    explicit RecordTable(const QString& table,
                         const QString& keyColumn = QStringLiteral("IdProyecto"));

    RecordTable& add(const RecordField& field);
    RecordTable& add(const QList<RecordField>& fields);

    // A numbered family of columns, `base` followed by element + 1, bound to
    // the elements [first, first + count) of a record array: Cantidad5..9 is
    // family("Cantidad", RegProyecto.Cantidad, 4, 5).
    template <typename T, std::size_t N>
    RecordTable& family(const QString& base, std::array<T, N>& elements, int first, int count,
                        RecordField::OnNull rule = RecordField::OnNull::Fails) {
        for (int i = first; i < first + count; ++i)
            add(bind(base + QString::number(i + 1), elements.at(static_cast<std::size_t>(i)))
                    .onNull(rule));
        return *this;
    }

    const QString& table() const { return m_table; }
    const QString& keyColumn() const { return m_keyColumn; }
    const QList<RecordField>& fields() const { return m_fields; }

private:
    template <typename T> static RecordField bind(const QString& column, T& member) {
        if constexpr (std::is_same_v<T, QString>)
            return RecordField::text(column, member);
        else if constexpr (std::is_same_v<T, std::int16_t>)
            return RecordField::int16(column, member);
        else if constexpr (std::is_same_v<T, std::int32_t>)
            return RecordField::int32(column, member);
        else
            return RecordField::real(column, member);
    }

    QString m_table;
    QString m_keyColumn;
    QList<RecordField> m_fields;
};

// The tables of one certificate type, in the order in which they are saved.
using RecordBinding = QList<RecordTable>;
