// A database the program made stays a plain SQLite file: SQLite's own shell,
// which knows none of the program's functions, inserts, changes and deletes
// rows of every table, and the program, started again on the file, finds in
// its lists what the shell wrote and no longer what it changed or deleted.
// Also on a file whose searches an earlier build kept with triggers of its
// own functions (the start replaces them, keeping what they kept), and while
// another program holds the file (the searches then cannot fold what the
// shell wrote, and find it all the same).
#include "HeldFile.h"
#include "ProjectFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/shared/CertificateType.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "common/WindowRegistry.h"
#include "database/SearchColumns.h"
#include "masterdata/frmClientes.h"
#include "projects/ProjectRegistrations.h"

#include <QLineEdit>
#include <QProcess>
#include <QSqlDatabase>
#include <QTableView>
#include <QtTest>

#include <QScopeGuard>

#include <memory>
#include <optional>

namespace {

// A type with a list of its own projects, and the rows it lists.
struct ListType {
    // Type number, passed to WindowRegistry::open and printed in the failure message of each
    // search.
    int tipo;
    QString table;
    // Column the row's number is stored in; holder is the first source column of the kName search
    // copy of firstTable.
    QString key;
    QString holder;
    // When set, every insert also writes EsCertGLP, as -1 for true and 0 for false; when empty the
    // column is left out of the insert.
    std::optional<bool> esCertGLP;
    // Added to every row number of this type: with an offset of 100, rows 1 to 3 are ids 101 to
    // 103 and the shell's new row is 109.
    int offset;
};

// Only types that have a project list or a list window are kept, in the order
// CertificateTypes::all() gives them.
QList<ListType> listTypes() {
    QList<ListType> types;
    for (const CertificateType* type : CertificateTypes::all())
        if (type->projectList || !type->listWindow.isEmpty())
            types << ListType{
                type->tipo,
                type->firstTable,
                type->keyColumn,
                SearchColumns::find(type->firstTable, SearchColumns::kName)->sources.first(),
                type->esCertGLP,
                ProjectFixture::vehicleOffset(type->tipo)};
    return types;
}

// Rows 1 to 3 of every list and the customers 1 to 3, as the program saves
// them.
bool storeProgramRows() {
    // "Joan Pérez", "Maria O'Brien" and "Anna García" carry an accent and an apostrophe, so the
    // later search "garcia" finds row 3 only if accents are matched loosely.
    const QStringList people{"Joan Pérez", "Maria O'Brien", "Anna García"};
    for (const ListType& t : listTypes())
        for (int i = 0; i < people.size(); ++i) {
            QStringList columns{t.key, t.holder};
            // The ids are offset + 1, offset + 2 and offset + 3.
            QVariantList values{t.offset + i + 1, people[i]};
            if (t.esCertGLP) {
                columns << "EsCertGLP";
                values << (*t.esCertGLP ? -1 : 0);
            }
            // The text has two or three placeholders, matching the two or three values built
            // above.
            if (!ProjectFixture::run(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?%3)")
                                         .arg(t.table, columns.join(','), t.esCertGLP ? ", ?" : ""),
                                     values))
                return false;
        }
    // Customers 1 to 3 get dni "111A", "222A" and "333A", since QChar('1' + i) repeated three
    // times gives 1, 2 and 3.
    for (int i = 0; i < people.size(); ++i)
        if (!ProjectFixture::run("INSERT INTO Clientes (IdCliente, titular, dni) VALUES (?, ?, ?)",
                                 {i + 1, people[i], QString(3, QChar('1' + i)) + "A"}))
            return false;
    return true;
}

