#include "database/TableRebuild.h"

#include "database/ForeignKeysOff.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

int indexOfColumn(const QList<SqlColumn>& columns, const QString& name) {
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QString affinityOf(const QString& word) {
    static const QStringList integers = {
        QStringLiteral("LOGICAL"), QStringLiteral("YESNO"),        QStringLiteral("BIT"),
        QStringLiteral("SHORT"),   QStringLiteral("INT"),          QStringLiteral("LONG"),
        QStringLiteral("INTEGER"), QStringLiteral("AUTOINCREMENT")};
    if (integers.contains(word))
        return QStringLiteral("INTEGER");
    if (word == QLatin1String("DOUBLE") || word == QLatin1String("REAL"))
        return QStringLiteral("REAL");
    return QStringLiteral("TEXT"); // TEXT(n), MEMO
}

} // namespace

QString SqlColumn::definition() const {
    QString sql = Db::ident(name) + QLatin1Char(' ') + type;
    if (notNull)
        sql += QStringLiteral(" NOT NULL");
    if (!defaultValue.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + defaultValue;
    if (primaryKey)
        sql += autoIncrement ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT")
                             : QStringLiteral(" PRIMARY KEY");
    if (!references.isEmpty())
        sql += QLatin1Char(' ') + references;
    return sql;
}

SqlColumn SqlColumn::fromTypeWords(const QString& name, const QString& typeWords) {
    SqlColumn column;
    column.name = name;
    const QString words = typeWords.trimmed().toUpper();
    static const QRegularExpression firstWord(QStringLiteral("^[A-Z]+"));
    column.type = affinityOf(firstWord.match(words).captured(0));
    column.autoIncrement = words.startsWith(QLatin1String("AUTOINCREMENT"));
    column.primaryKey = column.autoIncrement || words.contains(QLatin1String("PRIMARY KEY"));
    column.notNull = column.primaryKey;
    static const QRegularExpression defaultClause(QStringLiteral("\\bDEFAULT\\s+(\\S+)"));
    const auto defaultMatch = defaultClause.match(words);
    if (defaultMatch.hasMatch())
        column.defaultValue = defaultMatch.captured(1);
    static const QRegularExpression referencesClause(
        QStringLiteral("\\bREFERENCES\\s+(\\w+)\\s*\\((\\w+)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto refMatch = referencesClause.match(typeWords);
    if (refMatch.hasMatch())
        column.references = QStringLiteral("REFERENCES ") + Db::ident(refMatch.captured(1)) +
                            QLatin1Char('(') + Db::ident(refMatch.captured(2)) + QLatin1Char(')');
    return column;
}

std::optional<QString> storedTableName(const QSqlDatabase& db, const QString& table) {
    const Db::Rows rows =
        Db::query(db,
                  QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? "
                                 "COLLATE NOCASE"),
                  {table});
    if (!rows.ok() || rows.count() == 0)
        return std::nullopt;
    return rows.value(0, QStringLiteral("name")).toString();
}

std::optional<QList<SqlColumn>> readColumns(const QSqlDatabase& db, const QString& table) {
    const auto stored = storedTableName(db, table);
    if (!stored)
        return std::nullopt;
    const Db::Rows info = Db::query(
        db,
        QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"),
        {*stored});
    if (!info.ok())
        return std::nullopt;
    const Db::Rows master = Db::query(
        db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
        {*stored});
    const bool autoIncrement = master.value(QStringLiteral("sql"))
                                   .toString()
                                   .contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    const Db::Rows keys = Db::query(
        db, QStringLiteral("SELECT \"from\", \"table\", \"to\" FROM pragma_foreign_key_list(?)"),
        {*stored});
    QList<SqlColumn> columns;
    for (int i = 0; i < info.count(); ++i) {
        SqlColumn c;
        c.name = info.value(i, QStringLiteral("name")).toString();
        c.type = info.value(i, QStringLiteral("type")).toString();
        c.notNull = info.value(i, QStringLiteral("notnull")).toInt() != 0;
        c.defaultValue = info.value(i, QStringLiteral("dflt_value")).toString();
        c.primaryKey = info.value(i, QStringLiteral("pk")).toInt() != 0;
        c.autoIncrement = c.primaryKey && autoIncrement;
        for (int k = 0; k < keys.count(); ++k)
            if (keys.value(k, QStringLiteral("from"))
                    .toString()
                    .compare(c.name, Qt::CaseInsensitive) == 0)
                c.references = QStringLiteral("REFERENCES ") +
                               Db::ident(keys.value(k, QStringLiteral("table")).toString()) +
                               QLatin1Char('(') +
                               Db::ident(keys.value(k, QStringLiteral("to")).toString()) +
                               QLatin1Char(')');
        columns.append(c);
    }
    return columns;
}

QString createTableSql(const QString& table, const QList<SqlColumn>& columns) {
    QStringList keyColumns;
    for (const SqlColumn& c : columns)
        if (c.primaryKey)
            keyColumns << Db::ident(c.name);
    QStringList parts;
    for (SqlColumn c : columns) {
        if (keyColumns.size() > 1)
            c.primaryKey = false;
        parts << c.definition();
    }
    if (keyColumns.size() > 1)
        parts << QStringLiteral("PRIMARY KEY (") + keyColumns.join(QStringLiteral(", ")) +
                     QLatin1Char(')');
    return QStringLiteral("CREATE TABLE ") + Db::ident(table) + QStringLiteral(" (") +
           parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

namespace {

QString storedSql(const QSqlDatabase& db, const QString& table) {
    return Db::query(db,
                     QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND "
                                    "name = ?"),
                     {table})
        .value(QStringLiteral("sql"))
        .toString();
}

// True when one INTEGER column is the whole key: it is the rowid itself.
bool keyIsRowid(const QList<SqlColumn>& columns) {
    int keys = 0;
    bool integer = false;
    for (const SqlColumn& c : columns)
        if (c.primaryKey) {
            ++keys;
            integer = c.type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        }
    return keys == 1 && integer;
}

// The CREATE statements of the table's indexes and triggers, in the order
// they were made, so that its triggers fire in the order they did: dropping
// the table drops them, and the rebuild makes them again. An index SQLite keeps for a key or
// a UNIQUE column has none; the new table makes its own.
std::optional<QStringList> attachedObjects(const QSqlDatabase& db, const QString& table,
                                           Db::Error* error) {
    const Db::Rows rows =
        Db::query(db,
                  QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                                 "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL "
                                 "ORDER BY rowid"),
                  {table});
    if (!rows.ok()) {
        if (error)
            *error = rows.error();
        return std::nullopt;
    }
    QStringList statements;
    for (int i = 0; i < rows.count(); ++i)
        statements << rows.value(i, QStringLiteral("sql")).toString();
    return statements;
}

// Renames the new table to the old one's name, as SQLite renamed before
// 3.25: the table alone. SQLite's own rename now rewrites and checks every
// view and trigger of the file, and refuses when one names a table that is
// not there, as another program's view or trigger names the old table,
// dropped a moment ago. Those keep naming it by its name, and read the new
// table once it has it.
bool renameAlone(const QSqlDatabase& db, const QString& from, const QString& to, Db::Error* error) {
    const Db::Rows setting = Db::query(db, QStringLiteral("PRAGMA legacy_alter_table"));
    if (!setting.ok()) {
        if (error)
            *error = setting.error();
        return false;
    }
    const bool wasOn = setting.row(0).value(0).toInt() != 0;
    const bool ok = Db::exec(db, QStringLiteral("PRAGMA legacy_alter_table = ON"), {}, error) &&
                    Db::exec(db,
                             QStringLiteral("ALTER TABLE ") + Db::ident(from) +
                                 QStringLiteral(" RENAME TO ") + Db::ident(to),
                             {}, error);
    if (!wasOn)
        Db::exec(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    return ok;
}

} // namespace

bool hasOwnLayout(const QSqlDatabase& db, const QString& table, const QList<SqlColumn>& columns) {
    return storedSql(db, table) == createTableSql(table, columns);
}

bool rebuildTable(const QSqlDatabase& db, const QString& table, const QList<SqlColumn>& columns,
                  Db::Error* error) {
    const auto stored = storedTableName(db, table);
    const auto old = readColumns(db, table);
    if (!stored || !old) {
        if (error)
            *error = {-1, QStringLiteral("No existeix la taula ") + table};
        return false;
    }
    QStringList kept;
    for (const SqlColumn& c : columns)
        if (indexOfColumn(*old, c.name) >= 0)
            kept << Db::ident(c.name);
    // Rows keep their rowids, as they do when a column is dropped in place;
    // where the key is the rowid, the key column carries it already.
    if (!kept.isEmpty() && !keyIsRowid(columns) &&
        !storedSql(db, *stored).contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive))
        kept.prepend(QStringLiteral("rowid"));
    const std::optional<QStringList> attached = attachedObjects(db, *stored, error);
    if (!attached)
        return false;
    // An AUTOINCREMENT table never hands out a number it gave before, even
    // of rows deleted since: its counter goes over to the new table.
    const Db::Rows counter =
        Db::query(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {*stored});
    const bool keepsCounter =
        !counter.isEmpty() && std::any_of(columns.begin(), columns.end(),
                                          [](const SqlColumn& c) { return c.autoIncrement; });
    // A table without rows is simply created anew: nothing to copy, and no
    // rename (which rereads every table of the file).
    const bool empty = Db::query(db, QStringLiteral("SELECT 1 FROM ") + Db::ident(*stored) +
                                         QStringLiteral(" LIMIT 1"))
                           .isEmpty();
    const QString temporary = *stored + QStringLiteral("_vesk_rebuild");

    // Made before the transaction, so that it goes after it.
    ForeignKeysOff rebuild(db);
    Db::Transaction transaction(db);
    bool ok = transaction.isActive();
    if (empty) {
        ok = ok && Db::exec(db, QStringLiteral("DROP TABLE ") + Db::ident(*stored), {}, error) &&
             Db::exec(db, createTableSql(*stored, columns), {}, error);
    } else {
        // SQLite's order for a table changed beyond ALTER TABLE: the new
        // table made, filled, the old one dropped and the new one renamed.
        ok = ok && Db::exec(db, createTableSql(temporary, columns), {}, error) &&
             (kept.isEmpty() ||
              Db::exec(db,
                       QStringLiteral("INSERT INTO ") + Db::ident(temporary) +
                           QStringLiteral(" (") + kept.join(QStringLiteral(", ")) +
                           QStringLiteral(") SELECT ") + kept.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM ") + Db::ident(*stored),
                       {}, error)) &&
             Db::exec(db, QStringLiteral("DROP TABLE ") + Db::ident(*stored), {}, error) &&
             renameAlone(db, temporary, *stored, error);
    }
    if (ok && keepsCounter) {
        int updated = 0;
        ok = Db::exec(db,
                      QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"),
                      {counter.value(QStringLiteral("seq")), *stored}, error, &updated) &&
             (updated > 0 ||
              Db::exec(db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                       {*stored, counter.value(QStringLiteral("seq"))}, error));
    }
    // The table's indexes and triggers, the program's and other programs',
    // come back as they were; one that cannot leaves the table as it was.
    for (qsizetype i = 0; ok && i < attached->size(); ++i)
        ok = Db::exec(db, attached->at(i), {}, error);
    if (!ok)
        return false;
    return transaction.commit(error);
}
