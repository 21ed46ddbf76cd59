#pragma once

#include <QList>
#include <QObject>

class QTableView;

// Column widths of a list that show its values whole: each column as wide as
// its header and the longest value shown so far; the columns that take the
// rest (the holder's and the site's) share the room the others leave in the
// list. When the values do not fit, those columns give way first, down to
// their header, and the list scrolls sideways. Only the rows in sight are
// measured, so a refill on every keystroke costs the same at any size of
// list; the widths follow the list as it scrolls and as it is resized.
class ColumnFit : public QObject {
    Q_OBJECT
public:
    explicit ColumnFit(QTableView* view);

    // The columns, by position, that stay hidden (width 0) and those that
    // take the rest; then fits.
    void setColumns(const QList<int>& hidden, const QList<int>& takingRest);
    void fit();

    // The rule apart from any list: `wanted` widths (0 for a hidden column),
    // the `least` each column may give way to, the columns taking the rest,
    // and the `room` of the list.
    static QList<int> widths(const QList<int>& wanted, const QList<int>& least,
                             const QList<int>& takingRest, int room);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Measures the rows in sight; true when a column's widest value grew.
    bool measureShown();
    int room() const;

    QTableView* m_view;
    QList<int> m_hidden;
    QList<int> m_takingRest;
    QList<int> m_values; // the widest value of each column, rows shown so far
};
