/*
 * Drives the schema upkeep on files that hold only the delivered tables or are partly upgraded. It
 * covers moving customer names to ids and the second-sheet tables, the one-time import of seed
 * files, the simultaneity factors and their refill rule, guarded batches, and SchemaBatch's column
 * changes and table rebuilds. openDelivered opens a file without any upkeep, so a test can plant
 * old rows before calling ActualizarEsquema or single steps. openTestDatabase runs the whole
 * start, and restart() closes and reopens the file to show what a second start does. rowsOf turns
 * results into "a|b|c" lines, in which the expected lists are written.
 */
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "database/Connection.h"
#include "database/Db.h"
#include "database/Schema.h"
#include "database/SchemaBatch.h"
#include "database/TableRebuild.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Null is printed as this marker so that it differs from empty text; "12|<null>" and "13|" are
// told apart.
const QString kNull = QStringLiteral("<null>");

// Values of some columns of a table, one "a|b|c" text per row, in key order.
QStringList rowsOf(const QString& sql) {
    // Values are joined in the order of the SELECT's columns, and rows in the order the query
    // gives.
    const Db::Rows rows = Db::query(sql);
    QStringList out;
    for (int r = 0; r < rows.count(); ++r) {
        QStringList values;
        for (int c = 0; c < rows.row(r).count(); ++c) {
            const QVariant v = rows.row(r).value(c);
            values << (v.isNull() ? kNull : v.toString());
        }
        out << values.join('|');
    }
    return out;
}

// Returns column names in declared order; a missing table gives an empty list.
QStringList columnsOf(const QString& table) {
    const Db::Rows info = Db::query("SELECT name FROM pragma_table_info(?)", {table});
    QStringList names;
    for (int i = 0; i < info.count(); ++i)
        names << info.value(i, "name").toString();
    return names;
}

// Opens a new file with only the delivered tables, as the program finds a
// file that no schema step has touched yet.
bool openDelivered(const TestProgramFolder& folder) {
    // AbrirBaseDatos takes the settings path from the global FitxerINI. Only success is returned,
    // and the error text is dropped.
    FitxerINI = folder.file("vesk.ini");
    Db::Error error;
    return AbrirBaseDatos(&error);
}

// Closes first so that openTestDatabase runs the start-up again on the same file, as a second
// start would.
bool restart(const TestProgramFolder& folder) {
    Db::close();
    return openTestDatabase(folder);
}

// The simultaneity factors, as the design-power calculations expect them.
const char* const kFactors =
    "1|1|1 2|0.5|0.7 3|0.4|0.6 4|0.4|0.55 5|0.4|0.5 6|0.3|0.5 7|0.3|0.5 8|0.3|0.45 "
    "9|0.25|0.45 10|0.25|0.45 11|0.25|0.45 12|0.25|0.45 13|0.23|0.44 14|0.22|0.42 "
    "15|0.2|0.4 16|0.2|0.4 17|0.2|0.4 18|0.2|0.4 19|0.2|0.4 20|0.2|0.4 21|0.2|0.4 "
    "22|0.2|0.4 23|0.2|0.4 24|0.2|0.4 25|0.2|0.4 26|0.15|0.4 27|0.15|0.4 28|0.15|0.4 "
    "29|0.15|0.4 30|0.15|0.4 40|0.15|0.4 50|0.15|0.35";

// Rows come in rowid order, so a refill is checked for its order as well as its values; each
// "n|a|b" line lines up with one space-separated entry of kFactors.
QStringList factors() {
    return rowsOf("SELECT NumViviendas, FactorSimNoCalefaccion, FactorSimSiCalefaccion "
                  "FROM Simultaneidad ORDER BY rowid");
}

} // namespace

