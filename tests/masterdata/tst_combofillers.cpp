// The customer and street-type lists the forms choose from.
#include "TestProgramFolder.h"

#include "database/Db.h"
#include "masterdata/ComboFillers.h"

#include <QComboBox>
#include <QtTest>

#include <memory>

// Qt Test class whose init and cleanup slots give every test its own program folder and an open
// database, so the Clientes and Vias tables each test creates start out empty.
class TestComboFillers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void holderCombos();
    void holderCombosLeaveOutNamelessCustomers_data();
    void holderCombosLeaveOutNamelessCustomers();
    void streetTypeCombo_data();
    void streetTypeCombo();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestComboFillers::init() {
    m_folder = std::make_unique<TestProgramFolder>(false);
    Db::Error error;
    // A failed open aborts the test with the database's own error description instead of a bare
    // false.
    QVERIFY2(Db::open(m_folder->file("vesk.mdb"), &error), qPrintable(error.description));
}

void TestComboFillers::cleanup() {
    // Closes the connection before releasing the folder that holds the database file.
    Db::close();
    m_folder.reset();
}

void TestComboFillers::holderCombos() {
    QVERIFY(Db::exec("CREATE TABLE Clientes (IdCliente INTEGER, Titular TEXT)"));
    QComboBox titulares;
    QComboBox ids;
    // The combos start with stale items, so the fill must clear both combos even when the table
    // has no rows.
    titulares.addItem("stale");
    ids.addItem("99");
    QVERIFY(LlenarComboTitulares(&titulares, &ids));
    QCOMPARE(titulares.count(), 0);
    QCOMPARE(ids.count(), 0);
    QCOMPARE(titulares.currentIndex(), -1);

    // Rows go in out of order. The expected order Anna, bernat, Ëlia ignores letter case and the
    // accent. Each id must stay at the same index as its name, so 70000 lands at index 0, next to
    // Anna.
    QVERIFY(Db::exec("INSERT INTO Clientes VALUES (7, 'Ëlia'), (3, 'bernat'), (70000, 'Anna')"));
    QVERIFY(LlenarComboTitulares(&titulares, &ids));
    const QStringList names{titulares.itemText(0), titulares.itemText(1), titulares.itemText(2)};
    QCOMPARE(names, (QStringList{"Anna", "bernat", "Ëlia"}));
    QCOMPARE(ids.itemText(0), QString("70000"));
    QCOMPARE(ids.itemText(1), QString("3"));
    QCOMPARE(ids.itemText(2), QString("7"));
    // Filling leaves nothing chosen in either combo.
    QCOMPARE(titulares.currentIndex(), -1);
    QCOMPARE(ids.currentIndex(), -1);
}

// A customer without a name sorts first; it used to stop the filling, and
// every form then failed to open. It is left out, the rest stay in step.
void TestComboFillers::holderCombosLeaveOutNamelessCustomers_data() {
    // The value is pasted into the SQL by arg, so "NULL" stores a null name and "''" an empty one.
    QTest::addColumn<QString>("nameless"); // SQL of the nameless customer's name
    QTest::newRow("Null") << "NULL";
    QTest::newRow("empty") << "''";
}

void TestComboFillers::holderCombosLeaveOutNamelessCustomers() {
    QFETCH(QString, nameless);
    QVERIFY(Db::exec("CREATE TABLE Clientes (IdCliente INTEGER, Titular TEXT)"));
    QVERIFY(Db::exec(
        QString("INSERT INTO Clientes VALUES (8, %1), (3, 'bernat'), (5, 'Anna')").arg(nameless)));
    QComboBox titulares;
    QComboBox ids;
    Db::Error error;
    // This overload takes the connection and an error out-parameter. Leaving out customer 8 must
    // not count as an error.
    QVERIFY(LlenarComboTitulares(&titulares, &ids, Db::cn(), &error));
    QVERIFY(!error.isSet());
    // Only customer 8 is dropped. The two named customers keep their sorted order, and their ids
    // stay paired with them.
    QCOMPARE(titulares.count(), 2);
    QCOMPARE(ids.count(), 2);
    QCOMPARE(titulares.itemText(0), QString("Anna"));
    QCOMPARE(ids.itemText(0), QString("5"));
    QCOMPARE(titulares.itemText(1), QString("bernat"));
    QCOMPARE(ids.itemText(1), QString("3"));
}

// rows is the insertion order, listed the expected sorted items, and selected the index the combo
// must end on: the Carrer entry, or -1 when there is none.
void TestComboFillers::streetTypeCombo_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("selected");
    QTest::newRow("Carrer second") << QStringList{"Plaça", "Avinguda", "Carrer"}
                                   << QStringList{"Avinguda", "Carrer", "Plaça"} << 1;
    // "cARRER" is still chosen, so the match ignores letter case.
    QTest::newRow("case differs") << QStringList{"Camí", "cARRER"} << QStringList{"Camí", "cARRER"}
                                  << 1;
    QTest::newRow("none") << QStringList{"Camí", "Plaça"} << QStringList{"Camí", "Plaça"} << -1;
    QTest::newRow("empty table") << QStringList{} << QStringList{} << -1;
}

void TestComboFillers::streetTypeCombo() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, listed);
    QFETCH(int, selected);
    QVERIFY(Db::exec("CREATE TABLE Vias (Nombre TEXT)"));
    for (const QString& name : rows)
        QVERIFY(Db::exec("INSERT INTO Vias VALUES (?)", {name}));
    QComboBox combo;
    QVERIFY(LlenarComboVias(&combo));
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    QCOMPARE(items, listed);
    QCOMPARE(combo.currentIndex(), selected);
}

QTEST_MAIN(TestComboFillers)
#include "tst_combofillers.moc"