// What the shell does: a row of every table put in, changed and taken out
// again; then, in every list, a new project 9, project 1 renamed and
// project 2 deleted, and the same with customers.
QString shellScript() {
    // The script is read from the program's database while it is still open, before the test
    // closes it.
    QString script;
    // SQLite's internal tables are left out, and sorting by name keeps the script in the same
    // order on every run.
    const Db::Rows tables = Db::query("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                      "name NOT LIKE 'sqlite%' ORDER BY name");
    for (int i = 0; i < tables.count(); ++i) {
        const QString table = Db::ident(tables.value(i, "name").toString());
        const Db::Rows columns =
            Db::query("SELECT name, type, pk FROM pragma_table_info(?)", {tables.value(i, "name")});
        QStringList names, values;
        QString change;
        for (int c = 0; c < columns.count(); ++c) {
            const QString type = columns.value(c, "type").toString();
            const bool text = type == "TEXT";
            const bool key = columns.value(c, "pk").toInt() != 0;
            names << Db::ident(columns.value(c, "name").toString());
            // An integer key column gets 990001 and a TEXT key gets 'Shell'. Other TEXT columns
            // get 'Shell', REAL columns 1.5 and all remaining columns 1.
            values << (key && !text ? "990001" : text ? "'Shell'" : type == "REAL" ? "1.5" : "1");
            // Only the first column that is not a key is changed: to 'Shell 2' if it is text,
            // otherwise to 2.
            if (!key && change.isEmpty())
                change = names.last() + (text ? " = 'Shell 2'" : " = 2");
        }
        script += QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);\n")
                      .arg(table, names.join(','), values.join(','));
        // A table whose columns are all keys gets an insert and a delete but no update.
        if (!change.isEmpty())
            script += QStringLiteral("UPDATE %1 SET %2 WHERE rowid = last_insert_rowid();\n")
                          .arg(table, change);
        script += QStringLiteral("DELETE FROM %1 WHERE rowid = last_insert_rowid();\n").arg(table);
    }
    for (const ListType& t : listTypes()) {
        const QString glp = t.esCertGLP ? (*t.esCertGLP ? ", -1" : ", 0") : "";
        // The first arg fills %1 to %4. The number then fills %5, the lowest placeholder left, and
        // glp fills %6, giving for example "..., EsCertGLP) VALUES (109, 'Àngela Shell', -1)".
        script += QStringLiteral("INSERT INTO %1 (%2, %3%4) VALUES (%5, 'Àngela Shell'%6);\n")
                      .arg(t.table, t.key, t.holder, t.esCertGLP ? ", EsCertGLP" : "")
                      .arg(t.offset + 9)
                      .arg(glp);
        // %3 comes before %2 in the text, but the three strings still fill %1 to %3 by number, and
        // the offset fills %4.
        script += QStringLiteral("UPDATE %1 SET %3 = 'Pere Canviat' WHERE %2 = %4;\n")
                      .arg(t.table, t.key, t.holder)
                      .arg(t.offset + 1);
        script +=
            QStringLiteral("DELETE FROM %1 WHERE %2 = %3;\n").arg(t.table, t.key).arg(t.offset + 2);
    }
    // Customer 9's dni '999Z' is what the test later finds by typing "999z".
    script += "INSERT INTO Clientes (IdCliente, titular, dni) VALUES (9, 'Àngela Shell', '999Z');\n"
              "UPDATE Clientes SET titular = 'Pere Canviat' WHERE IdCliente = 1;\n"
              "DELETE FROM Clientes WHERE IdCliente = 2;\n";
    return script;
}

// exitCode stays -1 when the shell did not start, did not end or did not exit normally.
struct ShellRun {
    int exitCode = -1;
    QString errors;
};

ShellRun runShell(const QString& file, const QString& script) {
    QProcess shell;
    // With -bail the shell stops at the first statement that fails. The script is fed through
    // standard input.
    shell.start("sqlite3", {"-bail", file});
    if (!shell.waitForStarted())
        return {-1, "the sqlite3 shell did not start"};
    shell.write(script.toUtf8());
    // Closing the input ends the script, so the shell can exit.
    shell.closeWriteChannel();
    if (!shell.waitForFinished(120000))
        return {-1, "the sqlite3 shell did not end"};
    // Standard error is returned whatever the exit code. The caller requires both exit code 0 and
    // no error text.
    return {shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1,
            QString::fromUtf8(shell.readAllStandardError())};
}

