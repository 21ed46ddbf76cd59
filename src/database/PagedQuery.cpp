/*
 * Reads a statement's rows page by page: start() resets the state, then each read() builds its
 * page's SQL with pageSql(), binds the statement's values and then the last key read, and keeps
 * each handed row's key so the next page begins after it. A failure is kept in m_error and ends
 * reading; resume() clears it only when the statement itself is valid.
 */
#include "database/PagedQuery.h"

#include <QSqlError>

namespace {

Db::Error errorOf(const QSqlDatabase& db, const QSqlQuery& q) {
    const Db::Error error = Db::errorOf(db, q.lastError());
    // A failure the driver left without an error still gets a number and text, so m_error.isSet()
    // holds and reading stops.
    return error.isSet() ? error : Db::Error{-1, QStringLiteral("Error SQL")};
}

} // namespace

QString PagedQuery::pageSql(const Statement& statement, int count, bool afterKey) {
    QStringList conditions;
    if (!statement.where.isEmpty())
        conditions << QLatin1Char('(') + statement.where + QLatin1Char(')');
    if (afterKey)
        conditions << statement.key +
                          (statement.descending ? QStringLiteral(" < ?") : QStringLiteral(" > ?"));
    QString sql = statement.select;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY ") + statement.key +
           (statement.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) +
           QStringLiteral(" LIMIT ") + QString::number(count + 1);
}

bool PagedQuery::start(QSqlDatabase db, const Statement& statement, Db::Error* error) {
    m_connection = db.connectionName();
    m_statement = statement;
    m_lastKey = QVariant();
    m_started = false;
    m_record = QSqlRecord();
    m_error = statement.failure;
    // A statement that arrives with a failure is at its end at once, so read() returns 0 without
    // touching the database.
    m_atEnd = m_error.isSet();
    if (m_error.isSet() && error)
        *error = m_error;
    return !m_error.isSet();
}

void PagedQuery::resume() {
    if (!m_error.isSet() || !m_statement.isValid())
        return;
    m_error = {};
    m_atEnd = false;
}

int PagedQuery::read(int count, const std::function<void(const QSqlQuery&)>& row) {
    if (m_atEnd || count <= 0)
        return 0;
    // Looked up by name on each page without opening it: a connection closed meanwhile gives the
    // error below.
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen()) {
        m_error = {-1, QStringLiteral("La base de dades no està oberta")};
        m_atEnd = true;
        return 0;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(pageSql(m_statement, count, m_started));
    for (qsizetype i = 0; ok && i < m_statement.params.size(); ++i)
        q.bindValue(static_cast<int>(i), m_statement.params[i]);
    // The key's placeholder comes after the statement's values, the order in which pageSql writes
    // the conditions.
    if (ok && m_started)
        q.bindValue(static_cast<int>(m_statement.params.size()), m_lastKey);
    if (!ok || !q.exec()) {
        m_error = errorOf(db, q);
        m_atEnd = true;
        return 0;
    }
    if (!m_started)
        m_record = q.record();
    m_started = true;
    int done = 0;
    bool more = false;
    while (q.next()) {
        // The extra row is not handed on and m_lastKey stays at the last row handed, so the next
        // page starts with this row.
        if (done == count) {
            more = true;
            break;
        }
        m_lastKey = q.value(m_statement.keyColumn);
        row(q);
        ++done;
    }
    if (!more && q.lastError().isValid())
        m_error = errorOf(db, q);
    m_atEnd = !more;
    // The statement goes now: no lock is held until the next page.
    q.finish();
    return done;
}
