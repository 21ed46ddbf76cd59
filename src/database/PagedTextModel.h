#pragma once

#include "database/Db.h"
#include "database/PagedQuery.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The rows of a list filled from a query, as text, read a page at a time: the
// first page when the query runs, the next ones as the view scrolls to them.
// Plain strings keep a refill on every keystroke cheap.
class PagedTextModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    // Reads the next page, with one wait for a file another program holds.
    // A failure ends the rows read so far and is told by readFailed().
    void fetchMore(const QModelIndex& parent = {}) override;

    // The text of a cell of the rows read so far; empty outside them.
    QString text(int row, int column) const;
    // Takes one of the rows read out of the list (its row is gone from the
    // file); the pages still to read are not affected.
    void dropShownRow(int row);

signals:
    // A later page could not be read: the list ends with the rows before it.
    void readFailed(const Db::Error& error);

protected:
    // Between beginResetModel() and endResetModel(): drops the rows, runs the
    // query and reads its first page. On failure there are no rows and the
    // error says why.
    bool startRows(QSqlDatabase db, const PagedQuery::Statement& statement, Db::Error* error);
    void dropRows();
    // The columns of the running query.
    const QSqlRecord& record() const { return m_pending.record(); }
    // One row as the list shows it; every value as text unless overridden.
    virtual QStringList rowOf(const QSqlQuery& query) const;

private:
    PagedQuery m_pending;
    QList<QStringList> m_rows;
};