class TestSchemaUpkeep : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Db::close(); }
    void legacyRowsAreMovedAndFilled();
    void reviewsAndVehiclesStoredBeforeTheirColumns();
    void seedFiles_data();
    void seedFiles();
    void seedFilesAreReadOnce();
    void simultaneityFactors();
    void missingMarkerRewritesFactors_data();
    void missingMarkerRewritesFactors();
    void failedRefillLeavesFactorsAsTheyWere();
    void batchWithItsGuardIsSkipped();
    void halfDoneBatchIsCompleted();
    void columnChangesOfOneTable();
    void rebuildKeepsTheCounter_data();
    void rebuildKeepsTheCounter();
    void rebuildsKeepOtherProgramsObjects_data();
    void rebuildsKeepOtherProgramsObjects();
    void malformedSettingsFile_data();
    void malformedSettingsFile();
};

// Certificates name their holder as text. After the upkeep, holder 10 takes customer 1, not
// customer 3, who has the same name. Holder 15, written in lower case, takes only customer 2.
// Project 13's empty holder takes customer 5, whose name is empty. The Null holder of 12 takes
// neither customer 4 nor anyone else.
void TestSchemaUpkeep::legacyRowsAreMovedAndFilled() {
    TestProgramFolder folder;
    QVERIFY(openDelivered(folder));
    for (const auto& [id, name] : QList<QPair<int, QVariant>>{{1, "Anna Puig"},
                                                              {2, "anna puig"},
                                                              {3, "Anna Puig"},
                                                              {4, QVariant()},
                                                              {5, ""},
                                                              {6, "Angel"}})
        QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular, dni) VALUES (?, ?, 'X')",
                         {id, name}));
    const QList<QPair<int, QVariant>> holders = {
        {10, "Anna Puig"}, {11, "Anna  Puig"}, {12, QVariant()},  {13, ""},
        {14, "Àngel"},     {15, "anna puig"},  {16, "Anna Puig "}};
    for (const auto& [id, holder] : holders)
        QVERIFY(Db::exec("INSERT INTO Individual (IdProyecto, Cliente, NifTitular, "
                         "ResistenciaMecanica, Campo4, Campo5) VALUES (?, ?, ?, 2.5, 'c4', 'c5')",
                         {id, holder, QString("N%1").arg(id)}));
    QVERIFY(
        Db::exec("INSERT INTO Comuna (IdProyecto, Cliente, Campo2) VALUES (20, 'anna puig', 7)"));

    // The return value is not checked here; the results are read from the rows that follow.
    ActualizarEsquema();

    // Exact match only: case, accents, inner and trailing blanks all count,
    // Null matches nothing, the first of two equal names wins.
    QCOMPARE(
        rowsOf("SELECT IdProyecto, IdCliente FROM Individual ORDER BY IdProyecto"),
        QStringList({"10|1", "11|<null>", "12|<null>", "13|5", "14|<null>", "15|2", "16|<null>"}));
    // The Comuna project matched customer 2 in the same way, and its Campo2 value survived.
    QCOMPARE(rowsOf("SELECT IdProyecto, IdCliente, Campo2 FROM Comuna"), QStringList{"20|2|7"});
    // Every project got its second sheet, its holder as representative.
    QCOMPARE(rowsOf("SELECT IdProyecto, NombreRepre, DniRepre, Reglamentario, Digitos, "
                    "NumContador, LetraControl, Bloque FROM Individual2 ORDER BY IdProyecto")
                 .mid(0, 3),
             QStringList({"10|Anna Puig|N10|||||<null>", "11|Anna  Puig|N11|||||<null>",
                          "12|<null>|N12|||||<null>"}));
    // There is one second-sheet row per certificate, including those whose holder matched no
    // customer; only the first three are checked field by field.
    QCOMPARE(Db::query("SELECT * FROM Individual2").count(), holders.size());
    QCOMPARE(rowsOf("SELECT IdProyecto, NombreRepre FROM Comuna2"), QStringList{"20|anna puig"});
    // Escomesa had no rows, so its second sheet gets none.
    QCOMPARE(Db::query("SELECT * FROM Escomesa2").count(), 0);
    // The rebuilt and trimmed certificate table kept its rows.
    QCOMPARE(rowsOf("SELECT ResistenciaMecanica, Campo4 FROM Individual WHERE IdProyecto = 10"),
             QStringList{"2.5|c4"});
    // Campo5 is dropped, while ResistenciaMecanica and Campo4 keep their values.
    QVERIFY(!ExisteCampo("Individual", "Campo5"));
    // Customers: empty text instead of Null in the contact columns.
    QCOMPARE(rowsOf("SELECT IdCliente, Web, Email, Provincia, Movil, Municipi, Pais, Comarca "
                    "FROM Clientes ORDER BY IdCliente")
                 .first(),
             QString("1|||||||"));
    // This check covers every customer, not only the first, so no contact column is left Null.
    QCOMPARE(Db::query("SELECT * FROM Clientes WHERE Web IS NULL OR Email IS NULL OR Provincia "
                       "IS NULL OR Movil IS NULL OR Municipi IS NULL OR Pais IS NULL OR "
                       "Comarca IS NULL")
                 .count(),
             0);
}

