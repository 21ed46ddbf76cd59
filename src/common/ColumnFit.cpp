#include "common/ColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>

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

void ColumnFit::setColumns(const QList<int>& hidden, const QList<int>& takingRest) {
    m_hidden = hidden;
    m_takingRest = takingRest;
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
    // The margins the item delegate keeps either side of a value, the grid
    // line, and a pixel for the fraction the text may run over its advance.
    const int margin = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) +
                       (m_view->showGrid() ? 1 : 0) + 1;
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
    QList<int> wanted(columns, 0);
    QList<int> least(columns, 0);
    for (int column = 0; column < columns; ++column) {
        if (m_hidden.contains(column))
            continue;
        least[column] = header->sectionSizeHint(column);
        wanted[column] = std::max(least[column], m_values[column]);
    }
    const QList<int> fitted = widths(wanted, least, m_takingRest, room());
    for (int column = 0; column < columns; ++column)
        m_view->setColumnWidth(column, fitted[column]);
}

QList<int> ColumnFit::widths(const QList<int>& wanted, const QList<int>& least,
                             const QList<int>& takingRest, int room) {
    QList<int> result = wanted;
    QList<int> rest;
    for (int column : takingRest)
        if (column >= 0 && column < result.size() && result[column] > 0)
            rest << column;
    if (rest.isEmpty())
        return result;
    int total = 0;
    for (int width : result)
        total += width;
    if (total <= room) {
        // The room left is shared out evenly.
        const int left = room - total;
        for (qsizetype i = 0; i < rest.size(); ++i)
            result[rest[i]] += left / rest.size() + (i < left % rest.size() ? 1 : 0);
        return result;
    }
    // Too wide: the columns taking the rest give way in proportion to what
    // each can give.
    const int excess = total - room;
    int give = 0;
    for (int column : rest)
        give += std::max(0, result[column] - least.value(column));
    if (give <= 0)
        return result;
    for (int column : rest) {
        const int slack = std::max(0, result[column] - least.value(column));
        const int cut =
            static_cast<int>((qint64(std::min(excess, give)) * slack + give - 1) / give);
        result[column] -= std::min(cut, slack);
    }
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
