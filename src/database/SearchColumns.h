#pragma once

#include "database/PagedQuery.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <chrono>

// The lists search folded copies of the columns they search, kept in a
// narrow table beside each searched table ("<table>Cerca", keyed by the
// row's id): a keystroke compares stored text with the text the user typed,
// folded once, instead of folding every row again, and reads the narrow rows
// instead of the wide certificate rows.
//
// The file stays one that any SQLite client can write: the triggers that
// follow the rows are plain SQL, with no function of this program. Whoever
// writes a row (a save, a copy, the upkeep, another program), they give a new
// row, or a row whose id or searched text changed, a copy marked pending, and
// take the copy away with its row. The program folds the pending copies, and
// makes those another program deleted, before it searches; and a search reads
// the own columns of a row whose copy is pending or missing, folded as it
// goes, so it finds what another program wrote even when the copies cannot be
// written (a read-only file, a file another program holds). A write of this
// program that finds the table of copies gone makes it again, in the write's
// own transaction (remakeCopies()).
namespace SearchColumns {

// One folded copy: of its source columns joined in order.
struct Copy {
    QString column;
    QStringList sources;
    // Blanks and punctuation left out (the address searches).
    bool compact = false;
    // A Null source joins as an empty text, so the row is still found by
    // what the other sources hold; otherwise a Null source leaves the copy
    // Null and the row is never found by it.
    bool nullAsEmpty = true;
};

struct Table {
    QString table;
    QList<Copy> copies;
};

// Every searched table with its copies.
const QList<Table>& tables();

// The copy `column` of `table`; nullptr when there is none.
const Copy* find(const QString& table, const QString& column);

// The copies searched by holder name and by address, in the certificate
// tables.
inline const QString kName = QStringLiteral("CercaNom");
inline const QString kAddress = QStringLiteral("CercaAdreca");
// The column of a table of copies that marks a copy still to be folded.
inline const QString kPending = QStringLiteral("Pendent");

// The table of copies of a searched table.
QString copiesTable(const QString& table);

// A search over a table through its copies, as a list reads it: `columns`
// (what the statement selects) of the rows of `table` whose copies hold the
// text, folded as each copy is and matched as it stands ('%', '_' and quotes
// are no wildcards), in the order of the row id (the statement's key, the
// first column of `columns`). The rows are read in the copies' order, so a
// list reads its first page and stops, and a text that matches nothing reads
// the narrow copies alone.
//
// First the copies are made ready. The pending ones, and those missing for a
// row (another program may delete a copy, or drop the whole table of copies),
// are folded, or made again, when that can be done at once: outside a
// transaction (a write that fails would undo the caller's work) and with no
// wait at all for another program that reads or holds the file, so that the
// search keeps no other program waiting. Those left are matched by their
// rows' own columns. A try that could not be made at once is not made
// again at the next search on the file as it stood, but once another program
// has written the file or after a pause (retryPause()), so that while
// another program holds the file a keystroke costs no try, and that program
// meets the lock a try takes at most once a pause. A step that cannot read
// the file gives a statement with its failure, never one that finds less.
PagedQuery::Statement contains(const QString& table, const QStringList& copies, const QString& text,
                               const QString& columns, bool descending = false);

// How long the searches leave the copies be after a try that could not be
// made at once, unless another program writes the file meanwhile: a second
// unless set.
std::chrono::milliseconds retryPause();
void setRetryPause(std::chrono::milliseconds length);

// The searched table whose table of copies is named `copies`; empty when it
// names none.
QString searchedTableOf(const QString& copies);

// Makes again on `db`, inside the transaction open there, the table of
// copies of `table` that another program dropped: the table, its triggers
// and the copies of every row, as a search makes it. A write to the rows of
// `table` needs it (the triggers of the table name it), so Db::exec makes
// it when a write finds it gone. False (and the error, when a statement
// gave one) when it could not be made.
bool remakeCopies(QSqlDatabase db, const QString& table, Db::Error* error);

// Schema step: makes the table of copies a searched table lacks and fills it
// from its rows, with the triggers that keep it; replaces the triggers of
// earlier builds, which called this program's folding, keeping the copies
// they kept; a table whose triggers had gone (another program dropped them,
// or a rebuild of an earlier build did) gets its copies filled again. The
// upkeep's rebuilds before it keep the triggers, and with them the copies.
void AgregarCamposCerca();

} // namespace SearchColumns
