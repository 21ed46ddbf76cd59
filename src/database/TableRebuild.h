#pragma once

#include "database/Db.h"

#include <QList>
#include <QString>

#include <optional>

// One column of an SQLite table, as the schema steps declare it.
struct SqlColumn {
    QString name;
    QString type; // SQLite type with its affinity: TEXT, INTEGER or REAL
    bool notNull = false;
    QString defaultValue; // SQL literal, empty for none
    bool primaryKey = false;
    bool autoIncrement = false;
    QString references; // "REFERENCES T(C)" clause, or empty

    bool operator==(const SqlColumn&) const = default;

    // The column's definition for CREATE TABLE / ADD COLUMN.
    QString definition() const;
    // True when SQLite can add this column with ALTER TABLE ADD COLUMN; a key
    // column needs the table rebuilt.
    bool addableInPlace() const { return !primaryKey && !autoIncrement; }

    // Maps a column type as the schema steps write it ("TEXT(50) WITH
    // COMPRESSION", "LONG PRIMARY KEY UNIQUE DEFAULT 0", "AUTOINCREMENT
    // PRIMARY KEY", "INT CONSTRAINT FK REFERENCES T(C)", ...) to SQLite.
    static SqlColumn fromTypeWords(const QString& name, const QString& typeWords);
};

// The table's name as stored, or nothing when it does not exist. Names are
// matched without regard to case.
std::optional<QString> storedTableName(const QSqlDatabase& db, const QString& table);

// The columns of a table in their order, or nothing when it does not exist.
std::optional<QList<SqlColumn>> readColumns(const QSqlDatabase& db, const QString& table);

// CREATE TABLE statement for the columns (a primary key over several columns
// becomes a table constraint).
QString createTableSql(const QString& table, const QList<SqlColumn>& columns);

// True when the table's stored CREATE statement is the one createTableSql
// writes for these columns: nothing of the table is lost by rebuilding it
// from them.
bool hasOwnLayout(const QSqlDatabase& db, const QString& table, const QList<SqlColumn>& columns);

// Rebuilds a table with a new list of columns, copying the rows of every
// column whose name is kept (with their rowids and the table's AUTOINCREMENT
// counter), and making its indexes and triggers again, whoever made them;
// views and other tables' triggers that name it keep working. All or
// nothing. Foreign keys are not enforced meanwhile (ForeignKeysOff): inside
// a transaction, the caller turns them off before it begins.
bool rebuildTable(const QSqlDatabase& db, const QString& table, const QList<SqlColumn>& columns,
                  Db::Error* error);
