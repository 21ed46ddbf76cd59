#pragma once

#include "reports/ReportStatus.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

// How a piece of text is set: size in points, weight, slant, alignment.
struct TextStyle {
    double size = 8.0;
    bool bold = false;
    bool italic = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
};

// One column of a table element: its width in mm, its heading and the text of
// each cell ("{Column:format}" placeholders, '#' standing for the row number).
struct TableColumn {
    double width = 0;
    QString header;
    QString cell;
    TextStyle style;
};

// One positioned element of a page; every length is in millimetres from the
// top-left corner of an A4 portrait page.
struct ReportElement {
    enum class Kind { Text, Check, Line, Box, Image, Table };

    Kind kind = Kind::Text;
    int line = 0;       // line of the template that defined it
    QRectF rect;        // Text, Check, Box, Image, Table (height grows with rows)
    QPointF from, to;   // Line
    QString text;       // Text: the text with placeholders; Image: the path
    QString equals;     // Check: the value that ticks the box (empty: any "yes")
    TextStyle style;    // Text, Table body
    double pen = 0.3;   // Line, Box, Check, Table: line width in mm
    double fill = -1;   // Box, Table heading: grey level 0..1, negative = none
    bool frame = false; // Text: draw a box round it
    bool gaps = false;  // Text: an empty value leaves a line to write on
    QString when;       // a column: the element is drawn only when it holds a value
    // Table
    int source = 0; // numbered data source of its rows; 0 = numbered rows
    int rows = 0;   // rows drawn (at least); with a source, the rows it has
    double rowHeight = 5;
    double headerHeight = 0;
    QList<TableColumn> columns;

    // The area the element covers on the page (for tables, with every row).
    QRectF bounds() const;
};

// A parsed report template: one A4 portrait page of elements.
class ReportTemplate {
public:
    // Parses template text; on failure returns false and says which line.
    static ReportStatus parse(const QString& text, ReportTemplate* out);
    // Reads and parses a file.
    static ReportStatus load(const QString& path, ReportTemplate* out);

    const QList<ReportElement>& elements() const { return m_elements; }
    // Page size in millimetres (A4 portrait).
    static QSizeF pageSize() { return QSizeF(210.0, 297.0); }

private:
    QList<ReportElement> m_elements;
};
