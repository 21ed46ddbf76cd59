// The design power of a recreational vehicle.

#include "certificates/vehicles/VehiclePower.h"

#include <QtTest>

using Rows = QList<QPair<int, double>>; // (quantity, nominal kW)
// Registers the list type with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(Rows)

class TestVehiclePower : public QObject {
    Q_OBJECT
private slots:
    void designPower_data();
    void designPower();
};

void TestVehiclePower::designPower_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<double>("design");
    QTest::addColumn<QString>("note");
    // The powers are 10, 16 and 6. The two largest count whole and the third at half: 16 + 10 + 3
    // = 29.
    QTest::newRow("two largest whole, the rest half")
        << Rows{{1, 10}, {2, 8}, {1, 6}} << 29.0 << "";
    // The powers are 20, 12 and 10: 20 + 12 + 10 / 2 = 37. That is above 30, so it is multiplied
    // by 1,1 to give 40.7, and the note shows the sum before the increase.
    QTest::newRow("above 30 kW increased")
        << Rows{{1, 20}, {1, 12}, {2, 5}} << 40.7 << "37 x 1,1 (Pot > 30Kw)";
    // 20 + 10 = 30 is not above 30, so no increase and no note.
    QTest::newRow("30 kW exactly is not") << Rows{{1, 20}, {1, 10}} << 30.0 << "";
    // A single row of 3 × 12 gives 36, above 30, so 36 × 1,1 = 39.6.
    QTest::newRow("one row") << Rows{{3, 12}} << 39.6 << "36 x 1,1 (Pot > 30Kw)";
    // Nine powers of 4: 4 + 4 whole plus seven halves of 2 makes 22.
    QTest::newRow("nine rows") << Rows(9, {1, 4}) << 22.0 << "";
    QTest::newRow("none") << Rows{} << 0.0 << "";
    QTest::newRow("order is irrelevant")
        << Rows{{2, 5}, {1, 12}, {1, 20}} << 40.7 << "37 x 1,1 (Pot > 30Kw)";
    // 33,335 x 1,1 = 36,6685, kept to two decimals.
    QTest::newRow("rounded to two decimals")
        << Rows{{1, 33.335}} << 36.67 << "33,335 x 1,1 (Pot > 30Kw)";
}

// Each row's power is its quantity times its nominal kW, so calculate sees one value per row. {2,
// 8} arrives as a single 16.
void TestVehiclePower::designPower() {
    QFETCH(Rows, rows);
    QFETCH(double, design);
    QFETCH(QString, note);
    QList<double> powers;
    for (const auto& [quantity, kw] : rows)
        powers << quantity * kw;
    const VehiclePower::Result result = VehiclePower::calculate(powers);
    // QCOMPARE on doubles compares fuzzily, so 40.7 matches a computed 37 × 1,1.
    QCOMPARE(result.design, design);
    QCOMPARE(result.note, note);
}

QTEST_MAIN(TestVehiclePower)
#include "tst_vehicle_power.moc"
