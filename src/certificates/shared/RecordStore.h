#pragma once

#include "certificates/shared/RecordTable.h"

#include "database/Db.h"

#include <cstdint>

// The one save, load and reset of every certificate record, driven by the
// type's table bindings.
namespace RecordStore {

// Gives every member bound with OnReset::Clear its reset value ("" for texts,
// 0 for numbers, or the value set with resetTo()). Kept members and markers
// are left alone. Reports nothing.
void reset(const RecordBinding& tables);

// Writes one row per table (update, or insert when the key is new), all tables
// in one transaction: either every row lands or none does. On failure shows
// the standard error box with `errorTitle` and returns false.
// An auto-key first table saved under a number <= 0 inserts its row, and the
// key the database gave it is written back into *id (the further tables are
// saved under it); a slot table replaces the project's rows.
bool save(const RecordBinding& tables, std::int32_t id, const QString& errorTitle);
bool save(const RecordBinding& tables, std::int32_t* id, const QString& errorTitle);

// Reads each table's row of the project when exactly one row has the number
// (none or several: that table is skipped, silently). A column that fails to
// convert, or is Null where its rule says Fails, leaves its member unchanged;
// the rest still loads and the last failure, naming its column, is shown once
// at the end in the standard error box with `errorTitle`. Returns false when
// anything failed.
bool load(const RecordBinding& tables, std::int32_t id, const QString& errorTitle);

} // namespace RecordStore
