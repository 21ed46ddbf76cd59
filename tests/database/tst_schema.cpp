/*
 * Checks the layout a database gets from the start-up upkeep. Every table and column is compared
 * with a fixture text, and the folded copy tables beside the searched ones are checked. The seeded
 * row counts are checked too, and a second start must leave the file unchanged. Further tests
 * cover ExisteCampo's column lookup and the refusal, without any write, of files that are not
 * usable SQLite databases. The helpers turn the live file and the fixture into comparable text.
 * actualColumns and expectedSchema both yield one "Name TYPE [NN] [D=x] [PK]" line per column, and
 * snapshot dumps every schema entry and row.
 */
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "database/Connection.h"
#include "database/Db.h"
#include "database/Schema.h"
#include "database/SearchColumns.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// "Name TYPE [NN] [D=x] [PK]" for each column of a table, from the database.
QStringList actualColumns(const QString& table) {
    const Db::Rows info = Db::query(
        "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)", {table});
    QStringList out;
    for (int i = 0; i < info.count(); ++i) {
        // The flags are always appended in the order NN, D=, PK, which is the order the strings in
        // expectedSuffix use. A NOT NULL integer key with default 0 becomes "Id INTEGER NN D=0
        // PK".
        QString line = info.value(i, "name").toString() + ' ' + info.value(i, "type").toString();
        if (info.value(i, "notnull").toInt())
            line += " NN";
        // dflt_value is Null when the column has no default, so only a declared default adds "D=".
        if (!info.value(i, "dflt_value").isNull())
            line += " D=" + info.value(i, "dflt_value").toString();
        if (info.value(i, "pk").toInt())
            line += " PK";
        out << line;
    }
    return out;
}

// Maps a fixture type code to its expected suffix. An unknown code such as "X" yields "?X", so a
// typo in the fixture shows up as a mismatch. K and A map to the same text.
QString expectedSuffix(const QString& code) {
    static const QHash<QString, QString> types = {{"T", "TEXT"},
                                                  {"I", "INTEGER"},
                                                  {"R", "REAL"},
                                                  {"I0", "INTEGER D=0"},
                                                  {"R0", "REAL D=0"},
                                                  {"K", "INTEGER NN PK"},
                                                  {"K0", "INTEGER NN D=0 PK"},
                                                  {"A", "INTEGER NN PK"},
                                                  {"P", "TEXT NN PK"}};
    return types.value(code, "?" + code);
}

// The expected layout of every table, from the fixture.
QMap<QString, QStringList> expectedSchema() {
    // An unreadable fixture gives an empty map, which the later check for 29 tables then reports.
    QFile file(fixturePath("database/schema.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, QStringList> tables;
    // Matches a run such as "Campo1..3": a prefix of non-digits, then the first and last number,
    // both inclusive.
    static const QRegularExpression run("^(\\D+)(\\d+)\\.\\.(\\d+)$");
    // The table name is the text before the first ':'. The rest is split into space-separated
    // tokens, and in each token the last ':' part is the type code and the part before it is a
    // comma list of names. For example, "Comuna: IdProyecto:K Campo1..2,Nom:T" yields "IdProyecto
    // INTEGER NN PK", "Campo1 TEXT", "Campo2 TEXT" and "Nom TEXT".
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith('#') || line.trimmed().isEmpty())
            continue;
        const QString table = line.section(':', 0, 0);
        QStringList columns;
        for (const QString& token : line.section(':', 1).split(' ', Qt::SkipEmptyParts)) {
            const QString type = expectedSuffix(token.section(':', -1));
            for (const QString& name : token.section(':', 0, -2).split(',')) {
                const auto m = run.match(name);
                if (!m.hasMatch()) {
                    columns << name + ' ' + type;
                    continue;
                }
                // When the first bound is larger than the second, the run adds no column.
                for (int n = m.captured(2).toInt(); n <= m.captured(3).toInt(); ++n)
                    columns << m.captured(1) + QString::number(n) + ' ' + type;
            }
        }
        // If a table is listed on two lines, the later line replaces the earlier one.
        tables.insert(table, columns);
    }
    return tables;
}