// Calls the steps one at a time so that rows can be planted before a step adds their columns.
// Revision rows stored before CrearTablasHoja2 end with Tipo 1, while a row inserted afterwards
// without Tipo gets 0. VehiclesEsbarjo rows stored before the remaining steps get ProId 1 and 2,
// and TipGas and EsCertGLP 0. Neither the single step nor the full upkeep that follows may request
// a message box.
void TestSchemaUpkeep::reviewsAndVehiclesStoredBeforeTheirColumns() {
    TestProgramFolder folder;
    QVERIFY(openDelivered(folder));
    MigrarTablasBase();
    QVERIFY(Db::exec("INSERT INTO Revision (IdProyecto, Cliente) VALUES (1, 'A'), (2, 'B')"));
    CrearTablasMarcha();
    CrearTablasPoblacionesVias();
    AgregarCamposIdViaIdPob();
    CrearTablasHoja2();
    QVERIFY(Db::exec("INSERT INTO Revision (IdProyecto) VALUES (3)"));
    QCOMPARE(rowsOf("SELECT IdProyecto, Tipo FROM Revision ORDER BY IdProyecto"),
             QStringList({"1|1", "2|1", "3|0"}));

    AgregarCamposEmplazamiento();
    CrearTablasInspeccion();
    CrearTablasGLP();
    CrearTablasGLPDepositos23();
    AgregarIdCliente();
    {
        ScopedScriptedMessages messages;
        CrearTablasVehiclesCorreccion();
        QCOMPARE(messages->requests().size(), 0);
    }
    QVERIFY(Db::exec("INSERT INTO VehiclesEsbarjo (CliNom) VALUES ('A'), ('B')"));
    ScopedScriptedMessages messages;
    // The upkeep runs over steps already applied, and it must still fill the vehicle rows without
    // a message.
    ActualizarEsquema();
    QCOMPARE(messages->requests().size(), 0);
    QCOMPARE(rowsOf("SELECT ProId, CliNom, TipGas, EsCertGLP FROM VehiclesEsbarjo"),
             QStringList({"1|A|0|0", "2|B|0|0"}));
}

