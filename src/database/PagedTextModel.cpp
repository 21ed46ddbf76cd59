#include "database/PagedTextModel.h"

#include "database/LockWait.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// A read of a list that a held file keeps short: shorter than the time
// between two keys of a quick typist, so that the keys do not pile up while
// the file stays held, and long enough for another program's brief write.
constexpr std::chrono::milliseconds kTryWhileHeld{100};

} // namespace

int PagedTextModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

bool PagedTextModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !m_pending.atEnd();
}

void PagedTextModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    QList<QStringList> more;
    {
        const LockWait wait(readWait());
        m_pending.read(PagedQuery::kPage, [&](const QSqlQuery& q) { more << rowOf(q); });
    }
    if (!more.isEmpty()) {
        beginInsertRows({}, static_cast<int>(m_rows.size()),
                        static_cast<int>(m_rows.size() + more.size() - 1));
        m_rows << more;
        endInsertRows();
    }
    setStoppedBy(m_pending.error());
    // The rows end here: told once, and not read again until asked.
    if (m_pending.error().isSet())
        emit readFailed(m_pending.error());
}

bool PagedTextModel::canReadOn() const {
    return incomplete() && !m_rows.isEmpty() && m_pending.started();
}

std::chrono::milliseconds PagedTextModel::readWait() const {
    if (incomplete() && Db::isHeld(m_stoppedBy))
        return std::min(LockWait::length(), kTryWhileHeld);
    return LockWait::length();
}

void PagedTextModel::readOn() {
    if (!canReadOn())
        return;
    m_pending.resume();
    fetchMore();
}

QString PagedTextModel::text(int row, int column) const {
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return {};
    return m_rows[row][column];
}

void PagedTextModel::dropShownRow(int row) {
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

bool PagedTextModel::startRows(QSqlDatabase db, const PagedQuery::Statement& statement,
                               Db::Error* error) {
    m_rows.clear();
    if (m_pending.start(db, statement))
        m_pending.read(PagedQuery::kPage, [this](const QSqlQuery& q) { m_rows << rowOf(q); });
    const Db::Error failure = m_pending.error();
    if (failure.isSet()) {
        m_pending.finish();
        m_rows.clear();
    }
    setStoppedBy(failure);
    if (!failure.isSet())
        return true;
    if (error)
        *error = failure;
    return false;
}

void PagedTextModel::dropRows() {
    m_pending.finish();
    m_rows.clear();
    setStoppedBy({});
}

void PagedTextModel::setStoppedBy(const Db::Error& failure) {
    const Db::Error was = m_stoppedBy;
    m_stoppedBy = failure;
    // The window says why the list is short: a new reason is told too.
    if (was.number != failure.number || was.description != failure.description)
        emit completenessChanged();
}

QStringList PagedTextModel::rowOf(const QSqlQuery& query) const {
    const int columns = record().count();
    QStringList row;
    row.reserve(columns);
    for (int i = 0; i < columns; ++i)
        row << query.value(i).toString();
    return row;
}