// The copies as earlier builds kept them: no mark, and triggers that fold the
// rows with the program's own functions.
bool keepCopiesAsEarlierBuilds() {
    // For each searched table, this drops its triggers and the indexes made by explicit statements
    // on its copies table. Automatic indexes have a null sql and are not dropped.
    for (const SearchColumns::Table& t : SearchColumns::tables()) {
        const QString side = SearchColumns::copiesTable(t.table);
        const Db::Rows made = Db::query("SELECT type, name FROM sqlite_master WHERE (type = "
                                        "'trigger' AND tbl_name = ?) OR (type = 'index' AND "
                                        "tbl_name = ? AND sql IS NOT NULL)",
                                        {t.table, side});
        for (int i = 0; i < made.count(); ++i)
            if (!ProjectFixture::run("DROP " + made.value(i, "type").toString() + ' ' +
                                     Db::ident(made.value(i, "name").toString())))
                return false;
        // A copy with sources a and b becomes vfold(NEW.a || NEW.b), or vcompact(...) when
        // compact, with each source wrapped in COALESCE(...,'') when nullAsEmpty. Id takes the new
        // rowid.
        QStringList columns{"Id"}, values{"NEW.rowid"};
        for (const SearchColumns::Copy& copy : t.copies) {
            QStringList parts;
            for (const QString& source : copy.sources)
                parts << (copy.nullAsEmpty ? "COALESCE(NEW." + Db::ident(source) + ",'')"
                                           : "NEW." + Db::ident(source));
            columns << Db::ident(copy.column);
            values << (copy.compact ? "vcompact(" : "vfold(") + parts.join(" || ") + ')';
        }
        const QString put = "INSERT OR REPLACE INTO " + Db::ident(side) + " (" + columns.join(',') +
                            ") VALUES (" + values.join(',') + "); ";
        // The update trigger first deletes the copy under the old rowid and then writes the new
        // one, so a changed rowid leaves no stale copy.
        const QString drop = "DELETE FROM " + Db::ident(side) + " WHERE Id = OLD.rowid; ";
        const QString on = " ON " + Db::ident(t.table) + " BEGIN ";
        // The pending column is dropped before the triggers are made. The first statement that
        // fails makes the whole function return false.
        if (!ProjectFixture::run("ALTER TABLE " + Db::ident(side) + " DROP COLUMN " +
                                 SearchColumns::kPending) ||
            !ProjectFixture::run("CREATE TRIGGER " + Db::ident(t.table + "_Cerca_Alta") +
                                 " AFTER INSERT" + on + put + "END") ||
            !ProjectFixture::run("CREATE TRIGGER " + Db::ident(t.table + "_Cerca_Canvi") +
                                 " AFTER UPDATE" + on + drop + put + "END") ||
            !ProjectFixture::run("CREATE TRIGGER " + Db::ident(t.table + "_Cerca_Baixa") +
                                 " AFTER DELETE" + on + drop + "END"))
            return false;
    }
    return true;
}

// The searches, with the rows each must list (1 renamed, 2 deleted, 3 left
// as it was, 9 new).
struct Search {
    // Text typed into the search box. Rows are numbers 1 to 9, to which each list adds its own
    // offset.
    const char* text;
    QList<int> rows;
};

const QList<Search>& searches() {
    // "perez" and "o'brien" must list nothing, because row 1 was renamed away from Joan Pérez and
    // row 2 was deleted.
    static const QList<Search> list{
        {"angela", {9}}, {"canviat", {1}}, {"perez", {}}, {"o'brien", {}}, {"garcia", {3}}};
    return list;
}

// Column 0 of each row is read as an integer and compared with the expected ids, in the order
// shown.
QList<int> listed(const QTableView* view) {
    QList<int> ids;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        ids << view->model()->index(row, 0).data().toInt();
    return ids;
}

} // namespace

class TestShellWrites : public QObject {
    Q_OBJECT

private slots:
    // Closing after each data row lets the next row start on a fresh database.
    void cleanup() { Db::close(); }
    void theProgramFindsWhatTheShellWrote_data();
    void theProgramFindsWhatTheShellWrote();
};

void TestShellWrites::theProgramFindsWhatTheShellWrote_data() {
    QTest::addColumn<bool>("earlierBuild");
    QTest::addColumn<bool>("heldByAnotherProgram");
    QTest::newRow("file of this build") << false << false;
    QTest::newRow("file of an earlier build") << true << false;
    QTest::newRow("file held by another program") << false << true;
}