// Each seed line is cut at every ';' into Poblacion, Provincia, IdPoblacion, Nombre and
// IdCodigoPostal. Missing fields stay Null, and fields past the fifth are dropped. An empty field
// gives empty text, so "A;;" becomes "A|||<null>|<null>". Quotes are removed but do not protect a
// ';', and blanks are kept. A repeated first field keeps its first line, and lines that are empty
// or hold only quotes add no row.
void TestSchemaUpkeep::seedFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("rows");
    const QString n = kNull;
    QTest::newRow("quoted fields, the rest Null")
        << QByteArray("\"A\";\"B\";\"C\"\r\n") << QStringList{"A|B|C|" + n + '|' + n};
    QTest::newRow("blanks are kept")
        << QByteArray(" A ; Barcelona;08;x;08001") << QStringList{" A | Barcelona|08|x|08001"};
    QTest::newRow("a quoted ';' still cuts")
        << QByteArray("\"A;B\";C;D;E;F;G\r\n") << QStringList{"A|B|C|D|E"};
    QTest::newRow("first of two equal keys wins")
        << QByteArray("K;1\r\nK;2\r\nL;3\r\n")
        << QStringList{"K|1|" + n + '|' + n + '|' + n, "L|3|" + n + '|' + n + '|' + n};
    QTest::newRow("empty lines and lines of quotes give no row")
        << QByteArray("\r\nA;;\r\n\"\"\r\n\r\n") << QStringList{"A|||" + n + '|' + n};
    QTest::newRow("last line without its line end, lone LF")
        << QByteArray("A\nB")
        << QStringList{"A|" + n + '|' + n + '|' + n + '|' + n,
                       "B|" + n + '|' + n + '|' + n + '|' + n};
    QTest::newRow("Windows-1252 letters")
        << QByteArray("L'HOSPITALET;Barcelona;1;l\x92Hospitalet \xe0\xe8\xe7\xb7l \x80;08901")
        << QStringList{"L'HOSPITALET|Barcelona|1|l’Hospitalet àèç·l €|08901"};
    // The literal is split after \x00 so that the following C is not read as another hex digit;
    // the explicit length 14 keeps the bytes after the NUL.
    QTest::newRow("undefined and NUL bytes do not stop the import")
        << QByteArray("A\x81;B\x00"
                      "C;;;\r\nD;E",
                      14)
        << QStringList{QString("A\u0081|B") + QChar(0) + "C|||", "D|E|" + n + '|' + n + '|' + n};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void TestSchemaUpkeep::seedFiles() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, rows);
    // This test's own Poblacions.txt replaces the seed content, and no street-type file is
    // written.
    TestProgramFolder folder(false);
    folder.write("data/Poblacions.txt", content);
    QVERIFY(openTestDatabase(folder));
    QCOMPARE(rowsOf("SELECT Poblacion, Provincia, IdPoblacion, Nombre, IdCodigoPostal "
                    "FROM Poblaciones ORDER BY rowid"),
             rows);
    // No street-type file: its table stays empty and the start goes on.
    QCOMPARE(Db::query("SELECT * FROM Vias").count(), 0);
    // A column from a later step exists, so the start went on past the seeding.
    QVERIFY(ExisteCampo("Clientes", "Comarca"));
}

// The first start filled the towns from the seed file, including postal code 08001. A line
// appended afterwards does not appear after a restart, and the count stays the same.
void TestSchemaUpkeep::seedFilesAreReadOnce() {
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    const int towns = Db::query("SELECT * FROM Poblaciones").count();
    QCOMPARE(rowsOf("SELECT Nombre FROM Poblaciones WHERE IdCodigoPostal = '08001'").size() > 0,
             true);
    QFile file(folder.file("data/Poblacions.txt"));
    QVERIFY(file.open(QIODevice::Append));
    file.write("NOVA-00000;X;0;Nova;00000\r\n");
    file.close();
    QVERIFY(restart(folder));
    QCOMPARE(Db::query("SELECT * FROM Poblaciones").count(), towns);
}

// The rows must match kFactors exactly and in order.
void TestSchemaUpkeep::simultaneityFactors() {
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    QCOMPARE(factors(), QString(kFactors).split(' '));
    // Doubles, not texts: the calculations compare and multiply them.
    QCOMPARE(rowsOf("SELECT typeof(FactorSimNoCalefaccion) FROM Simultaneidad WHERE "
                    "NumViviendas = 13"),
             QStringList{"real"});
}

