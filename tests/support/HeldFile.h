/*
 * Holds a SQLite write lock on the file through a Qt connection named kName, so the program under
 * test sees another writer; held() reports whether the lock was taken.
 */
#pragma once

// Another program's write transaction on a database file, open while the
// object lives. Header only.

#include "database/Db.h"

#include <QSqlDatabase>
#include <QString>

class HeldFile {
public:
    explicit HeldFile(const QString& path) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(path);
        // BEGIN IMMEDIATE takes SQLite's write lock at once: other connections may still read but
        // cannot start writing.
        m_held = db.open() && Db::exec(db, QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~HeldFile() {
        {
            // Kept in its own scope so this handle is gone before removeDatabase, which Qt expects
            // to find no handle left.
            QSqlDatabase db = QSqlDatabase::database(kName, false);
            Db::exec(db, QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return m_held; }

private:
    static constexpr const char* kName = "other program";
    bool m_held = false;
};
