#pragma once

#include "database/Db.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

// A query whose rows are read a page at a time. The lists show their first
// rows at once and read on as the user scrolls, so a keystroke in a search
// box costs the rows on screen, not every row that matches.
//
// Each page is a statement of its own, let go as soon as the page is read:
// between pages no statement is open, so the list holds no lock on the file
// and another program may write it at any moment. The rows come in the
// order of a unique key, and each page starts after the last key read, so
// rows another program adds or removes meanwhile never shift a page.
class PagedQuery {
public:
    // Rows read at once: more than a list shows.
    static constexpr int kPage = 256;

    struct Statement {
        QString select;      // "SELECT ... FROM ..."
        QString where;       // the condition on the rows; empty for every row
        QVariantList params; // the values of select and where, in order
        QString key;         // unique; the rows are ordered by it
        int keyColumn = 0;   // the column of the result that holds the key
        bool descending = false;
        // Why there is no statement: a step before it failed.
        Db::Error failure;

        bool isValid() const { return !select.isEmpty() && !failure.isSet(); }
    };

    // The text of the page of up to `count` rows that starts after a key
    // (`afterKey`) or at the first row; the key's value, when there is one,
    // follows the statement's values, and one row more than the page is read
    // to know whether another page follows.
    static QString pageSql(const Statement& statement, int count, bool afterKey);

    // Starts over with a statement; nothing is read yet. False and the error
    // for a statement that has a failure.
    bool start(QSqlDatabase db, const Statement& statement, Db::Error* error = nullptr);
    // Hands up to `count` more rows to `row`; returns how many. A failure
    // while reading ends the rows and is kept in error().
    int read(int count, const std::function<void(const QSqlQuery&)>& row);
    bool atEnd() const { return m_atEnd; }
    void finish() { m_atEnd = true; }
    // Whether a page was read: the next one starts after its last row.
    bool started() const { return m_started; }
    // After a failure: the next read tries again from where it stopped.
    void resume();

    // The columns of the statement, once a page was read.
    const QSqlRecord& record() const { return m_record; }
    const Db::Error& error() const { return m_error; }

private:
    QString m_connection; // each page on the connection of that name as it is then
    Statement m_statement;
    QVariant m_lastKey;
    bool m_started = false; // a page was read: the next starts after m_lastKey
    bool m_atEnd = true;
    QSqlRecord m_record;
    Db::Error m_error;
};