// The rows differ only in how the row for 2 dwellings fares. If its factors change, if it is
// deleted, or if the table is emptied, the next start rewrites every factor. While it stays as
// written, a foreign row 99 and a changed factor for 50 are kept.
void TestSchemaUpkeep::missingMarkerRewritesFactors_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("rewritten");
    QTest::newRow("marker with other factors")
        << "UPDATE Simultaneidad SET FactorSimSiCalefaccion = 0.6 WHERE NumViviendas = 2" << true;
    QTest::newRow("marker gone, foreign rows")
        << "DELETE FROM Simultaneidad WHERE NumViviendas = 2; "
           "INSERT INTO Simultaneidad VALUES (99, 9, 9)"
        << true;
    QTest::newRow("empty table") << "DELETE FROM Simultaneidad" << true;
    QTest::newRow("marker present, other rows changed")
        << "INSERT INTO Simultaneidad VALUES (99, 9, 9); "
           "UPDATE Simultaneidad SET FactorSimNoCalefaccion = 0 WHERE NumViviendas = 50"
        << false;
}

void TestSchemaUpkeep::missingMarkerRewritesFactors() {
    QFETCH(QString, change);
    QFETCH(bool, rewritten);
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    // Each row's change may hold several statements, joined by "; ", and they run one at a time.
    for (const QString& sql : change.split("; "))
        QVERIFY(Db::exec(sql));
    // The factors are taken before the restart, so the case without a rewrite compares against the
    // changed rows.
    const QStringList changed = factors();
    QVERIFY(restart(folder));
    QCOMPARE(factors(), rewritten ? QString(kFactors).split(' ') : changed);
}

// Deleting the row for 2 calls for a refill at the next start. The trigger aborts the refill at
// the insert for 20, and afterwards the factors equal those from before, so nothing the refill had
// already done remains. Once the trigger is dropped, the refill completes.
void TestSchemaUpkeep::failedRefillLeavesFactorsAsTheyWere() {
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    QVERIFY(Db::exec("DELETE FROM Simultaneidad WHERE NumViviendas = 2"));
    QVERIFY(Db::exec("CREATE TRIGGER full_disk BEFORE INSERT ON Simultaneidad "
                     "WHEN NEW.NumViviendas = 20 BEGIN SELECT RAISE(ABORT, 'disc ple'); END"));
    const QStringList before = factors();
    QVERIFY(restart(folder));
    QCOMPARE(factors(), before);
    QVERIFY(Db::exec("DROP TRIGGER full_disk"));
    QVERIFY(restart(folder));
    QCOMPARE(factors(), QString(kFactors).split(' '));
}

// Adding NombreEmpresa first makes the Croquis batch skip: EmailEmpresa is not added, IdCliente
// still is, and the table ends with 8 columns.
void TestSchemaUpkeep::batchWithItsGuardIsSkipped() {
    TestProgramFolder folder;
    QVERIFY(openDelivered(folder));
    // A guard column present: its batch does nothing, whatever else it lacks.
    QVERIFY(Db::exec("ALTER TABLE Croquis ADD COLUMN NombreEmpresa TEXT"));
    ActualizarEsquema();
    QVERIFY(!ExisteCampo("Croquis", "EmailEmpresa"));
    QVERIFY(ExisteCampo("Croquis", "IdCliente"));
    QCOMPARE(columnsOf("Croquis").size(), 8);
}

