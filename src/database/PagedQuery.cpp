#include "database/PagedQuery.h"

#include <QSqlError>

#include <QSqlError>

namespace {

Db::Error errorOf(const QSqlQuery& q) {
    const QSqlError e = q.lastError();
    bool numeric = false;
    const long number = e.nativeErrorCode().toLong(&numeric);
    return {numeric && number != 0 ? number : -1,
            e.databaseText().isEmpty() ? e.text() : e.databaseText()};
}

} // namespace

bool PagedQuery::start(QSqlDatabase db, const QString& sql, const QVariantList& params,
                       Db::Error* error) {
    finish();
    m_error = {};
    m_record = QSqlRecord();
    m_query.emplace(db);
    m_query->setForwardOnly(true);
    bool ok = m_query->prepare(sql);
    for (qsizetype i = 0; ok && i < params.size(); ++i)
        m_query->bindValue(static_cast<int>(i), params[i]);
    ok = ok && m_query->exec();
    if (!ok) {
        m_error = errorOf(*m_query);
        finish();
        if (error)
            *error = m_error;
        return false;
    }
    m_record = m_query->record();
    return true;
}

int PagedQuery::read(int count, const std::function<void(const QSqlQuery&)>& row) {
    int done = 0;
    while (done < count && m_query) {
        if (!m_query->next()) {
            if (m_query->lastError().isValid())
                m_error = errorOf(*m_query);
            finish();
            break;
        }
        row(*m_query);
        ++done;
    }
    return done;
}

void PagedQuery::finish() {
    m_query.reset();
}
