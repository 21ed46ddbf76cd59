// The next project number of a type: MAX + 1 of its first table, and the
// failures it reports instead of handing out a number.
#include "TestProgramFolder.h"

#include "common/ScriptedMessages.h"
#include "database/Db.h"
#include "database/Numbering.h"

#include <QtTest>

#include <memory>

// Each test function runs once per data row, and init() and cleanup() wrap every row, so no row
// sees tables or values left by another.
class TestNumbering : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void numbering_data();
    void numbering();
    void numberingFailuresAreReported_data();
    void numberingFailuresAreReported();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

// Opens vesk.mdb in a new folder before every row, so the CREATE TABLE statements in each row
// start from that file; a failed open stops the row with the Db error text.
void TestNumbering::init() {
    m_folder = std::make_unique<TestProgramFolder>(false);
    Db::Error error;
    QVERIFY2(Db::open(m_folder->file("vesk.mdb"), &error), qPrintable(error.description));
}

// Closes the connection first, then releases the folder that holds the file.
void TestNumbering::cleanup() {
    Db::close();
    m_folder.reset();
}

// The expected number is MAX of the stored numbers plus one, or 1 on an empty table. {3, 41} gives
// 42, so the free numbers below the maximum are never handed out. 32767 gives 32768 and 70000
// gives 70001, so the result is not held to 16 bits.
void TestNumbering::numbering_data() {
    QTest::addColumn<QList<qlonglong>>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty table") << QList<qlonglong>{} << 1;
    QTest::newRow("gaps are not filled") << QList<qlonglong>{3, 41} << 42;
    QTest::newRow("past 16 bits") << QList<qlonglong>{32767} << 32768;
    QTest::newRow("well past 16 bits") << QList<qlonglong>{5, 70000} << 70001;
}

// Both tables get the same numbers. The one-argument call reads a table whose number column is
// IdProyecto, and the two-argument call names ProId. Both must agree, and neither may request a
// message box.
void TestNumbering::numbering() {
    QFETCH(QList<qlonglong>, stored);
    QFETCH(int, expected);
    ScopedScriptedMessages msgs;
    QVERIFY(Db::exec("CREATE TABLE Individual (IdProyecto INTEGER, Nom TEXT)"));
    QVERIFY(Db::exec("CREATE TABLE CorreccionAnomalias (ProId INTEGER)"));
    for (const qlonglong n : stored) {
        QVERIFY(Db::exec("INSERT INTO Individual (IdProyecto) VALUES (?)", {n}));
        QVERIFY(Db::exec("INSERT INTO CorreccionAnomalias (ProId) VALUES (?)", {n}));
    }
    QCOMPARE(ObtenerNumProyecto("Individual"), expected);
    QCOMPARE(ObtenerNumProyecto("CorreccionAnomalias", "ProId"), expected);
    QVERIFY(msgs->requests().isEmpty());
}

// The rows cover a missing table and a missing column. They also cover a maximum of 2147483647,
// whose plus one leaves int's range, and a table name that carries a second statement after a
// semicolon.
void TestNumbering::numberingFailuresAreReported_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("missing table") << ""
                                   << "Comuna"
                                   << "IdProyecto";
    QTest::newRow("missing column") << "CREATE TABLE Comuna (Otra INTEGER)"
                                    << "Comuna"
                                    << "IdProyecto";
    QTest::newRow("32-bit overflow") << "CREATE TABLE Comuna (IdProyecto INTEGER); "
                                        "INSERT INTO Comuna VALUES (2147483647)"
                                     << "Comuna"
                                     << "IdProyecto";
    QTest::newRow("hostile name stays a name")
        << "CREATE TABLE Comuna (IdProyecto INTEGER); INSERT INTO Comuna VALUES (4)"
        << "Comuna; DROP TABLE Comuna"
        << "IdProyecto";
}

// Each failure must return 0 and request exactly one box, with that title, style 0 and that text
// opening. The last query shows that Comuna still exists, so the name containing DROP TABLE was
// looked up as a name and not run.
void TestNumbering::numberingFailuresAreReported() {
    QFETCH(QString, setup);
    QFETCH(QString, table);
    QFETCH(QString, column);
    for (const QString& statement : setup.split("; ", Qt::SkipEmptyParts))
        QVERIFY(Db::exec(statement));
    ScopedScriptedMessages msgs;
    QCOMPARE(ObtenerNumProyecto(table, column), 0);
    QCOMPARE(msgs->requests().size(), 1);
    const auto box = msgs->lastMessage();
    QCOMPARE(box.title, QString("Funciones - ObtenerNumProyecto"));
    QCOMPARE(box.style, 0);
    QVERIFY(box.text.startsWith("Se ha producido el siguiente error:\r\n"));
    // The missing-table row creates nothing, so there is no Comuna to query.
    if (!setup.isEmpty())
        QVERIFY(Db::query("SELECT * FROM Comuna").ok());
}

QTEST_MAIN(TestNumbering)
#include "tst_numbering.moc"