// Leaves out SQLite's own tables, whose names start with sqlite, and returns the names sorted.
QStringList tableNames() {
    const Db::Rows rows = Db::query("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                    "name NOT LIKE 'sqlite%' ORDER BY name");
    QStringList names;
    for (int i = 0; i < rows.count(); ++i)
        names << rows.value(i, "name").toString();
    return names;
}

// The whole file as text: every schema entry and every row of every table.
QString snapshot() {
    QString out;
    const Db::Rows schema =
        Db::query("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
    for (int i = 0; i < schema.count(); ++i)
        out += schema.value(i, "sql").toString() + '\n';
    for (const QString& table : tableNames()) {
        // Rows are read in rowid order, so two dumps of the same file give the same text.
        const Db::Rows rows = Db::query("SELECT * FROM " + Db::ident(table) + " ORDER BY rowid");
        for (int r = 0; r < rows.count(); ++r) {
            QStringList values;
            for (int c = 0; c < rows.row(r).count(); ++c)
                values << rows.row(r).value(c).toString();
            out += table + ": " + values.join('|') + '\n';
        }
    }
    return out;
}

} // namespace

// Each test builds its own folder, and cleanup() closes the connection even when a QVERIFY has
// returned early.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Db::close(); }
    void freshFolderGetsEveryTableAndColumn();
    void secondStartChangesNothing();
    void existeCampo_data();
    void existeCampo();
    void existeCampoOnClosedConnection();
    void foreignFileIsRefusedAndLeftUntouched_data();
    void foreignFileIsRefusedAndLeftUntouched();
};

// The fixture must describe 29 tables. Each searched table must have exactly one copies table,
// holding Id as its key, one TEXT column per folded copy and the kPending INTEGER column. Once the
// copies tables are removed from the list, the remaining names must equal the fixture's names, and
// then each table's columns are compared line by line. Finally the seeded tables must hold 14, 32
// and 38 rows, and more than 1000 towns.
void TestSchema::freshFolderGetsEveryTableAndColumn() {
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    const QMap<QString, QStringList> expected = expectedSchema();
    QCOMPARE(expected.size(), 29);
    QStringList expectedNames = expected.keys();
    QStringList actualNames = tableNames();
    // Beside each searched table, its folded copies for the lists' searches.
    for (const SearchColumns::Table& searched : SearchColumns::tables()) {
        const QString copies = SearchColumns::copiesTable(searched.table);
        // removeAll both checks that there is exactly one copies table and takes it out of the
        // list, so the later name comparison sees only fixture tables.
        QVERIFY2(actualNames.removeAll(copies) == 1, qPrintable(copies));
        QStringList columns{"Id INTEGER NN PK"};
        for (const SearchColumns::Copy& copy : searched.copies)
            columns << copy.column + " TEXT";
        columns << SearchColumns::kPending + " INTEGER";
        QCOMPARE(actualColumns(copies), columns);
    }
    // Both lists are sorted the same way, so only the set of names is compared, not the order each
    // source gives.
    actualNames.sort(Qt::CaseInsensitive);
    expectedNames.sort(Qt::CaseInsensitive);
    QCOMPARE(actualNames, expectedNames);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QStringList actual = actualColumns(it.key());
        // QCOMPARE returns at the first mismatch, so the warning names the table whose columns
        // differ.
        if (actual != it.value())
            qWarning() << it.key();
        QCOMPARE(actual, it.value());
    }
    QCOMPARE(Db::query("SELECT * FROM TipusAparell").count(), 14);
    QCOMPARE(Db::query("SELECT * FROM Simultaneidad").count(), 32);
    QCOMPARE(Db::query("SELECT * FROM Vias").count(), 38);
    QVERIFY(Db::query("SELECT * FROM Poblaciones").count() > 1000);
}

