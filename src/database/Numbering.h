#pragma once

#include <QString>

#include <cstdint>
#include <functional>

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

// Saves a new project under the next number of `table`, taken inside one
// write transaction that holds the database's write lock from its start:
// another program creating a project of the same type waits for the commit,
// so two projects never get one number and no stored row is overwritten.
// `save` writes the project under the number it is given. Returns that
// number, or 0 when nothing was saved; the failure has been shown (the
// numbering's box, the save's own, or the standard box titled `errorTitle`).
std::int32_t GrabarProyectoNuevo(const QString& table, const QString& keyColumn,
                                 const std::function<bool(std::int32_t&)>& save,
                                 const QString& errorTitle);
