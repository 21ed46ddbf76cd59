#pragma once

#include "database/Db.h"

#include <QHash>
#include <QString>
#include <QVariant>

// The data a template is rendered over: numbered data sources (1 is the main
// query of the sheet, 2.. further ones, such as the appliance positions of the
// vehicle sheet) and named values the caller adds (such as an image path).
class ReportData {
public:
    void setSource(int number, const Db::Rows& rows) { m_sources.insert(number, rows); }
    void setValue(const QString& name, const QVariant& value) { m_values.insert(name, value); }

    int rowCount(int source) const;
    // A column of a row of a source; then a named value; Null when neither.
    QVariant value(int source, int row, const QString& column) const;

    // How a value that holds nothing shows in a text.
    enum class Empty {
        Omitted, // nothing, and the punctuation that only joined it to the rest goes too
        Gap,     // a line to write on by hand (a sentence with values to fill in)
    };
    // The line an empty value leaves in a text that asks for gaps.
    static QString gap();

    // Replaces the placeholders of a text: {Column}, {Column:format},
    // {N.Column} (row 0 of source N). `source`/`row` are the current row (a
    // table's), `number` replaces '#' inside placeholders. "{{" is a literal
    // brace. Punctuation between values (", ", " / ", brackets) is kept only
    // between values that hold something, and runs of blanks collapse to one,
    // so "{Via} {Direccion}, {Num}" without a number ends without its comma.
    QString expand(const QString& text, int source = 1, int row = 0, int number = 0,
                   Empty empty = Empty::Omitted) const;

    // Checks the placeholders of a text without data: braces closed, formats
    // known. False with the reason otherwise.
    static bool checkPlaceholders(const QString& text, QString* why);

private:
    QHash<int, Db::Rows> m_sources;
    QHash<QString, QVariant> m_values;
};
