#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The lists search folded copies of the columns they search, kept in the
// searched tables themselves: a keystroke compares stored text with the
// text the user typed, folded once, instead of folding every row again. The
// copies are written by triggers on every insert and on every change of
// their source columns, whoever writes the row (a save, a copy, the upkeep).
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

struct Condition {
    QString sql;
    QVariantList params;
};

// "The copy holds the text": the text folded as the copy is and matched as it
// stands ('%', '_' and quotes are no wildcards). `table` may be an alias.
Condition contains(const QString& table, const QString& column, const QString& text,
                   const QString& alias = QString());

// Schema step: adds the copies a table lacks and fills them from its rows,
// and (re)makes the triggers that keep them; a table whose triggers had gone
// (a rebuild drops them) gets its copies filled again.
void AgregarCamposCerca();

} // namespace SearchColumns
