#pragma once

#include "database/Db.h"

#include <cstdint>

// Deleting a stored project: every row of it in every table of its type, all
// in one transaction, so a failure leaves the project whole.
namespace ProjectDeletion {

// The confirmation question: the type's text and the number.
QString question(int tipo, std::int32_t numProyecto);

// Deletes the project; false and the error when it could not be deleted
// (nothing is deleted then).
bool remove(int tipo, std::int32_t numProyecto, Db::Error* error = nullptr);

} // namespace ProjectDeletion
