#pragma once

#include "database/Db.h"
#include "reports/PreparedSheet.h"

#include <QList>
#include <QString>

#include <cstdint>

// The sheets of one stored project, read from the file before any of them is
// shown, printed or written: for the viewer and the batches.
namespace StoredSheets {

// What a read of a project's sheets came to.
struct Read {
    enum class Outcome {
        Read,    // every sheet is in `sheets`, each prepared or saying why not
        Gone,    // the project is not stored: another program deleted it
        Refused, // its type's check refused it, for `refusal`
        Failed,  // the file could not be read, for `failure`
    };
    Outcome outcome = Outcome::Failed;
    QList<PreparedSheet> sheets;
    QString refusal;
    Db::Error failure;
};

// Project n of type `tipo`, with the declaration's sheets when `declaracio`:
// looks for the project, runs its type's check (the sketch's picture), reads
// its stored flags (setting the variant globals) and prepares every sheet,
// all in one read of the file. Another program that deletes the project
// meanwhile does so before that read, and the project is not found, or after
// it, and its sheets were read whole: none comes out blank.
Read read(int tipo, std::int32_t n, bool declaracio);

// The same for project n of a batch over the type in TipoCertificado: empty,
// with the line of the closing box in `failure` ("30: el projecte ja no
// existeix: ..."), when it is gone, its type's check refuses it or it could
// not be read.
QList<PreparedSheet> forBatch(std::int32_t n, bool declaracio, QString* failure);

} // namespace StoredSheets