void TestSchemaUpkeep::halfDoneBatchIsCompleted() {
    TestProgramFolder folder;
    QVERIFY(openDelivered(folder));
    // What a batch stopped half-way leaves behind: some of its columns and
    // rows, but not its guard. The next start adds what is missing, skips
    // what is there (silently) and keeps the rows.
    QVERIFY(Db::exec("ALTER TABLE Clientes ADD COLUMN Email TEXT"));
    QVERIFY(
        Db::exec("INSERT INTO Clientes (IdCliente, titular, Email) VALUES (1, 'A', 'a@b.cat')"));
    QVERIFY(Db::exec("CREATE TABLE Marcha (Fecha TEXT, Cliente TEXT, GNC INTEGER)"));
    QVERIFY(Db::exec("INSERT INTO Marcha VALUES ('01/02/2019', 'B', -1)"));
    ScopedScriptedMessages messages;
    ActualizarEsquema();
    QCOMPARE(messages->requests().size(), 0);
    // The Email value stored before the batch is kept. Web, added by the batch, is empty text
    // rather than Null.
    QCOMPARE(rowsOf("SELECT IdCliente, Email, Web FROM Clientes"), QStringList{"1|a@b.cat|"});
    const QStringList marcha = columnsOf("Marcha");
    // The planted columns keep their places, and IdProyecto follows them as the fourth column.
    QCOMPARE(marcha.mid(0, 4), QStringList({"Fecha", "Cliente", "GNC", "IdProyecto"}));
    QCOMPARE(marcha.size(), 35 + 6 + 1);
    QCOMPARE(rowsOf("SELECT Fecha, Cliente, GNC FROM Marcha"), QStringList{"01/02/2019|B|-1"});
    // SQLite's ALTER TABLE cannot add a primary key column, so pk 1 here means the table was
    // rebuilt with its row kept.
    QVERIFY(rowsOf("SELECT pk FROM pragma_table_info('Marcha') WHERE name = 'IdProyecto'") ==
            QStringList{"1"});
}

// A table of the program's own layout with an index on c, and rows at rowids 5 and 9 so that a
// rebuild can be seen to keep rowids.
void TestSchemaUpkeep::columnChangesOfOneTable() {
    TestProgramFolder folder;
    QVERIFY(openDelivered(folder));
    QVERIFY(Db::exec(createTableSql("T", {SqlColumn::fromTypeWords("a", "TEXT"),
                                          SqlColumn::fromTypeWords("b", "TEXT"),
                                          SqlColumn::fromTypeWords("c", "TEXT")})));
    QVERIFY(Db::exec("CREATE INDEX IX_T_c ON T (c)"));
    QVERIFY(Db::exec("INSERT INTO T (rowid, a, b, c) VALUES (5, '1.5', 'b5', 'c5'), "
                     "(9, 'x', 'b9', NULL)"));
    // The same three changes serve both batches: drop b, add the guard column, and change a to
    // DOUBLE.
    auto changes = [](SchemaBatch& batch, const QString& guard) -> SchemaBatch& {
        return batch.drop("T", "b").add("T", guard, "TEXT(10)").alter("T", "a", "DOUBLE");
    };

    // All at once: the rows keep their rowids and values, the index stays.
    SchemaBatch together("T", "d");
    Db::Error error;
    QVERIFY(changes(together, "d").run(&error));
    QVERIFY(!error.isSet());
    QCOMPARE(columnsOf("T"), QStringList({"a", "c", "d"}));
    // Under the REAL type, the text '1.5' becomes the number 1.5, while 'x' cannot be converted
    // and stays text.
    QCOMPARE(rowsOf("SELECT rowid, a, typeof(a), c, d FROM T ORDER BY rowid"),
             QStringList({"5|1.5|real|c5|<null>", "9|x|text|<null>|<null>"}));
    QCOMPARE(rowsOf("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'T'"),
             QStringList{"IX_T_c"});

    // A change that fails (its column is gone) is skipped alone; the others
    // still apply.
    SchemaBatch again("T", "e");
    // The drop of b now fails because b is gone, so run() still returns true but sets the error,
    // and e is added while a keeps its values.
    QVERIFY(changes(again, "e").run(&error));
    QVERIFY(error.isSet());
    QCOMPARE(columnsOf("T"), QStringList({"a", "c", "d", "e"}));
    QCOMPARE(rowsOf("SELECT rowid, a FROM T ORDER BY rowid"), QStringList({"5|1.5", "9|x"}));
}

