#pragma once

#include "reports/PreparedSheet.h"

#include <QList>
#include <QString>

#include <cstdint>

// The sheets of one project of a batch, read from the file before any of
// them is printed or written.
namespace BatchSheets {

// Project n of the type in TipoCertificado, with the declaration's sheets
// when `declaracio`: looks for the project, runs its type's check (the
// sketch's picture), reads its stored flags (setting the variant globals)
// and prepares every sheet, all in one read of the file. Another program
// that deletes the project meanwhile does so before that read, and the
// project is not found, or after it, and its sheets were read whole: none
// comes out blank. Empty, with the line of the closing box in `failure`
// ("30: el projecte ja no existeix: ..."), when the project is gone, its
// type's check refuses it or it could not be read.
QList<PreparedSheet> read(std::int32_t n, bool declaracio, QString* failure);

} // namespace BatchSheets
