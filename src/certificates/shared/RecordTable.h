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

    // The database gives the key: a save under a number <= 0 inserts the row
    // and hands back the key it got; a save under a stored key updates it.
    RecordTable& autoKey();
    bool isAutoKey() const { return m_autoKey; }

    // A table of one-to-many rows: up to `count` rows of one project, each
    // with its slot number in `positionColumn`. The save replaces the
    // project's rows with one row per slot holding anything; the load puts
    // each row in its slot and reports a position outside 0..count-1.
    static RecordTable slotRows(const QString& table, const QString& keyColumn,
                                const QString& positionColumn, int count);
    // One column of every slot, bound to the elements 0..count-1.
    template <typename T, std::size_t N>
    RecordTable& slotField(const QString& column, std::array<T, N>& elements,
                           RecordField::OnNull rule = RecordField::OnNull::Skipped) {
        for (int i = 0; i < m_slotCount; ++i) {
            const RecordField field =
                bind(column, elements.at(static_cast<std::size_t>(i))).onNull(rule);
            m_slotFields[i].append(field);
            m_fields.append(field);
        }
        return *this;
    }
    bool isSlots() const { return m_slotCount > 0; }
    int slotCount() const { return m_slotCount; }
    const QString& positionColumn() const { return m_positionColumn; }
    const QList<RecordField>& slotFields(int slot) const { return m_slotFields.at(slot); }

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
    // Every binding; for a slot table, every slot's.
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
    bool m_autoKey = false;
    int m_slotCount = 0;
    QString m_positionColumn;
    QList<QList<RecordField>> m_slotFields;
};

// The tables of one certificate type, in the order in which they are saved.
using RecordBinding = QList<RecordTable>;