void TestSchemaUpkeep::rebuildKeepsTheCounter_data() {
    QTest::addColumn<QString>("deletion");
    QTest::newRow("the last row deleted") << "DELETE FROM V WHERE id = 3";
    QTest::newRow("every row deleted") << "DELETE FROM V";
}

// The inserts give ids 1 to 3. After deleting 3, or every row, a plain rowid table would hand out
// 3 or 1 again; getting 4 shows that the AUTOINCREMENT counter survived the rebuild.
void TestSchemaUpkeep::rebuildKeepsTheCounter() {
    QFETCH(QString, deletion);
    TestProgramFolder folder;
    QVERIFY(openDelivered(folder));
    QVERIFY(Db::exec(createTableSql("V", {SqlColumn::fromTypeWords("id", "AUTOINCREMENT"),
                                          SqlColumn::fromTypeWords("n", "TEXT")})));
    QVERIFY(Db::exec("INSERT INTO V (n) VALUES ('a'), ('b'), ('c')"));
    QVERIFY(Db::exec(deletion));
    SchemaBatch batch("V", "m");
    batch.alter("V", "n", "LONG").add("V", "m", "TEXT(10)");
    QVERIFY(batch.run());
    QCOMPARE(columnsOf("V"), QStringList({"id", "n", "m"}));
    // A number once given is never given again.
    QVERIFY(Db::exec("INSERT INTO V (n) VALUES (4)"));
    QCOMPARE(rowsOf("SELECT max(id) FROM V"), QStringList{"4"});
}

void TestSchemaUpkeep::rebuildsKeepOtherProgramsObjects_data() {
    QTest::addColumn<QString>("create");
    QTest::addColumn<bool>("withRows");
    QTest::addColumn<QString>("change");
    const QString own = createTableSql(
        "T", {SqlColumn::fromTypeWords("a", "TEXT"), SqlColumn::fromTypeWords("b", "TEXT")});
    // All of a table's changes at once, over a table of the program's own
    // layout; one by one, over a table written another way.
    QTest::newRow("a type changed") << own << true << "alter";
    QTest::newRow("a key made") << own << true << "key";
    // The counted case adds an AUTOINCREMENT id column to a table that already has rows.
    QTest::newRow("a counted key added") << own << true << "counted";
    QTest::newRow("a type changed, one by one")
        << "CREATE TABLE T (a TEXT, b TEXT)" << true << "alter";
    QTest::newRow("a key made, one by one") << "CREATE TABLE T (a TEXT, b TEXT)" << true << "key";
    QTest::newRow("a table without rows") << own << false << "alter";
}

