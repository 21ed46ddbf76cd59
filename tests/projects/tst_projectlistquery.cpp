// The list's query: every type, both search fields and both orders, with the
// characters that must be matched literally and the accents and letter case
// that must not matter; types 12 and 14 share a table.
#include "ProjectFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"
#include "projects/ProjectListModel.h"
#include "projects/ProjectListQuery.h"
#include "projects/ProjectTypes.h"

#include <QtTest>

#include <memory>

using namespace ProjectListQuery;
using ProjectFixture::vehicleOffset;

Q_DECLARE_METATYPE(SearchField)
Q_DECLARE_METATYPE(SortOrder)

class TestProjectListQuery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void search_data();
    void search();
    void columnsMatchTheQuery_data();
    void columnsMatchTheQuery();
    void markerColumn_data();
    void markerColumn();
    void vehicleRowWithoutMarkIsInNeitherList();

private:
    static QList<int> ids(const Statement& statement);
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestProjectListQuery::initTestCase() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    QVERIFY(ProjectFixture::requireTables());
    for (const int tipo : ProjectTypes::servedTypes())
        QVERIFY(ProjectFixture::insertPeople(tipo));
}

void TestProjectListQuery::cleanupTestCase() {
    Db::close();
    m_folder.reset();
}

QList<int> TestProjectListQuery::ids(const Statement& statement) {
    const Db::Rows rows = Db::query(statement.sql, statement.params);
    if (!rows.ok())
        qWarning() << statement.sql << rows.error().description;
    QList<int> result;
    for (int i = 0; i < rows.count(); ++i)
        result << rows.value(i, QStringLiteral("Id")).toInt();
    return result;
}

void TestProjectListQuery::search_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<SearchField>("field");
    QTest::addColumn<SortOrder>("order");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected"); // rows of people(), 1-based

    const auto nom = SearchField::Nom;
    const auto adr = SearchField::Adreca;
    const auto asc = SortOrder::Ascendent;
    const auto desc = SortOrder::Descendent;
    for (const int tipo : ProjectTypes::servedTypes()) {
        const QByteArray t = QByteArray::number(tipo);
        const bool anomaly = tipo == TipoCorreccionAnomalias;
        // An empty text lists every project, also one without a holder or
        // with empty or missing address parts.
        QTest::newRow(t + " nom asc") << tipo << nom << asc << "" << QList<int>{1, 2, 3, 4};
        QTest::newRow(t + " nom desc") << tipo << nom << desc << "" << QList<int>{4, 3, 2, 1};
        QTest::newRow(t + " adreça asc") << tipo << adr << asc << "" << QList<int>{1, 2, 3, 4};
        QTest::newRow(t + " adreça desc") << tipo << adr << desc << "" << QList<int>{4, 3, 2, 1};
        // Letter case and accents do not matter, on either side.
        QTest::newRow(t + " accent") << tipo << nom << desc << "perez" << QList<int>{1};
        QTest::newRow(t + " case") << tipo << nom << desc << "anna_garcia" << QList<int>{3};
        QTest::newRow(t + " accent in text") << tipo << nom << desc << "PÉREZ" << QList<int>{1};
        QTest::newRow(t + " address accent") << tipo << adr << asc << "l'angel" << QList<int>{3};
        // Quotes, % and _ are searched for as they stand.
        QTest::newRow(t + " quote") << tipo << nom << desc << "o'b" << QList<int>{2};
        QTest::newRow(t + " percent") << tipo << adr << desc << "100%" << QList<int>{2};
        QTest::newRow(t + " lone percent") << tipo << nom << desc << "%" << QList<int>{};
        QTest::newRow(t + " underscore") << tipo << nom << desc << "_" << QList<int>{3};
        QTest::newRow(t + " no wildcard") << tipo << nom << desc << "J%n" << QList<int>{};
        // The address joins street, number (and floor...) without separator;
        // a missing part joins as nothing. Anomaly corrections search the
        // street only.
        QTest::newRow(t + " joined address")
            << tipo << adr << desc << "Major5" << (anomaly ? QList<int>{} : QList<int>{1});
        QTest::newRow(t + " street by name field")
            << tipo << nom << desc << "Major" << QList<int>{};
    }
}

