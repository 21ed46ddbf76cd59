#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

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
// take the copy away with its row. The program folds the pending copies
// before it searches; and a search reads a pending row's own columns, folded
// as it goes, so it finds what another program wrote even when the copies
// cannot be written (a read-only file, a file another program holds).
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

// A search over a table through its copies: the rows are read in the
// copies' order (the key's), so a list reads its first page and stops, and a
// text that matches nothing reads the narrow copies alone.
struct Condition {
    QString from;  // "FROM" what
    QString sql;   // the condition, for WHERE
    QString order; // the key, for ORDER BY
    QVariantList params;
};

// The table of copies of a searched table.
QString copiesTable(const QString& table);

// "One of the copies holds the text", a condition on the rows of `table`:
// the text folded as each copy is and matched as it stands ('%', '_' and
// quotes are no wildcards). The table's pending copies are folded first when
// that can be done at once: outside a transaction (a write that fails would
// undo the caller's work) and without waiting for another program that holds
// the file. Those left pending are matched by their rows' own columns.
Condition contains(const QString& table, const QStringList& copies, const QString& text);

// Schema step: makes the table of copies a searched table lacks and fills it
// from its rows, with the triggers that keep it; replaces the triggers of
// earlier builds, which called this program's folding, keeping the copies
// they kept; a table whose triggers had gone (a rebuild drops them) gets its
// copies filled again.
void AgregarCamposCerca();

} // namespace SearchColumns
