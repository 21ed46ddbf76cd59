/*
 * Builds table descriptions by chaining: the constructor sets the table name and key column, and
 * add() and autoKey() return the same table so calls can follow one another; slotRows() makes a
 * slot table with one empty binding list per slot.
 */
#include "certificates/shared/RecordTable.h"

RecordTable::RecordTable(const QString& table, const QString& keyColumn)
    : m_table(table), m_keyColumn(keyColumn) {}

RecordTable& RecordTable::add(const RecordField& field) {
    m_fields.append(field);
    return *this;
}

RecordTable& RecordTable::add(const QList<RecordField>& fields) {
    m_fields.append(fields);
    return *this;
}

RecordTable& RecordTable::autoKey() {
    m_autoKey = true;
    return *this;
}

RecordTable RecordTable::slotRows(const QString& table, const QString& keyColumn,
                                  const QString& positionColumn, int count) {
    RecordTable t(table, keyColumn);
    t.m_slotCount = count;
    t.m_positionColumn = positionColumn;
    // One empty list per slot, so that slotField() can append to each slot index 0..count-1.
    t.m_slotFields.resize(count);
    return t;
}
