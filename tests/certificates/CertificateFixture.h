#pragma once

// Helpers shared by the certificate tests (header only: each test is one
// executable).

#include "certificates/shared/RecordTable.h"
#include "common/ScriptedMessages.h"
#include "database/Db.h"

#include <QSqlRecord>
#include <QStringList>

namespace CertificateFixture {

// The stored row of a project, every column in table order, as the database
// holds it (type and value), so two snapshots compare byte for byte.
inline QList<QPair<QString, QVariant>> storedRow(const QString& table, int id) {
    QList<QPair<QString, QVariant>> row;
    const Db::Rows rows =
        Db::query("SELECT * FROM " + Db::ident(table) + " WHERE IdProyecto = ?", {id});
    if (rows.count() != 1)
        return row;
    const QSqlRecord& record = rows.row(0);
    for (int i = 0; i < record.count(); ++i)
        row.append({record.fieldName(i), record.value(i)});
    return row;
}

// Column names of a table as the database has it.
inline QStringList tableColumns(const QString& table) {
    QStringList columns;
    const Db::Rows rows = Db::query("SELECT name FROM pragma_table_info(?)", {table});
    for (int i = 0; i < rows.count(); ++i)
        columns << rows.value(i, "name").toString();
    return columns;
}

inline int rowCount(const QString& table, int id) {
    return Db::query("SELECT IdProyecto FROM " + Db::ident(table) + " WHERE IdProyecto = ?", {id})
        .count();
}

} // namespace CertificateFixture
