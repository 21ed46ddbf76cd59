// The list's query: every type, both search fields and both orders, with the
// characters that must be matched literally and the accents and letter case
// that must not matter; types 12 and 14 share a table.
#include "ProjectFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"
#include "projects/ProjectListModel.h"
#include "projects/ProjectListQuery.h"
#include "projects/ProjectTypes.h"

#include <QSqlQuery>
#include <QtTest>

#include <algorithm>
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
    void vehicleRowWithoutMarkIsAnInstallation();
    void searchFollowsChangesOfTheRows();
    void searchAtHundredThousandProjects();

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
    PagedQuery rows;
    QList<int> result;
    if (rows.start(Db::cn(), statement))
        rows.read(1000, [&result](const QSqlQuery& row) { result << row.value(0).toInt(); });
    if (rows.error().isSet())
        qWarning() << statement.where << rows.error().description;
    return result;
}

namespace {

struct SearchCase {
    QByteArray name;
    SearchField field;
    SortOrder order;
    QString text;
    QList<int> expected; // rows of people(), 1-based, in the listed order
};

QList<SearchCase> searchCases(int tipo) {
    const auto nom = SearchField::Nom;
    const auto adr = SearchField::Adreca;
    const auto asc = SortOrder::Ascendent;
    const auto desc = SortOrder::Descendent;
    const bool anomaly = tipo == TipoCorreccionAnomalias;
    return {
        // An empty text lists every project, also one without a holder or
        // with empty or missing address parts.
        {"nom asc", nom, asc, "", {1, 2, 3, 4}},
        {"nom desc", nom, desc, "", {4, 3, 2, 1}},
        {"adreça asc", adr, asc, "", {1, 2, 3, 4}},
        {"adreça desc", adr, desc, "", {4, 3, 2, 1}},
        // Letter case and accents do not matter, on either side.
        {"accent", nom, desc, "perez", {1}},
        {"case", nom, desc, "anna_garcia", {3}},
        {"accent in text", nom, desc, "PÉREZ", {1}},
        {"address accent", adr, asc, "l'angel", {3}},
        // Quotes, % and _ are searched for as they stand.
        {"quote", nom, desc, "o'b", {2}},
        {"percent", adr, desc, "100%", {2}},
        {"lone percent", nom, desc, "%", {}},
        {"underscore", nom, desc, "_", {3}},
        {"no wildcard", nom, desc, "J%n", {}},
        // The address joins street, number (and floor...); blanks and
        // punctuation count for nothing on either side, and a missing part
        // joins as nothing. Anomaly corrections search the street only.
        {"joined address", adr, desc, "Major5", anomaly ? QList<int>{} : QList<int>{1}},
        {"address with a blank", adr, desc, "Major 5", anomaly ? QList<int>{} : QList<int>{1}},
        {"address with a comma", adr, desc, "major, 5", anomaly ? QList<int>{} : QList<int>{1}},
        {"whole address", adr, desc, "Carrer Major, 5 2", anomaly ? QList<int>{} : QList<int>{1}},
        {"street without its blank", adr, desc, "carrermajor", {1}},
        {"apostrophe as a blank", adr, desc, "Plaça de l Angel", {3}},
        {"apostrophe left out", adr, desc, "delangel 7", anomaly ? QList<int>{} : QList<int>{3}},
        {"percent among blanks", adr, desc, "100 % nova", {2}},
        {"underscore is no wildcard in the address", adr, desc, "Major_5", {}},
        {"punctuation alone", adr, asc, " .,", {1, 2, 3, 4}},
        {"name keeps its blanks", nom, desc, "joanperez", {}},
        {"street by name field", nom, desc, "Major", {}},
    };
}

} // namespace

void TestProjectListQuery::search_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<SearchField>("field");
    QTest::addColumn<SortOrder>("order");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected"); // rows of people(), 1-based

    for (const int tipo : ProjectTypes::servedTypes())
        for (const SearchCase& c : searchCases(tipo))
            QTest::newRow(QByteArray::number(tipo) + ' ' + c.name)
                << tipo << c.field << c.order << c.text << c.expected;
}