void TestProjectListQuery::search() {
    QFETCH(int, tipo);
    QFETCH(SearchField, field);
    QFETCH(SortOrder, order);
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    const Statement statement = build(tipo, field, order, text);
    QVERIFY(statement.isValid());
    QVERIFY2(!statement.sql.contains(text) || text.isEmpty() || text == "_" || text == "%",
             "the search text must reach SQL as a parameter");
    QList<int> expectedIds;
    for (const int row : expected)
        expectedIds << vehicleOffset(tipo) + row;
    QCOMPARE(ids(statement), expectedIds);
}

void TestProjectListQuery::columnsMatchTheQuery_data() {
    QTest::addColumn<int>("tipo");
    for (const int tipo : ProjectTypes::servedTypes())
        QTest::newRow(QByteArray::number(tipo)) << tipo;
}

// The list shows field i under header i: the query and the column set must
// agree for every type.
void TestProjectListQuery::columnsMatchTheQuery() {
    QFETCH(int, tipo);
    ProjectListModel model;
    Db::Error error;
    QVERIFY2(
        model.reload(tipo, build(tipo, SearchField::Nom, SortOrder::Ascendent, QString()), &error),
        qPrintable(error.description));
    const Db::Rows rows =
        Db::query(build(tipo, SearchField::Nom, SortOrder::Ascendent, QString()).sql, {"%"});
    QCOMPARE(model.columnCount(), rows.columns().size());
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Id"));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("Joan Pérez"));
    // A Null shows as an empty cell.
    QCOMPARE(model.data(model.index(3, 1)).toString(), QString());
}

void TestProjectListQuery::markerColumn_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("mark");
    QTest::newRow("individual") << int(TipoIndividual) << "Nova *"
                                << "nova";
    QTest::newRow("comuna") << int(TipoComuna) << "Nova *"
                            << "nova";
    QTest::newRow("escomesa") << int(TipoEscomesa) << "Nova *"
                              << "nova";
    QTest::newRow("inspeccio") << int(TipoInspeccion) << ">5Bar *"
                               << "Receptora5";
}

// Only the exact stored mark shows "    X"; another letter case, an empty
// text or Null show nothing.
void TestProjectListQuery::markerColumn() {
    QFETCH(int, tipo);
    QFETCH(QString, header);
    QFETCH(QString, mark);
    // The rows go when the test ends; the other tests share the database.
    Db::Transaction scratch;
    const ProjectFixture::Person p = ProjectFixture::people().first();
    QVERIFY(ProjectFixture::insertProject(tipo, 11, p, mark));
    QVERIFY(ProjectFixture::insertProject(tipo, 12, p, mark.toUpper()));
    QVERIFY(ProjectFixture::insertProject(tipo, 13, p, QString()));
    ProjectListModel model;
    Db::Error error;
    QVERIFY(
        model.reload(tipo, build(tipo, SearchField::Nom, SortOrder::Descendent, "Joan"), &error));
    QCOMPARE(model.columnCount(), 9);
    QCOMPARE(model.headerData(8, Qt::Horizontal).toString(), header);
    QStringList marks;
    for (int row = 0; row < model.rowCount(); ++row)
        marks << model.numberText(row) + "=" + model.data(model.index(row, 8)).toString();
    QCOMPARE(marks, (QStringList{"13=", "12=", "11=    X", "1="}));
}

void TestProjectListQuery::vehicleRowWithoutMarkIsInNeitherList() {
    Db::Transaction scratch;
    QVERIFY(ProjectFixture::run("INSERT INTO VehiclesEsbarjo (ProId, CliNom, EsCertGLP) VALUES "
                                "(500, 'Sense marca', NULL)"));
    for (const int tipo : {int(TipoVehiclesEsbarjo), int(TipoRevisionGLPVehicles)})
        QVERIFY(!ids(build(tipo, SearchField::Nom, SortOrder::Ascendent, "Sense")).contains(500));
}

QTEST_MAIN(TestProjectListQuery)
#include "tst_projectlistquery.moc"
