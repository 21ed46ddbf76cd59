// The design power of the common-installation and service-line certificates
// over the real simultaneity table, the count and power boxes as read, and
// the reference items.

#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/shared/DesignPower.h"
#include "common/Regional.h"

#include <QtTest>

using DesignPower::Result;
using Ids = std::array<std::int32_t, 3>;
using Powers = std::array<double, 3>;
using Counts = std::array<int, 3>;

// Data-driven cases for the DesignPower functions. The factor rows are read once for the whole run
// and shared by every calculation row. The count reader, the power reader and the reference item
// text are checked on their own.
class TestDesignPower : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void calculation_data();
    void calculation();
    void readCount_data();
    void readCount();
    void readPower_data();
    void readPower();
    void referenceItems();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    // Filled by initTestCase from the test database and passed unchanged to each calculate call.
    QList<DesignPower::FactorRow> m_rows;
};

// The database must be open before readFactors runs, and the folder must outlive it.
void TestDesignPower::initTestCase() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    Db::Error error;
    m_rows = DesignPower::readFactors(&error);
    QVERIFY(!error.isSet());
    // Every expected design power below depends on this table, so a table of another size fails
    // here first.
    QCOMPARE(m_rows.size(), 32);
}

void TestDesignPower::cleanupTestCase() {
    Db::close();
    m_folder.reset();
}

// Each expected design power divided by the installed power gives the factor the row must take.
// For 10 dwellings, 23,3 x 6 + 28,5 x 4 = 253,8 kW. With heating 114,21 / 253,8 = 0,45, and
// without heating 63,45 / 253,8 = 0,25.
void TestDesignPower::calculation_data() {
    QTest::addColumn<Ids>("ids");
    QTest::addColumn<Powers>("powers");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<bool>("heating");
    QTest::addColumn<QString>("outcome"); // the design power shown, or why none
    QTest::addColumn<bool>("asked");      // the heating question was asked
    const Ids two = {12, 15, 0};
    const Powers p2 = {23.3, 28.5, 0};
    QTest::newRow("10 dwellings, heating")
        << two << p2 << Counts{6, 4, 0} << true << "114,21" << true;
    QTest::newRow("10 dwellings, no heating")
        << two << p2 << Counts{6, 4, 0} << false << "63,45" << true;
    // Here 30 x 12 + 24,5 x 20 = 850 kW. That gives 340,00 (0,40) with heating and 127,50 (0,15)
    // without.
    const Powers p32 = {30, 24.5, 0};
    QTest::newRow("32 takes the row 40, heating")
        << two << p32 << Counts{12, 20, 0} << true << "340,00" << true;
    QTest::newRow("32 takes the row 40, no heating")
        << two << p32 << Counts{12, 20, 0} << false << "127,50" << true;
    // Service line: 23,3 x 4 + 31,2 x 2 = 155,6 kW for 6 installations.
    const Powers p6 = {23.3, 31.2, 0};
    QTest::newRow("6 installations, no heating")
        << two << p6 << Counts{4, 2, 0} << false << "46,68" << true;
    // The same 155,6 kW as 6 installations gives 0,50 with heating and 0,30 without, against 0,45
    // and 0,25 for 10 dwellings, so the row follows the count total.
    QTest::newRow("6 installations, heating")
        << two << p6 << Counts{4, 2, 0} << true << "77,80" << true;
    // Totals at the edges of the table, 10 kW a dwelling.
    const Ids one = {7, 0, 0};
    const Powers p10 = {10, 0, 0};
    // With no installations the sum is 0 kW, so any factor gives 0,00, yet the heating question is
    // still asked.
    QTest::newRow("total 0 takes the row 1") << one << p10 << Counts{0, 0, 0} << true << "0,00"
                                            << true;
    QTest::newRow("total 31 takes the row 40")
        << one << p10 << Counts{31, 0, 0} << false << "46,50" << true;
    QTest::newRow("total 40") << one << p10 << Counts{40, 0, 0} << true << "160,00" << true;
    // 41 x 10 = 410 kW, and 143,50 / 410 = 0,35 is the heating factor of row 50.
    QTest::newRow("total 41 takes the row 50")
        << one << p10 << Counts{41, 0, 0} << true << "143,50" << true;
    QTest::newRow("total 50") << one << p10 << Counts{50, 0, 0} << false << "75,00" << true;
    // Above the last row no factor exists, so the heating question is never put and only the
    // outcome is compared.
    QTest::newRow("total 51 is beyond the table")
        << one << p10 << Counts{51, 0, 0} << true << "beyond" << false;
    // Counts pair with powers by position: 1 x 10 kW + 3 x 0 kW = 10 kW, but the count total of 4
    // picks the row. The result 4,00 means a factor of 0,40 without heating.
    QTest::newRow("a count without reference raises the total only")
        << one << p10 << Counts{1, 3, 0} << false << "4,00" << true;
    // Both positions add up: 23,3 x (2 + 3) = 116,5 kW, halved to 58,25 with heating.
    QTest::newRow("the same reference twice counts twice")
        << Ids{12, 12, 0} << Powers{23.3, 23.3, 0} << Counts{2, 3, 0} << true << "58,25" << true;
    QTest::newRow("no reference") << Ids{0, 0, 0} << Powers{0, 0, 0} << Counts{4, 0, 0} << true
                                  << "no reference" << false;
    // One installation gives factor 1 here, so only the formatting is checked: a period groups
    // thousands and a comma marks decimals.
    QTest::newRow("1234,5 kW groups thousands")
        << one << Powers{1234.5, 0, 0} << Counts{1, 0, 0} << true << "1.234,50" << true;
}