// A customer row is added before the snapshot. An equal snapshot after the reopen means the second
// start rewrote no schema entry and no row, including that customer.
void TestSchema::secondStartChangesNothing() {
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, Titular) VALUES (1, 'Anna')"));
    const QString before = snapshot();
    QVERIFY(openTestDatabase(folder));
    QCOMPARE(snapshot(), before);
}

// ExisteCampo ignores case, including on the accented letter, and finds a view's columns. It
// reports false for ROWID, which is not a declared column, and false for a name containing a quote
// and comment marks. Empty names give false.
void TestSchema::existeCampo_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("exists");
    QTest::newRow("present") << "Clientes"
                             << "Email" << true;
    QTest::newRow("other case") << "clientes"
                                << "email" << true;
    QTest::newRow("accented name, other case") << "INDIVIDUAL"
                                               << "CONTRASEÑA1" << true;
    QTest::newRow("empty table with the column") << "Revision"
                                                 << "IdProyecto" << true;
    QTest::newRow("missing column") << "Clientes"
                                    << "Telefon" << false;
    QTest::newRow("missing table") << "Clients"
                                   << "Email" << false;
    QTest::newRow("the row id is no column") << "Clientes"
                                             << "ROWID" << false;
    QTest::newRow("column of a view") << "Vista"
                                      << "titular" << true;
    QTest::newRow("name with quotes") << "Clientes') --"
                                      << "Email" << false;
    QTest::newRow("empty names") << ""
                                 << "" << false;
}

void TestSchema::existeCampo() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, exists);
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    // The view is created in every row so that the view row has something to find.
    QVERIFY(Db::exec("CREATE VIEW Vista AS SELECT Titular FROM Clientes"));
    QCOMPARE(ExisteCampo(table, column), exists);
}

// With no open connection, the lookup answers false.
void TestSchema::existeCampoOnClosedConnection() {
    Db::close();
    QVERIFY(!ExisteCampo("Clientes", "IdCliente"));
}

// Four contents that are not a usable SQLite file: the header of another database format, plain
// text, a SQLite header cut short, and a full SQLite header followed by 0xff bytes.
void TestSchema::foreignFileIsRefusedAndLeftUntouched_data() {
    QTest::addColumn<QByteArray>("content");
    QByteArray jet(2048, '\0');
    jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    QTest::newRow("jet file") << jet;
    QTest::newRow("text") << QByteArray("no soc una base de dades\r\n");
    QTest::newRow("short header") << QByteArray("SQLite form");
    // The explicit length 16 keeps the trailing NUL byte in the array.
    QByteArray damaged("SQLite format 3\0", 16);
    damaged += QByteArray(100, '\xff');
    QTest::newRow("header then garbage") << damaged;
}

void TestSchema::foreignFileIsRefusedAndLeftUntouched() {
    QFETCH(QByteArray, content);
    TestProgramFolder folder;
    const QString path = folder.write("vesk.mdb", content);
    // AbrirBaseDatos reads the settings file named in the global FitxerINI, so the global must
    // point into this folder.
    FitxerINI = folder.file("vesk.ini");
    Db::Error error;
    QVERIFY(!AbrirBaseDatos(&error));
    QVERIFY(error.isSet());
    QVERIFY(!Db::isOpen());
    // The upkeep has nothing to work on: no batch runs, no box hides the
    // start-up's one, and nothing touches the file.
    ScopedScriptedMessages messages;
    QVERIFY(!ActualizarEsquema());
    QVERIFY2(messages->requests().isEmpty(), qPrintable(messages->messageTexts().join('|')));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes must be identical, and no -journal file may exist beside the database, which shows
    // that no write was begun on it.
    QCOMPARE(file.readAll(), content);
    QVERIFY(!QFile::exists(path + "-journal"));
}

QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
