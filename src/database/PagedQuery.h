#pragma once

#include "database/Db.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <optional>

// A query whose rows are read a page at a time. The lists show their first
// rows at once and read on as the user scrolls, so a keystroke in a search
// box costs the rows on screen, not every row that matches. The statement is
// released as soon as its last row has been read.
class PagedQuery {
public:
    // Rows read at once: more than a list shows.
    static constexpr int kPage = 256;

    // Runs the statement; false and the error on failure.
    bool start(QSqlDatabase db, const QString& sql, const QVariantList& params,
               Db::Error* error = nullptr);
    // Hands up to `count` more rows to `row`; returns how many. A failure
    // while reading ends the rows and is kept in error().
    int read(int count, const std::function<void(const QSqlQuery&)>& row);
    bool atEnd() const { return !m_query.has_value(); }
    void finish();

    // The columns of the statement.
    const QSqlRecord& record() const { return m_record; }
    const Db::Error& error() const { return m_error; }

private:
    std::optional<QSqlQuery> m_query; // none once the rows are read
    QSqlRecord m_record;
    Db::Error m_error;
};
