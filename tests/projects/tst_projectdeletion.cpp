// Deleting a project removes its rows from every table of its type, and
// nothing else, in one transaction.
#include "ProjectFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"
#include "projects/ProjectDeletion.h"

#include <QtTest>

#include <memory>

namespace {

// Every table the deletion tests count, across all types.
const QStringList kAllTables = {"Individual",
                                "Individual2",
                                "Comuna",
                                "Comuna2",
                                "Escomesa",
                                "Escomesa2",
                                "Revision",
                                "Marcha",
                                "Marcha2",
                                "Inspeccion",
                                "Inspeccion2",
                                "InspeccionComuna",
                                "GLPPropio",
                                "GLPDepositos",
                                "GLPDepositos2",
                                "GLPDepositos3",
                                "VehiclesEsbarjo",
                                "VehiclesEsbarjoAparells",
                                "CorreccionAnomalias"};

// The key column of a table: ProId for the vehicle and anomaly-correction tables, IdProyecto for
// the rest.
QString keyOf(const QString& table) {
    return table.startsWith("Vehicles") || table == "CorreccionAnomalias" ? "ProId" : "IdProyecto";
}

// Row counts of every table, compared as a whole so that a deletion outside the type shows.
QMap<QString, int> rowCounts() {
    QMap<QString, int> counts;
    for (const QString& table : kAllTables)
        counts[table] = ProjectFixture::count(table);
    return counts;
}

} // namespace

class TestProjectDeletion : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deletesEveryTableOfTheType_data();
    void deletesEveryTableOfTheType();
    void failureDeletesNothing();

private:
    // Projects 5 and 6 of the type, with a row in each of its tables (two
    // appliance rows each for vehicles).
    static void storeTwoProjects(int tipo, const QStringList& tables);
    // Owns the temporary folder; cleanup closes the database before resetting it.
    std::unique_ptr<TestProgramFolder> m_folder;
};

// Each test gets a new folder and a database with every table the fixture requires.
void TestProjectDeletion::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    QVERIFY(ProjectFixture::requireTables());
}

void TestProjectDeletion::cleanup() {
    Db::close();
    m_folder.reset();
}

// insertProject writes each number's first row; the loop adds one keyed row to each further table
// of the type, and two rows to an appliance table, so deleting must remove every row of a number,
// not just one.
void TestProjectDeletion::storeTwoProjects(int tipo, const QStringList& tables) {
    for (const int number : {5, 6}) {
        QVERIFY(ProjectFixture::insertProject(tipo, number, ProjectFixture::people().first()));
        for (const QString& table : tables.mid(1)) {
            if (table == "VehiclesEsbarjo")
                continue;
            for (int position = 0; position < (table.endsWith("Aparells") ? 2 : 1); ++position)
                QVERIFY(ProjectFixture::run(
                    QString("INSERT INTO %1 (%2) VALUES (?)").arg(table, keyOf(table)), {number}));
        }
    }
}

// Type numbers with their tables; types 12 and 14 share the vehicle tables.
void TestProjectDeletion::deletesEveryTableOfTheType_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("tables"); // first the one the list shows
    QTest::newRow("1") << 1 << QStringList{"Individual", "Individual2"};
    QTest::newRow("2") << 2 << QStringList{"Comuna", "Comuna2"};
    QTest::newRow("3") << 3 << QStringList{"Escomesa", "Escomesa2"};
    QTest::newRow("6") << 6 << QStringList{"Revision"};
    QTest::newRow("7") << 7 << QStringList{"Marcha", "Marcha2"};
    QTest::newRow("8") << 8 << QStringList{"Inspeccion", "Inspeccion2"};
    QTest::newRow("9") << 9 << QStringList{"InspeccionComuna"};
    QTest::newRow("10") << 10 << QStringList{"GLPPropio"};
    QTest::newRow("11") << 11 << QStringList{"GLPDepositos", "GLPDepositos2", "GLPDepositos3"};
    QTest::newRow("12") << 12 << QStringList{"VehiclesEsbarjo", "VehiclesEsbarjoAparells"};
    QTest::newRow("13") << 13 << QStringList{"CorreccionAnomalias"};
    QTest::newRow("14") << 14 << QStringList{"VehiclesEsbarjo", "VehiclesEsbarjoAparells"};
}

void TestProjectDeletion::deletesEveryTableOfTheType() {
    QFETCH(int, tipo);
    QFETCH(QStringList, tables);
    // Every other table holds a project 5 as well (a vehicle before its
    // appliance row): it must survive.
    for (const QString& table : kAllTables)
        if (!tables.contains(table) && table != "CorreccionAnomalias")
            QVERIFY(ProjectFixture::run(
                QString("INSERT INTO %1 (%2) VALUES (5)").arg(table, keyOf(table))));
    storeTwoProjects(tipo, tables);
    // The expected counts are the current ones, less the rows of project 5 in the type's own
    // tables only.
    QMap<QString, int> expected = rowCounts();
    for (const QString& table : tables)
        expected[table] -= ProjectFixture::count(table, keyOf(table) + " = 5");

    Db::Error error;
    // On failure, the message shows the error's description.
    QVERIFY2(ProjectDeletion::remove(tipo, 5, &error), qPrintable(error.description));

    QCOMPARE(rowCounts(), expected);
    for (const QString& table : tables) {
        // Project 5 is gone from each table of the type, while project 6 keeps rows there.
        QCOMPARE(ProjectFixture::count(table, keyOf(table) + " = 5"), 0);
        QVERIFY(ProjectFixture::count(table, keyOf(table) + " = 6") > 0);
    }
}

// A table that cannot be emptied leaves the whole project in place.
void TestProjectDeletion::failureDeletesNothing() {
    storeTwoProjects(TipoGLPDepositos, {"GLPDepositos", "GLPDepositos2", "GLPDepositos3"});
    // With its third table gone, the deletion cannot complete.
    QVERIFY(ProjectFixture::run("DROP TABLE GLPDepositos3"));
    Db::Error error;
    // The call fails and reports an error.
    QVERIFY(!ProjectDeletion::remove(TipoGLPDepositos, 5, &error));
    QVERIFY(error.isSet());
    // Project 5's rows in the first two tables remain, so any row deleted before the failure was
    // restored.
    QCOMPARE(ProjectFixture::count("GLPDepositos", "IdProyecto = 5"), 1);
    QCOMPARE(ProjectFixture::count("GLPDepositos2", "IdProyecto = 5"), 1);
}

QTEST_MAIN(TestProjectDeletion)
#include "tst_projectdeletion.moc"
