#pragma once

#include <QString>

#include <cstdint>

// The next project number of a certificate type: one more than the highest
// number stored in the type's first table, 1 for an empty table. Gaps left by
// deleted projects are not filled.
//
// The table and key column come from the program (never from the user); the
// numbers are 32-bit, as the columns are. A failure (a missing table or column,
// a number that would pass the 32-bit range) is shown in the standard error box
// titled "Funciones - ObtenerNumProyecto" and gives 0: no window may save under
// it.
std::int32_t ObtenerNumProyecto(const QString& table,
                                const QString& keyColumn = QStringLiteral("IdProyecto"));
