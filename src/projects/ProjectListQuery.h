#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// The project list's query and columns, as a pure function of the type, the
// search field, the order and the text the user typed. The text reaches SQL
// only as a bound value, matched literally, ignoring case and accents, and in
// the address also blanks and punctuation (see SearchColumns).
namespace ProjectListQuery {

enum class SearchField { Nom, Adreca };
enum class SortOrder { Ascendent, Descendent };

struct Statement {
    QString sql;
    QVariantList params;
    bool isValid() const { return !sql.isEmpty(); }
};

struct Column {
    QString header;
    int widthTwips = 0;
};

// An invalid statement for a type the list does not serve.
Statement build(int tipo, SearchField field, SortOrder order, const QString& text);

// The column set of the type, first column the project number.
QList<Column> columns(int tipo);

// Index of the column that shows "    X" for a marked project, or -1.
int markerColumn(int tipo);

// What the marker column shows for a stored Campo1 value.
QString markerCell(int tipo, const QVariant& stored);

} // namespace ProjectListQuery
