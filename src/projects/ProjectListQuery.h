#pragma once

#include "database/PagedQuery.h"

#include <QList>
#include <QString>
#include <QVariantList>

// The project list's query and columns, from the type, the search field, the
// order and the text the user typed (the search's copies are made ready
// first: see SearchColumns). The text reaches SQL
// only as a bound value, matched literally, ignoring case and accents, and in
// the address also blanks and punctuation (see SearchColumns).
namespace ProjectListQuery {

enum class SearchField { Nom, Adreca };
enum class SortOrder { Ascendent, Descendent };

// The list's rows, read a page at a time in the order of the project number.
using Statement = PagedQuery::Statement;

struct Column {
    QString header;
    int widthTwips = 0;
};

// An invalid statement for a type the list does not serve; one with its
// failure when the search's copies cannot be read.
Statement build(int tipo, SearchField field, SortOrder order, const QString& text);

// The column set of the type, first column the project number.
QList<Column> columns(int tipo);

// Index of the column that shows "    X" for a marked project, or -1.
int markerColumn(int tipo);

// What the marker column shows for a stored Campo1 value.
QString markerCell(int tipo, const QVariant& stored);

} // namespace ProjectListQuery
