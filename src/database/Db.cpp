#include "database/Db.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

#include <sqlite3.h>

#include <atomic>

namespace Db {

namespace {

Error toError(const QSqlError& e) {
    Error err;
    if (!e.isValid())
        return err;
    bool ok = false;
    err.number = e.nativeErrorCode().toLong(&ok);
    if (!ok || err.number == 0)
        err.number = -1;
    err.description = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return err;
}

void foldFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (argc < 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray folded = fold(QString::fromUtf8(text)).toUtf8();
    sqlite3_result_text(context, folded.constData(), static_cast<int>(folded.size()),
                        SQLITE_TRANSIENT);
}

int foldCollation(void*, int lenA, const void* a, int lenB, const void* b) {
    const QString fa = fold(QString::fromUtf8(static_cast<const char*>(a), lenA));
    const QString fb = fold(QString::fromUtf8(static_cast<const char*>(b), lenB));
    return fa.compare(fb);
}

// LIKE over folded text: '%' any run, '_' one character, the escape character
// makes the next one literal.
bool likeMatch(const QString& pattern, qsizetype p, const QString& text, qsizetype t,
               QChar escape) {
    while (p < pattern.size()) {
        const QChar c = pattern[p];
        if (!escape.isNull() && c == escape && p + 1 < pattern.size()) {
            if (t >= text.size() || text[t] != pattern[p + 1])
                return false;
            p += 2;
            ++t;
        } else if (c == QLatin1Char('%')) {
            while (p < pattern.size() && pattern[p] == QLatin1Char('%'))
                ++p;
            if (p == pattern.size())
                return true;
            for (qsizetype k = t; k <= text.size(); ++k)
                if (likeMatch(pattern, p, text, k, escape))
                    return true;
            return false;
        } else if (c == QLatin1Char('_')) {
            if (t >= text.size())
                return false;
            ++p;
            ++t;
        } else {
            if (t >= text.size() || text[t] != c)
                return false;
            ++p;
            ++t;
        }
    }
    return t == text.size();
}

void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString pattern =
        fold(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))));
    const QString text =
        fold(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1]))));
    QChar escape;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QString e =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])));
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(context, likeMatch(pattern, 0, text, 0, escape) ? 1 : 0);
}

sqlite3* handleOf(QSqlDatabase db) {
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

bool prepareAndBind(QSqlQuery& q, const QString& sql, const QVariantList& params) {
    if (!q.prepare(sql))
        return false;
    for (qsizetype i = 0; i < params.size(); ++i)
        q.bindValue(static_cast<int>(i), params[i]);
    return true;
}

} // namespace

QString fold(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c;
    }
    return out.toCaseFolded();
}

QString likeEscape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString likeContains(const QString& text) {
    return QLatin1Char('%') + likeEscape(text) + QLatin1Char('%');
}

QString likeStartsWith(const QString& text) {
    return likeEscape(text) + QLatin1Char('%');
}

QVariant Rows::value(int row, const QString& column) const {
    if (row < 0 || row >= m_rows.size())
        return {};
    const QSqlRecord& r = m_rows[row];
    const int index = r.indexOf(column);
    return index < 0 ? QVariant() : r.value(index);
}

QStringList Rows::columns() const {
    QStringList names;
    for (int i = 0; i < m_columns.count(); ++i)
        names << m_columns.fieldName(i);
    return names;
}

QSqlDatabase cn() {
    return QSqlDatabase::database(QLatin1String(kConnectionName), false);
}

bool isOpen() {
    return QSqlDatabase::contains(QLatin1String(kConnectionName)) && cn().isOpen();
}

bool registerTextFolding(QSqlDatabase db) {
    sqlite3* handle = handleOf(db);
    if (!handle)
        return false;
    // A double-quoted name that matches no column must be an error, not a
    // silent text literal: statements quote names with ident().
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_function(handle, "vfold", 1, flags, nullptr, foldFunction, nullptr,
                                      nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(handle, "like", 2, flags, nullptr, likeFunction, nullptr,
                                       nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(handle, "like", 3, flags, nullptr, likeFunction, nullptr,
                                       nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_collation(handle, "VNOCASE", SQLITE_UTF8, nullptr, foldCollation) ==
                   SQLITE_OK;
    return ok;
}

bool open(const QString& path, Error* error) {
    close();
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnectionName));
    db.setDatabaseName(path);
    if (!db.open()) {
        if (error)
            *error = toError(db.lastError());
        return false;
    }
    registerTextFolding(db);
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    return true;
}

void close() {
    if (!QSqlDatabase::contains(QLatin1String(kConnectionName)))
        return;
    {
        QSqlDatabase db = cn();
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kConnectionName));
}

Rows query(const QString& sql, const QVariantList& params) {
    return query(cn(), sql, params);
}