// Another program's trigger on the table, a trigger of another table and a
// view that read it, and its index: a batch that rebuilds the table keeps them
// as they were, and they work on the rebuilt table.
void TestSchemaUpkeep::rebuildsKeepOtherProgramsObjects() {
    QFETCH(QString, create);
    QFETCH(bool, withRows);
    QFETCH(QString, change);
    TestProgramFolder folder;
    QVERIFY(openDelivered(folder));
    QVERIFY(Db::exec(create));
    if (withRows)
        QVERIFY(Db::exec("INSERT INTO T (rowid, a, b) VALUES (5, '1', 'x'), (9, '2', 'y')"));
    for (const char* sql :
         {"CREATE TABLE Registre (Que TEXT)", "CREATE TABLE U (x TEXT)",
          "CREATE TRIGGER T_alta AFTER INSERT ON T BEGIN INSERT INTO Registre VALUES ('T ' || "
          "NEW.a); END",
          "CREATE TRIGGER U_alta AFTER INSERT ON U BEGIN INSERT INTO Registre SELECT 'U ' || "
          "count(*) FROM T; END",
          "CREATE VIEW VistaT AS SELECT a, b FROM T", "CREATE INDEX IX_T_b ON T (b)"})
        QVERIFY2(Db::exec(sql), sql);
    const QString others = "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name IN "
                           "('T_alta', 'U_alta', 'VistaT', 'IX_T_b') ORDER BY name";
    // The four objects' sqlite_master rows, SQL text included, are taken before the batch and must
    // be identical after it.
    const QStringList objects = rowsOf(others);
    QCOMPARE(objects.size(), 4);
    const QStringList rows = rowsOf("SELECT a, b FROM T ORDER BY rowid");

    SchemaBatch batch("T", "g");
    if (change == "alter")
        batch.alter("T", "a", "LONG");
    else if (change == "key")
        batch.primaryKey("T", "a");
    else
        batch.add("T", "id", "AUTOINCREMENT");
    // Every batch also adds its guard g, so finding g afterwards shows that the batch ran.
    batch.add("T", "g", "TEXT(10)");
    Db::Error error;
    QVERIFY(batch.run(&error));
    QVERIFY2(!error.isSet(), qPrintable(error.description));

    QVERIFY(columnsOf("T").contains("g"));
    if (change == "key")
        QCOMPARE(rowsOf("SELECT pk FROM pragma_table_info('T') WHERE name = 'a'"),
                 QStringList{"1"});
    QCOMPARE(rowsOf("SELECT a, b FROM T ORDER BY rowid"), rows);
    QCOMPARE(rowsOf(others), objects);
    QVERIFY(Db::exec("INSERT INTO T (a, b) VALUES ('3', 'z')"));
    QVERIFY(Db::exec("INSERT INTO U (x) VALUES ('u')"));
    // U_alta logs T's row count: the two planted rows plus the new one give 3, and with no planted
    // rows it gives 1.
    const QString count = withRows ? "3" : "1";
    QCOMPARE(rowsOf("SELECT Que FROM Registre ORDER BY rowid"), (QStringList{"T 3", "U " + count}));
    QCOMPARE(rowsOf("SELECT count(*) FROM VistaT"), QStringList{count});
}

void TestSchemaUpkeep::malformedSettingsFile_data() {
    QTest::addColumn<bool>("asFolder");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("opens");
    // The explicit length 10 keeps the bytes after the leading NUL.
    QTest::newRow("binary garbage") << false << QByteArray("\x00\xff[[\x01=\r\n=\n[", 10) << true;
    QTest::newRow("another database named")
        << false << QByteArray("[BASE DE DATOS]\r\nRuta=\\..\\altre.mdb\r\n") << true;
    QTest::newRow("section without end")
        << false << QByteArray("[BASE DE DATOS\r\nRuta\r\n") << true;
    // The first three contents still open the database, but a folder in place of the settings file
    // makes the open fail with an error.
    QTest::newRow("a folder in its place") << true << QByteArray() << false;
}

void TestSchemaUpkeep::malformedSettingsFile() {
    QFETCH(bool, asFolder);
    QFETCH(QByteArray, content);
    QFETCH(bool, opens);
    TestProgramFolder folder;
    if (asFolder)
        QVERIFY(QDir().mkpath(folder.file("vesk.ini")));
    else
        folder.write("vesk.ini", content);
    FitxerINI = folder.file("vesk.ini");
    Db::Error error;
    QCOMPARE(AbrirBaseDatos(&error), opens);
    QCOMPARE(error.isSet(), !opens);
    if (opens) {
        // Even when the settings name altre.mdb, the path in use resolves to this folder's own
        // vesk.mdb, and that file is SQLite.
        QCOMPARE(QFileInfo(RutaBD).canonicalFilePath(),
                 QFileInfo(folder.file("vesk.mdb")).canonicalFilePath());
        QVERIFY(EsFicheroSQLite(folder.file("vesk.mdb")));
    }
}

QTEST_MAIN(TestSchemaUpkeep)
#include "tst_schema_upkeep.moc"
