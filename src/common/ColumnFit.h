#pragma once

#include <QList>
#include <QObject>

class QTableView;

// Column widths of a list that show its values whole: each column as wide as
// its header and the longest value shown so far; the columns that take the
// rest (the holder's and the site's) share the room the others leave in the
// list. When the values do not fit, the widest columns give way first, down
// to a common width and no further than their header; a column of short
// values (numbers, tax ids, telephones) keeps them whole. The name (the
// column the user searches by) keeps its value whole up to half the list; it
// gives way only when every other column is as narrow as it goes, and then
// the list scrolls sideways. Only the rows in sight are measured, so a refill
// on every keystroke costs the same at any size of list; the widths follow
// the list as it scrolls and as it is resized.
class ColumnFit : public QObject {
    Q_OBJECT
public:
    explicit ColumnFit(QTableView* view);

    // The columns, by position, that stay hidden (width 0), those that take
    // the rest and the name (-1: none); then fits.
    void setColumns(const QList<int>& hidden, const QList<int>& takingRest, int name = -1);
    void fit();

    // The rule apart from any list: `wanted` widths (0 for a hidden column),
    // the `least` each column may give way to, the columns taking the rest,
    // the name's column (-1: none) and the `room` of the list.
    static QList<int> widths(const QList<int>& wanted, const QList<int>& least,
                             const QList<int>& takingRest, int name, int room);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Measures the rows in sight; true when a column's widest value grew.
    bool measureShown();
    int cellMargin() const;
    int room() const;

    QTableView* m_view;
    QList<int> m_hidden;
    QList<int> m_takingRest;
    int m_name = -1;
    QList<int> m_values; // the widest value of each column, rows shown so far
};
