#pragma once

#include "database/Db.h"
#include "database/PagedQuery.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <chrono>

// The rows of a list filled from a query, as text, read a page at a time: the
// first page when the query runs, the next ones as the view scrolls to them.
// Plain strings keep a refill on every keystroke cheap.
//
// A list that a failure stopped short (a file another program holds) keeps
// the rows it read, says so (incomplete()) and reads on from there when asked
// (readOn()), never on its own: the view's own reading would wait for the
// file again and again without the user asking.
//
// While a file another program holds keeps the list short, its reads try
// briefly (readWait()): the user, told so beside the list, types and scrolls
// on, and each key does not wait again for the whole hold.
class PagedTextModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    // Reads the next page, with one wait (readWait()) for a file another
    // program holds. A failure ends the rows read so far and is told by
    // readFailed().
    void fetchMore(const QModelIndex& parent = {}) override;

    // The text of a cell of the rows read so far; empty outside them.
    QString text(int row, int column) const;
    // Takes one of the rows read out of the list (its row is gone from the
    // file); the pages still to read are not affected.
    void dropShownRow(int row);

    // Whether a failure stopped the list before its end, and which.
    bool incomplete() const { return m_stoppedBy.isSet(); }
    const Db::Error& stoppedBy() const { return m_stoppedBy; }
    // Whether the list can read on from where it stopped: false when it
    // stopped before its first rows (only its search run again reads it).
    bool canReadOn() const;
    // Reads on from where the failure stopped it, as fetchMore does.
    void readOn();
    // How long the list's next read (a page, or a search that fills it)
    // waits for a file another program holds: an action's wait, or a short
    // try while a held file keeps the list short.
    std::chrono::milliseconds readWait() const;

signals:
    // A later page could not be read: the list ends with the rows before it.
    void readFailed(const Db::Error& error);
    // incomplete() changed, or the failure that keeps the list short.
    void completenessChanged();

protected:
    // Between beginResetModel() and endResetModel(): drops the rows, runs the
    // query and reads its first page. On failure there are no rows, the list
    // is incomplete and the error says why.
    bool startRows(QSqlDatabase db, const PagedQuery::Statement& statement, Db::Error* error);
    void dropRows();
    // The columns of the running query.
    const QSqlRecord& record() const { return m_pending.record(); }
    // One row as the list shows it; every value as text unless overridden.
    virtual QStringList rowOf(const QSqlQuery& query) const;

private:
    void setStoppedBy(const Db::Error& failure);

    PagedQuery m_pending;
    QList<QStringList> m_rows;
    Db::Error m_stoppedBy;
};