void TestProjectListQuery::search() {
    QFETCH(int, tipo);
    QFETCH(SearchField, field);
    QFETCH(SortOrder, order);
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    const Statement statement = build(tipo, field, order, text);
    QVERIFY(statement.isValid());
    QVERIFY2(!PagedQuery::pageSql(statement, 1, true).contains(text) || text.isEmpty() ||
                 text == "_" || text == "%",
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
    const Statement statement = build(tipo, SearchField::Nom, SortOrder::Ascendent, QString());
    const Db::Rows rows = Db::query(PagedQuery::pageSql(statement, 10, false), statement.params);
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

// A vehicle row with no mark (Null) is an installation.
void TestProjectListQuery::vehicleRowWithoutMarkIsAnInstallation() {
    Db::Transaction scratch;
    QVERIFY(ProjectFixture::run("INSERT INTO VehiclesEsbarjo (ProId, CliNom, EsCertGLP) VALUES "
                                "(500, 'Sense marca', NULL)"));
    QVERIFY(ids(build(TipoVehiclesEsbarjo, SearchField::Nom, SortOrder::Ascendent, "Sense"))
                .contains(500));
    QVERIFY(!ids(build(TipoRevisionGLPVehicles, SearchField::Nom, SortOrder::Ascendent, "Sense"))
                 .contains(500));
}
// Whoever writes a row, the search finds it as it now is: a changed holder,
// a changed number, a deleted project.
void TestProjectListQuery::searchFollowsChangesOfTheRows() {
    Db::Transaction scratch;
    const auto found = [](const QString& text) {
        return ids(build(TipoIndividual, SearchField::Nom, SortOrder::Ascendent, text));
    };
    QVERIFY(ProjectFixture::run(
        "INSERT INTO Individual (IdProyecto, Cliente) VALUES (50, 'Nom Antic')"));
    QCOMPARE(found("antic"), QList<int>{50});
    QVERIFY(ProjectFixture::run("UPDATE Individual SET Cliente = 'Nom Nou' WHERE IdProyecto = 50"));
    QCOMPARE(found("antic"), QList<int>{});
    QVERIFY(ProjectFixture::run("UPDATE Individual SET IdProyecto = 51 WHERE IdProyecto = 50"));
    QCOMPARE(found("nom nou"), QList<int>{51});
    QVERIFY(ProjectFixture::run("DELETE FROM Individual WHERE IdProyecto = 51"));
    QCOMPARE(found("nom nou"), QList<int>{});
}

// The same cases over 100,000 individual projects (the four people, 25,000
// times over), through the list's model read to its end.
void TestProjectListQuery::searchAtHundredThousandProjects() {
    QStringList columns;
    const Db::Rows info = Db::query(QStringLiteral("SELECT name FROM pragma_table_info(?)"),
                                    {QStringLiteral("Individual")});
    for (int i = 0; i < info.count(); ++i)
        if (info.value(i, "name").toString() != QLatin1String("IdProyecto"))
            columns << Db::ident(info.value(i, "name").toString());
    QVERIFY(Db::exec(QStringLiteral("INSERT INTO Individual (IdProyecto, %1) WITH RECURSIVE "
                                    "k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < "
                                    "24999) SELECT IdProyecto + 4 * n, %1 FROM Individual, k "
                                    "WHERE IdProyecto <= 4")
                         .arg(columns.join(", "))));
    ProjectListModel model;
    for (const SearchCase& c : searchCases(TipoIndividual)) {
        Db::Error error;
        QVERIFY(
            model.reload(TipoIndividual, build(TipoIndividual, c.field, c.order, c.text), &error));
        while (model.canFetchMore())
            model.fetchMore();
        QList<int> listed;
        for (int row = 0; row < model.rowCount(); ++row)
            listed << model.numberText(row).toInt();
        QList<int> expected;
        for (int id = 1; id <= 100000; ++id)
            if (c.expected.contains((id - 1) % 4 + 1))
                expected << id;
        if (c.order == SortOrder::Descendent)
            std::reverse(expected.begin(), expected.end());
        QVERIFY2(listed == expected, c.name.constData());
    }
    QVERIFY(Db::exec(QStringLiteral("DELETE FROM Individual WHERE IdProyecto > 4")));
}

QTEST_MAIN(TestProjectListQuery)
#include "tst_projectlistquery.moc"