void TestShellWrites::theProgramFindsWhatTheShellWrote() {
    QFETCH(bool, earlierBuild);
    QFETCH(bool, heldByAnotherProgram);
    ScopedScriptedMessages messages;
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    // The old triggers are in place before storeProgramRows, so they are what keeps the copies of
    // rows 1 to 3.
    if (earlierBuild)
        QVERIFY(keepCopiesAsEarlierBuilds());
    QVERIFY(storeProgramRows());
    const QString script = shellScript();
    // Closed so the shell has the file to itself.
    Db::close();
    if (earlierBuild) {
        // The fault such a file had: no other program could write the table.
        const ShellRun refused = runShell(RutaBD, "UPDATE Clientes SET titular = titular WHERE 0;");
        QVERIFY2(refused.errors.contains("no such function: vfold"), qPrintable(refused.errors));
        // Opening the file with the program again replaces those triggers, and only after that
        // must the whole script run without an error.
        QVERIFY(openTestDatabase(folder));
        Db::close();
    }
    const ShellRun shell = runShell(RutaBD, script);
    QVERIFY2(shell.exitCode == 0 && shell.errors.isEmpty(), qPrintable(shell.errors));

    QVERIFY(openTestDatabase(folder));
    std::optional<HeldFile> other;
    // The file is held only after the program has reopened it, and held() must be true for the run
    // to go on.
    if (heldByAnotherProgram)
        QVERIFY(other.emplace(RutaBD).held());
    QWidget main;
    RegistrarVentanaPrincipal(&main);
    WindowRegistry::clear();
    registerProjectWindows();
    // The guard undoes the registrations when the test leaves, also when a QVERIFY returns early.
    const auto unregister = qScopeGuard([] {
        RegistrarVentanaPrincipal(nullptr);
        WindowRegistry::clear();
    });
    Accion = AccionModificar;
    for (const ListType& t : listTypes()) {
        // Each list window is deleted at the end of its loop step.
        std::unique_ptr<QWidget> list(
            WindowRegistry::open(t.tipo, WindowRegistry::Kind::ProjectList));
        QVERIFY(list);
        auto* search = list->findChild<QLineEdit*>("txtBusqueda");
        auto* view = list->findChild<QTableView*>("ListView1");
        QVERIFY(search && view);
        for (const Search& s : searches()) {
            // The box is cleared before each search, and the list is checked after the last typed
            // key.
            search->clear();
            QTest::keyClicks(search, s.text);
            QList<int> expected;
            for (const int row : s.rows)
                expected << t.offset + row;
            QVERIFY2(listed(view) == expected, qPrintable(QString::number(t.tipo) + ' ' + s.text));
        }
    }
    // Customer ids are 1 to 3 and 9 with no offset, so the plain row numbers are compared.
    frmClientes customers;
    customers.show();
    auto* search = customers.findChild<QLineEdit*>("txtBusqueda");
    auto* grid = customers.findChild<QTableView*>("MSHFlexGrid1");
    QVERIFY(search && grid);
    for (const Search& s : searches()) {
        search->clear();
        QTest::keyClicks(search, s.text);
        QVERIFY2(listed(grid) == s.rows, s.text);
    }
    search->clear();
    // The lower-case text must match the dni '999Z' written by the shell.
    QTest::keyClicks(search, "999z");
    QCOMPARE(listed(grid), QList<int>{9});
    // No scripted message may have been asked for during any of the searches.
    QVERIFY(messages->requests().isEmpty());
    // The searches folded what the shell wrote, but could not while another
    // program held the file.
    for (const SearchColumns::Table& t : SearchColumns::tables()) {
        // For each search table, this counts the copies whose kPending column is not null. The
        // count must be above zero exactly when the file is held.
        const Db::Rows pending =
            Db::query("SELECT count(*) FROM " + Db::ident(SearchColumns::copiesTable(t.table)) +
                      " WHERE " + SearchColumns::kPending + " IS NOT NULL");
        QVERIFY2((pending.row(0).value(0).toInt() > 0) == heldByAnotherProgram,
                 qPrintable(t.table));
    }
}

QTEST_MAIN(TestShellWrites)
#include "tst_shellwrites.moc"
