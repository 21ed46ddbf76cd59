/*
 * Turns SQLite's foreign-key enforcement off for the object's lifetime, and the destructor turns
 * it back on only when this object turned it off.
 */
#include "database/ForeignKeysOff.h"

#include "database/Db.h"

#include <sqlite3.h>

namespace {

bool inTransaction(const QSqlDatabase& db) {
    sqlite3* handle = Db::sqliteHandle(db);
    // A missing handle counts as outside a transaction; autocommit 0 means one is open.
    return handle && sqlite3_get_autocommit(handle) == 0;
}

} // namespace

ForeignKeysOff::ForeignKeysOff(QSqlDatabase db) : m_db(std::move(db)) {
    if (!enforced(m_db) || inTransaction(m_db))
        return;
    m_restore = Db::exec(m_db, QStringLiteral("PRAGMA foreign_keys = OFF")) && !enforced(m_db);
}

ForeignKeysOff::~ForeignKeysOff() {
    if (m_restore)
        Db::exec(m_db, QStringLiteral("PRAGMA foreign_keys = ON"));
}

bool ForeignKeysOff::enforced(const QSqlDatabase& db) {
    return Db::query(db, QStringLiteral("PRAGMA foreign_keys"))
               .value(0, QStringLiteral("foreign_keys"))
               .toInt() != 0;
}
