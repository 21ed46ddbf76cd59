/*
 * Loads a certificate's tables but first sets aside the named spare columns whose stored value is
 * Null or empty. Those fields are reset through RecordStore::reset, and all the others are loaded
 * as usual.
 */
#include "certificates/comuna/EmptyAsReset.h"

#include "certificates/shared/RecordStore.h"
#include "database/Db.h"

namespace EmptyAsReset {

bool load(const RecordBinding& tables, const QStringList& columns, std::int32_t id,
          const QString& errorTitle) {
    RecordBinding reading;
    RecordBinding unset;
    for (const RecordTable& table : tables) {
        const Db::Rows rows = Db::query(QStringLiteral("SELECT * FROM ") + Db::ident(table.table()) +
                                            QStringLiteral(" WHERE ") +
                                            Db::ident(table.keyColumn()) + QStringLiteral(" = ?"),
                                        {QVariant(int(id))});
        // Spare detection needs exactly one row. With no row, several rows or a failed query, no
        // field counts as spare and every field goes to the normal load.
        const bool one = rows.ok() && rows.count() == 1;
        const QStringList present = one ? rows.columns() : QStringList();
        RecordTable kept(table.table(), table.keyColumn());
        RecordTable cleared(table.table(), table.keyColumn());
        for (const RecordField& field : table.fields()) {
            // Column names are matched without regard to case, both against the spare list and
            // against the columns the query returned.
            const bool spare = columns.contains(field.column(), Qt::CaseInsensitive) &&
                               present.contains(field.column(), Qt::CaseInsensitive);
            const QVariant value = spare ? rows.value(0, field.column()) : QVariant();
            if (spare && (value.isNull() || value.toString().isEmpty()))
                cleared.add(field);
            else
                kept.add(field);
        }
        reading.append(kept);
        unset.append(cleared);
    }
    RecordStore::reset(unset);
    // The reset runs before the load. The result returned is the load's; the reset's outcome is
    // not reported.
    return RecordStore::load(reading, id, errorTitle);
}

} // namespace EmptyAsReset