Rows query(QSqlDatabase db, const QString& sql, const QVariantList& params) {
    Rows rows;
    if (!db.isOpen()) {
        rows.m_error = {-1, QStringLiteral("La base de dades no està oberta")};
        return rows;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!prepareAndBind(q, sql, params) || !q.exec()) {
        rows.m_error = toError(q.lastError());
        if (!rows.m_error.isSet())
            rows.m_error = {-1, QStringLiteral("Error SQL")};
        return rows;
    }
    rows.m_columns = q.record();
    while (q.next())
        rows.m_rows.append(q.record());
    if (q.lastError().isValid())
        rows.m_error = toError(q.lastError());
    return rows;
}

bool exec(const QString& sql, const QVariantList& params, Error* error, int* rowsAffected) {
    return exec(cn(), sql, params, error, rowsAffected);
}

bool exec(QSqlDatabase db, const QString& sql, const QVariantList& params, Error* error,
          int* rowsAffected) {
    if (!db.isOpen()) {
        if (error)
            *error = {-1, QStringLiteral("La base de dades no està oberta")};
        return false;
    }
    QSqlQuery q(db);
    if (!prepareAndBind(q, sql, params) || !q.exec()) {
        if (error) {
            *error = toError(q.lastError());
            if (!error->isSet())
                *error = {-1, QStringLiteral("Error SQL")};
        }
        return false;
    }
    if (rowsAffected)
        *rowsAffected = q.numRowsAffected();
    return true;
}

QString ident(const QString& name) {
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

bool upsert(const QString& table, const QStringList& keyColumns, const Values& values,
            Error* error) {
    return upsert(cn(), table, keyColumns, values, error);
}

bool upsert(QSqlDatabase db, const QString& table, const QStringList& keyColumns,
            const Values& values, Error* error) {
    QStringList sets;
    QVariantList setValues;
    QStringList where;
    QVariantList keyValues;
    QStringList columns;
    QVariantList allValues;
    for (const auto& [column, value] : values) {
        columns << ident(column);
        allValues << value;
        if (keyColumns.contains(column, Qt::CaseInsensitive)) {
            where << ident(column) + QStringLiteral(" = ?");
            keyValues << value;
        } else {
            sets << ident(column) + QStringLiteral(" = ?");
            setValues << value;
        }
    }
    if (where.size() != keyColumns.size()) {
        if (error)
            *error = {-1, QStringLiteral("Falta el valor de la clau de ") + table};
        return false;
    }
    int affected = 0;
    if (!sets.isEmpty()) {
        const QString update = QStringLiteral("UPDATE ") + ident(table) + QStringLiteral(" SET ") +
                               sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                               where.join(QStringLiteral(" AND "));
        if (!exec(db, update, setValues + keyValues, error, &affected))
            return false;
    } else {
        const Rows existing =
            query(db,
                  QStringLiteral("SELECT 1 FROM ") + ident(table) + QStringLiteral(" WHERE ") +
                      where.join(QStringLiteral(" AND ")),
                  keyValues);
        if (!existing.ok()) {
            if (error)
                *error = existing.error();
            return false;
        }
        affected = existing.count();
    }
    if (affected > 0)
        return true;
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO ") + ident(table) + QStringLiteral(" (") +
                           columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                           marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    return exec(db, insert, allValues, error);
}

bool insert(const QString& table, const Values& values, Error* error, qint64* newId) {
    QStringList columns;
    QStringList marks;
    QVariantList allValues;
    for (const auto& [column, value] : values) {
        columns << ident(column);
        marks << QStringLiteral("?");
        allValues << value;
    }
    const QString sql =
        columns.isEmpty()
            ? QStringLiteral("INSERT INTO ") + ident(table) + QStringLiteral(" DEFAULT VALUES")
            : QStringLiteral("INSERT INTO ") + ident(table) + QStringLiteral(" (") +
                  columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                  marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!exec(cn(), sql, allValues, error))
        return false;
    if (newId) {
        const Rows id = query(QStringLiteral("SELECT last_insert_rowid()"));
        if (!id.ok()) {
            if (error)
                *error = id.error();
            return false;
        }
        *newId = id.row(0).value(0).toLongLong();
    }
    return true;
}

Error lastError(const QSqlDatabase& db) {
    return toError(db.lastError());
}

namespace {
std::atomic<int> savepointCounter{0};
}

Transaction::Transaction() : Transaction(cn()) {}

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db)) {
    m_name = QStringLiteral("vesk_sp_%1").arg(++savepointCounter);
    m_active = exec(m_db, QStringLiteral("SAVEPOINT ") + m_name);
}

Transaction::~Transaction() {
    rollback();
}

bool Transaction::commit(Error* error) {
    if (!m_active) {
        if (error)
            *error = {-1, QStringLiteral("La transacció no està activa")};
        return false;
    }
    if (!exec(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name, {}, error))
        return false;
    m_active = false;
    return true;
}

void Transaction::rollback() {
    if (!m_active)
        return;
    exec(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    exec(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    m_active = false;
}

} // namespace Db
