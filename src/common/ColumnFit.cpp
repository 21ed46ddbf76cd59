#include "common/ColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

int total(const QList<int>& widths) {
    return std::accumulate(widths.begin(), widths.end(), 0);
}

// Widths that fit the room: the room left is shared out evenly among the
// columns taking the rest (a hidden one takes nothing).
QList<int> shared(const QList<int>& wanted, const QList<int>& takingRest, int room) {
    QList<int> result = wanted;
    QList<int> rest;
    for (int column : takingRest)
        if (column >= 0 && column < result.size() && result[column] > 0)
            rest << column;
    if (rest.isEmpty())
        return result;
    const int left = room - total(result);
    for (qsizetype i = 0; i < rest.size(); ++i)
        result[rest[i]] += left / rest.size() + (i < left % rest.size() ? 1 : 0);
    return result;
}

// The widest columns give way first: each is cut to one common width, never
// below its floor; the common width is the largest at which the columns fit
// the room (at their floors when even those do not fit), and the pixels it
// leaves over go one each to the columns cut to it.
QList<int> levelled(const QList<int>& wanted, const QList<int>& floors, int room) {
    const auto at = [&](int level) {
        QList<int> out(wanted.size());
        for (qsizetype column = 0; column < wanted.size(); ++column)
            out[column] = std::clamp(level, floors[column], wanted[column]);
        return out;
    };
    int low = 0;
    int high = wanted.isEmpty() ? 0 : *std::max_element(wanted.begin(), wanted.end());
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (total(at(middle)) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    QList<int> result = at(low);
    int left = room - total(result);
    for (qsizetype column = 0; column < result.size() && left > 0; ++column) {
        if (result[column] == low && low < wanted[column]) {
            ++result[column];
            --left;
        }
    }
    return result;
}

} // namespace

ColumnFit::ColumnFit(QTableView* view) : QObject(view), m_view(view) {
    view->installEventFilter(this);
    QAbstractItemModel* model = view->model();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_values.clear();
        fit();
    });
    // Rows read or scrolled into sight are measured; the columns change only
    // when one of them is wider than what was shown before.
    const auto shownChanged = [this] {
        if (m_values.size() == m_view->model()->columnCount() && measureShown())
            fit();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, shownChanged);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, shownChanged);
}

void ColumnFit::setColumns(const QList<int>& hidden, const QList<int>& takingRest, int name) {
    m_hidden = hidden;
    m_takingRest = takingRest;
    m_name = name;
    fit();
}

bool ColumnFit::measureShown() {
    const QAbstractItemModel* model = m_view->model();
    const int columns = model->columnCount();
    m_values.resize(columns, 0);
    const int rows = model->rowCount();
    if (rows == 0)
        return false;
    // The rows in sight: from the top one down as many as the viewport holds
    // at the height of the top row.
    const int first = std::clamp(m_view->rowAt(0), 0, rows - 1);
    const int rowHeight = std::max(1, m_view->rowHeight(first));
    const int last =
        std::min(rows - 1, first + (m_view->viewport()->height() + rowHeight - 1) / rowHeight);
    const QFontMetricsF metrics(m_view->font());
    const int margin = cellMargin();
    bool grew = false;
    for (int column = 0; column < columns; ++column) {
        if (m_hidden.contains(column))
            continue;
        for (int row = first; row <= last; ++row) {
            const QString text = model->index(row, column).data().toString();
            if (text.isEmpty())
                continue;
            const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + margin;
            if (width > m_values[column]) {
                m_values[column] = width;
                grew = true;
            }
        }
    }
    return grew;
}

int ColumnFit::cellMargin() const {
    // The margins the item delegate keeps either side of a value, the grid
    // line, and a pixel for the fraction the text may run over its advance.
    return 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) +
           (m_view->showGrid() ? 1 : 0) + 1;
}

int ColumnFit::room() const {
    // The vertical scroll bar's room is kept, so that the columns fit the
    // same once the rows fill the list.
    const QScrollBar* bar = m_view->verticalScrollBar();
    const int barWidth =
        m_view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : bar->sizeHint().width();
    return m_view->width() - 2 * m_view->frameWidth() - barWidth;
}

void ColumnFit::fit() {
    const QAbstractItemModel* model = m_view->model();
    if (!model)
        return;
    const int columns = model->columnCount();
    if (m_values.size() != columns) {
        m_values.clear();
        measureShown();
    }
    const QHeaderView* header = m_view->horizontalHeader();
    // A column of short values (numbers, tax ids, telephones) keeps them
    // whole; only a column with a longer value gives way to its header.
    const int shortValue =
        QFontMetrics(m_view->font()).horizontalAdvance(QString(12, QLatin1Char('0'))) +
        cellMargin();
    QList<int> wanted(columns, 0);
    QList<int> least(columns, 0);
    for (int column = 0; column < columns; ++column) {
        if (m_hidden.contains(column))
            continue;
        const int headerWidth = header->sectionSizeHint(column);
        wanted[column] = std::max(headerWidth, m_values[column]);
        least[column] = wanted[column] <= shortValue ? wanted[column] : headerWidth;
    }
    const QList<int> fitted = widths(wanted, least, m_takingRest, m_name, room());
    for (int column = 0; column < columns; ++column)
        m_view->setColumnWidth(column, fitted[column]);
}

QList<int> ColumnFit::widths(const QList<int>& wanted, const QList<int>& least,
                             const QList<int>& takingRest, int name, int room) {
    if (total(wanted) <= room)
        return shared(wanted, takingRest, room);
    // Too wide. A column gives way no further than its header; the name keeps
    // its value whole up to half the list while the others give way.
    QList<int> floors(wanted.size());
    for (qsizetype column = 0; column < wanted.size(); ++column)
        floors[column] = std::min(least.value(column), wanted[column]);
    const bool named = name >= 0 && name < wanted.size() && wanted[name] > 0;
    const int nameHeader = named ? floors[name] : 0;
    if (named)
        floors[name] = std::clamp(room / 2, floors[name], wanted[name]);
    QList<int> result = levelled(wanted, floors, room);
    // Every other column is down to its header: the name gives way too.
    const int excess = total(result) - room;
    if (named && excess > 0)
        result[name] = std::max(nameHeader, result[name] - excess);
    return result;
}

bool ColumnFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view) {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            // The values are measured again in the list's new font.
            m_values.clear();
            fit();
            break;
        case QEvent::Resize:
        case QEvent::Show:
            // A taller list may bring more rows into sight.
            if (m_view->model() && m_values.size() == m_view->model()->columnCount())
                measureShown();
            fit();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