void TestDesignPower::calculation() {
    QFETCH(Ids, ids);
    QFETCH(Powers, powers);
    QFETCH(Counts, counts);
    QFETCH(bool, heating);
    QFETCH(QString, outcome);
    QFETCH(bool, asked);
    bool wasAsked = false;
    // The lambda records whether calculate asked about heating and answers with the row's value.
    const Result result = DesignPower::calculate(m_rows, ids, powers, counts, [&] {
        wasAsked = true;
        return heating;
    });
    QCOMPARE(wasAsked, asked);
    // Two outcome strings name the failure states; every other row compares the design power as
    // Regional::formatPower writes it.
    if (outcome == "beyond")
        QCOMPARE(result.outcome, Result::Outcome::BeyondTable);
    else if (outcome == "no reference")
        QCOMPARE(result.outcome, Result::Outcome::NoReference);
    else
        QCOMPARE(Regional::formatPower(result.design), outcome);
}

void TestDesignPower::readCount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count"); // -99 for "no number"
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("digits") << "3" << 3;
    QTest::newRow("blanks around") << " 7 " << 7;
    // Halves round to the even neighbour, so 2,5 becomes 2 and 3,5 becomes 4.
    QTest::newRow("2,5 to even") << "2,5" << 2;
    QTest::newRow("3,5 to even") << "3,5" << 4;
    QTest::newRow("negative") << "-2" << -99;
    QTest::newRow("word") << "abc" << -99;
    // 40000 is above 32767, the largest signed 16-bit value, and yields no count.
    QTest::newRow("beyond 16 bits") << "40000" << -99;
}

// The optional must be empty exactly when the row holds -99; otherwise it must equal the count
// once widened to int.
void TestDesignPower::readCount() {
    QFETCH(QString, text);
    QFETCH(int, count);
    const auto n = DesignPower::readCount(text);
    QCOMPARE(n.has_value(), count != -99);
    if (n)
        QCOMPARE(int(*n), count);
}

void TestDesignPower::readPower_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("power"); // -1 for "no number"
    QTest::newRow("as calculated") << "1.234,50" << 1234.5;
    // With one digit after it, the period is the decimal sign. The next row, with exactly three
    // digits, is read as thousands.
    QTest::newRow("a period that cannot group thousands is the comma") << "1.5" << 1.5;
    QTest::newRow("a period that groups thousands") << "1.500" << 1500.0;
    QTest::newRow("two commas") << "1,2,3" << -1.0;
    QTest::newRow("a unit") << "10 kW" << -1.0;
    QTest::newRow("negative") << "-7" << -1.0;
    QTest::newRow("comma") << "340,00" << 340.0;
    QTest::newRow("word") << "abc" << -1.0;
}

void TestDesignPower::readPower() {
    QFETCH(QString, text);
    QFETCH(double, power);
    const auto value = DesignPower::readPower(text);
    // A negative expectation marks a refused text, so presence is compared before the value.
    QCOMPARE(value.has_value(), power >= 0);
    if (value)
        QCOMPARE(*value, power);
}

// The item text of a reference and its number read back; a Null piece keeps
// the separators around it.
void TestDesignPower::referenceItems() {
    // Two references that differ only in the staircase, which is NULL in the second.
    QVERIFY(Db::exec("INSERT INTO Individual (IdProyecto, Cliente, Direccion, Num, Esc, Piso, "
                     "Puerta, PotenciaNominal) VALUES (12, 'ABC', 'Major', '5', 'A', '2', '1', "
                     "23.3), (13, 'ABC', 'Major', '5', NULL, '2', '1', 23.3)"));
    const Db::Rows rows = Db::query("SELECT IdProyecto,Cliente,Direccion,Num,Esc,Piso,Puerta,"
                                    "PotenciaNominal FROM Individual ORDER BY IdProyecto");
    QCOMPARE(rows.count(), 2);
    // The text joins the id, customer and street, then the number, staircase and floor separated
    // by spaces, then the door, and finally the power in brackets with a decimal comma.
    QCOMPARE(DesignPower::itemText(rows, 0), QString("12-ABC-Major,5 A 2-1(23,3)"));
    // Hence two blanks between the 5 and the 2.
    QCOMPARE(DesignPower::itemText(rows, 1), QString("13-ABC-Major,5  2-1(23,3)"));
    QCOMPARE(DesignPower::itemId(DesignPower::itemText(rows, 1)), std::optional<std::int32_t>(13));
    // itemId reads the leading digits before the first dash, dropping zeros in front, and yields
    // nothing when the text does not start with a number.
    QCOMPARE(DesignPower::itemId("0012-X-Y"), std::optional<std::int32_t>(12));
    QVERIFY(!DesignPower::itemId("ABC-12").has_value());
}

QTEST_GUILESS_MAIN(TestDesignPower)
#include "tst_design_power.moc"
