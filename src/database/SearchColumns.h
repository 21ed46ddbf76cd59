#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The lists search folded copies of the columns they search, kept in a
// narrow table beside each searched table ("<table>Cerca", keyed by the
// row's id): a keystroke compares stored text with the text the user typed,
// folded once, instead of folding every row again, and reads the narrow rows
// instead of the wide certificate rows. Triggers write the copies on every
// insert, change and delete, whoever writes the row (a save, a copy, the
// upkeep).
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
// quotes are no wildcards).
Condition contains(const QString& table, const QStringList& copies, const QString& text);

// Schema step: makes the table of copies a searched table lacks and fills it
// from its rows, with the triggers that keep it; a table whose triggers had
// gone (a rebuild drops them) gets its copies filled again.
void AgregarCamposCerca();

} // namespace SearchColumns
