// Copies of real certificates: every table of the type under the new numbers,
// equal to the source apart from the number, whatever was in the record
// before.
#include "../certificates/CertificateFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"
#include "certificates/individual/ProyectoIndividual.h"
#include "common/Globals.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"

#include <QtTest>

#include <memory>
#include <variant>

namespace {

// Gives every member of the individual record a value of its own, texts
// starting with the prefix.
void fillRecord(const QString& prefix, int start) {
    int n = start;
    for (const RecordTable& table : tablasIndividual())
        for (const RecordField& field : table.fields()) {
            ++n;
            std::visit(
                [&](auto member) {
                    using T = std::remove_pointer_t<decltype(member)>;
                    if constexpr (std::is_same_v<decltype(member), std::monostate>)
                        return;
                    else if constexpr (std::is_same_v<T, QString>)
                        *member = prefix + QString::number(n);
                    else if constexpr (std::is_same_v<T, double>)
                        *member = n + 0.5;
                    else if constexpr (!std::is_same_v<T, bool>)
                        *member = static_cast<T>(n);
                },
                field.member());
        }
}

using Row = QList<QPair<QString, QVariant>>;

Row withoutKey(Row row) {
    row.removeIf([](const auto& column) { return column.first == "IdProyecto"; });
    return row;
}

} // namespace

class TestProjectCopies : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copiesEveryTableUnderNewNumbers_data();
    void copiesEveryTableUnderNewNumbers();
    void copyCarriesNothingOfTheProjectWorkedOnBefore();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestProjectCopies::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    ProjectCopies::clear();
    registerProjectCopyRoutines();
    // Project 40, a new building, is the highest stored number.
    fillRecord("cuaranta", 1000);
    EsNova = true;
    QVERIFY(GrabarProyectoIndividual(40));
}

void TestProjectCopies::cleanup() {
    ProjectCopies::clear();
    Db::close();
    m_folder.reset();
}

void TestProjectCopies::copiesEveryTableUnderNewNumbers_data() {
    QTest::addColumn<bool>("nova");
    QTest::newRow("plain") << false;
    QTest::newRow("new building") << true;
}

void TestProjectCopies::copiesEveryTableUnderNewNumbers() {
    QFETCH(bool, nova);
    fillRecord("set", 0);
    EsNova = nova;
    QVERIFY(GrabarProyectoIndividual(7));
    // Work on project 40 first: its data and mark sit in the record.
    InicializarVariablesIndividual();
    QVERIFY(CargarProyectoIndividual(40));

    QVERIFY(ProjectCopies::crearCopias(TipoIndividual, 7, 3));

    for (const QString table : {"Individual", "Individual2"}) {
        const Row source = withoutKey(CertificateFixture::storedRow(table, 7));
        QVERIFY(!source.isEmpty());
        for (const int copy : {41, 42, 43})
            QCOMPARE(withoutKey(CertificateFixture::storedRow(table, copy)), source);
        QCOMPARE(Db::query("SELECT COUNT(*) AS n FROM " + table).value("n").toInt(), 5);
    }
    const QVariant mark =
        Db::query("SELECT Campo1 FROM Individual WHERE IdProyecto = 43").value("Campo1");
    QCOMPARE(mark.toString() == "nova", nova);
}

// Project 7 has no sheet 2: its copy's sheet 2 holds nothing of project 40,
// which was loaded just before.
void TestProjectCopies::copyCarriesNothingOfTheProjectWorkedOnBefore() {
    fillRecord("set", 0);
    EsNova = false;
    QVERIFY(GrabarProyectoIndividual(7));
    QVERIFY(Db::exec("DELETE FROM Individual2 WHERE IdProyecto = 7"));
    InicializarVariablesIndividual();
    QVERIFY(CargarProyectoIndividual(40));

    QVERIFY(ProjectCopies::crearCopias(TipoIndividual, 7, 1));

    QCOMPARE(withoutKey(CertificateFixture::storedRow("Individual", 41)),
             withoutKey(CertificateFixture::storedRow("Individual", 7)));
    const Row sheet2 = CertificateFixture::storedRow("Individual2", 41);
    for (const auto& [column, value] : sheet2)
        QVERIFY2(!value.toString().startsWith("cuaranta"), qPrintable(column));
}

QTEST_MAIN(TestProjectCopies)
#include "tst_projectcopies.moc"
