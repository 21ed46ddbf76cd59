#pragma once

#include "certificates/shared/RecordTable.h"

#include <QStringList>

#include <cstdint>

// The load of the common-installation and service-line certificates, whose
// spare columns (Campo2..10, MOPEntrada, ...) count as unset when Null or
// empty: such a column gives its member the reset value (0 or ""), silently,
// where the generic load would skip a Null and fail on "" in a number.
// Otherwise it is RecordStore::load.
namespace EmptyAsReset {

bool load(const RecordBinding& tables, const QStringList& columns, std::int32_t id,
          const QString& errorTitle);

} // namespace EmptyAsReset
