/*
 * Checks the appliance rows of an individual-certificate form and the power arithmetic behind
 * them: kW to kcal/h conversion both ways, the simultaneous nominal power with its 1,1 surcharge
 * note, what "Sumar kW" writes, how typing in one unit fills the other, and the message for a
 * quantity that is no number. The conversion and simultaneous rows call PowerCalc directly. The
 * other tests drive a real frmIndividual through FormDriver by object name and read captured
 * message requests instead of real message boxes. Each test gets a fresh folder, database, message
 * capture and form from init, and cleanup removes them in reverse order.
 */
#include "CertificateFixture.h"
#include "FormDriver.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/individual/ProyectoIndividual.h"
#include "certificates/individual/frmIndividual.h"
#include "certificates/shared/PowerCalc.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"

#include <QLabel>
#include <QtTest>

// The appliance rows of a data form: kW <-> kcal/h as the user types, and the
// simultaneous nominal power of "Sumar kW".
class TestAppliancePower : public QObject {
    Q_OBJECT
private slots:
    // Sets up in order: program folder, database opened in it, message capture, then the form in
    // create mode, so the form already finds its database and its messages are captured when it
    // opens.
    void init();
    void cleanup();
    void conversions_data();
    void conversions();
    void simultaneousPower_data();
    void simultaneousPower();
    void sumButton_data();
    void sumButton();
    void typingConvertsInItsDirection();
    void quantityThatIsNotANumber();

private:
    // Temporary program folder that the test database is opened from; it lives for one test.
    std::unique_ptr<TestProgramFolder> m_folder;
    // Captures message requests; dereferenced twice to reach the capture that is cleared, queried
    // and read.
    std::unique_ptr<ScopedScriptedMessages> m_messages;
    // Drives the shown form by object name and row index; it is rebuilt for every test.
    std::unique_ptr<FormDriver> m_form;
};

void TestAppliancePower::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    // The form reads this global when it is built, so it must be set first for the form to open as
    // a new project.
    Accion = AccionCrear;
    auto* form = new frmIndividual;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    // Requests made while the form opened are cleared right after this, so each test counts only
    // its own.
    m_form = std::make_unique<FormDriver>(form);
    (**m_messages).clear();
}

// Deletes the form before dropping its driver, and closes the database before removing the folder
// it was opened from.
void TestAppliancePower::cleanup() {
    delete m_form->form();
    m_form.reset();
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

// Each row gives a kW and a kcal/h value and the direction to check; the rows show a ratio of 860,
// as 24 kW gives 20640 kcal/h.
void TestAppliancePower::conversions_data() {
    QTest::addColumn<double>("kw");
    QTest::addColumn<double>("kcal");
    QTest::addColumn<bool>("fromKw");
    // 24 × 860 = 20640.
    QTest::newRow("24 kW") << 24.0 << 20640.0 << true;
    // 23,26 × 860 = 20003,6, which is not 20000: kW to kcal/h does not undo the rounding of the
    // other direction.
    QTest::newRow("23,26 kW") << 23.26 << 20003.6 << true;
    // 20000 / 860 = 23,2558…, which rounds to two decimals as 23,26.
    QTest::newRow("20000 kcal/h") << 23.26 << 20000.0 << false;
    QTest::newRow("1000 kcal/h") << 1.16 << 1000.0 << false;
    // 8000 / 860 = 9,302…, which rounds to 9,3 because the comparison is between doubles.
    QTest::newRow("8000 kcal/h") << 9.3 << 8000.0 << false;
    // 21,5 / 860 is exactly 0,025, and a half goes to the even digit, giving 0,02 rather than
    // 0,03.
    QTest::newRow("half to even, down") << 0.02 << 21.5 << false; // 0,025
    // 30,1 / 860 is 0,035, which goes to the even digit upwards, 0,04.
    QTest::newRow("half to even, up") << 0.04 << 30.1 << false;   // 0,035
    // Kilowatts with three decimals convert unrounded: 1,234 × 860 = 1061,24.
    QTest::newRow("1,234 kW") << 1.234 << 1061.24 << true;
}

// Checks only the direction the row names, so one pair of values can be exact in one direction
// only.
void TestAppliancePower::conversions() {
    QFETCH(double, kw);
    QFETCH(double, kcal);
    QFETCH(bool, fromKw);
    if (fromKw)
        QCOMPARE(PowerCalc::kwToKcal(kw), kcal);
    else
        QCOMPARE(PowerCalc::kcalToKw(kcal), kw);
}

// Each row lists the row products (quantity × kW), the use, the expected total and the note under
// the result.
void TestAppliancePower::simultaneousPower_data() {
    QTest::addColumn<QList<double>>("products");
    QTest::addColumn<bool>("domestic");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("note");
    // The first product is quantity 2 × 24,4 kW; the empty rows count 0.
    const QList<double> example = {2 * 24.4, 20.5, 0, 9.3, 2, 0, 0, 0, 0};
    // Domestic: the two largest in full, 48,8 + 20,5 = 69,3, and the rest halved, (9,3 + 2) / 2 =
    // 5,65, give 74,95; being above 30, it is multiplied by 1,1 to 82,445.
    QTest::newRow("domestic example") << example << true << 82.445 << " = 74,95 x 1,1 (Pot > 30Kw)";
    // Collective use sums all in full, 80,6, and then multiplies by 1,1 to 88,66.
    QTest::newRow("collective example")
        << example << false << 88.66 << " = 80,6 x 1,1 (Pot > 30Kw)";
    // The two largest count in full wherever they sit among the rows.
    QTest::newRow("domestic, largest last")
        << QList<double>{2, 9.3, 20.5, 48.8} << true << 82.445 << " = 74,95 x 1,1 (Pot > 30Kw)";
    // The surcharge applies only strictly above 30, so 20 + 10 stays 30 with an empty note.
    QTest::newRow("exactly 30: no surcharge") << QList<double>{20, 10} << false << 30.0 << "";
    // 30,01 × 1,1 = 33,011, with the note showing 30,01 as the base.
    QTest::newRow("just above 30")
        << QList<double>{30.01} << false << 33.011 << " = 30,01 x 1,1 (Pot > 30Kw)";
    // A single appliance is among the two largest, so it counts in full.
    QTest::newRow("domestic, one appliance") << QList<double>{24} << true << 24.0 << "";
    // 10 + 10 in full and the third halved give 25, which is under 30, so there is no surcharge.
    QTest::newRow("domestic halving under 30") << QList<double>{10, 10, 10} << true << 25.0 << "";
    // All-zero products give a total of 0 and no note.
    QTest::newRow("nothing") << QList<double>{0, 0} << true << 0.0 << "";
}

void TestAppliancePower::simultaneousPower() {
    QFETCH(QList<double>, products);
    QFETCH(bool, domestic);
    QFETCH(double, total);
    QFETCH(QString, note);
    const PowerCalc::Simultaneous power = PowerCalc::simultaneous(products, domestic);
    // The total is compared within a tolerance because products such as 74,95 × 1,1 are not exact
    // in doubles; the note is compared as exact text.
    QVERIFY(qAbs(power.total - total) < 1e-9);
    QCOMPARE(PowerCalc::surchargeNote(power), note);
}

// Rows give the typed quantity and kW per line as text with decimal commas, the use button to
// click (empty for none), the result text, the note and whether one message is expected.
void TestAppliancePower::sumButton_data() {
    QTest::addColumn<QStringList>("quantities");
    QTest::addColumn<QStringList>("powers");
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("reported");
    // 2 × 24,4 = 48,8 and 20,5 count in full, 9,3 and 2 are halved: 74,95 × 1,1 = 82,445.
    QTest::newRow("domestic") << QStringList{"2", "1", "1", "1"}
                              << QStringList{"24,4", "20,5", "9,3", "2"} << "optDomestic"
                              << "82,445"
                              << " = 74,95 x 1,1 (Pot > 30Kw)" << false;
    QTest::newRow("collective") << QStringList{"2", "1", "1", "1"}
                                << QStringList{"24,4", "20,5", "9,3", "2"} << "optColectiu"
                                << "88,66"
                                << " = 80,6 x 1,1 (Pot > 30Kw)" << false;
    // With no use button clicked all rows count in full: 30, not above 30, so no note.
    QTest::newRow("no use chosen sums all")
        << QStringList{"1", "1", "1"} << QStringList{"10", "10", "10"} << ""
        << "30"
        << "" << false;
    // The quantity 2,5 is multiplied unrounded, 2,5 × 4 = 10; only saving rounds quantities.
    QTest::newRow("quantities 2,5 count as typed")
        << QStringList{"2,5", ""} << QStringList{"4", ""} << "optDomestic"
        << "10"
        << "" << false;
    // A power typed with no quantity counts 0 and is reported after the
    // result is written.
    QTest::newRow("power without quantity")
        << QStringList{"1", ""} << QStringList{"5", "40"} << "optDomestic"
        << "5"
        << "" << true;
    // A quantity without a power gives a product of 0 and a result of "0", with no message.
    QTest::newRow("quantity without power") << QStringList{"3"} << QStringList{""} << "optDomestic"
                                            << "0"
                                            << "" << false;
}

void TestAppliancePower::sumButton() {
    QFETCH(QStringList, quantities);
    QFETCH(QStringList, powers);
    QFETCH(QString, use);
    QFETCH(QString, result);
    QFETCH(QString, note);
    QFETCH(bool, reported);
    const FormDriver& f = *m_form;
    // The quantity and power lists have the same length, one entry per form row from the top.
    for (int i = 0; i < quantities.size(); ++i) {
        f.typeAt("quantitat", i, quantities.at(i));
        f.typeAt("potencia", i, powers.at(i));
    }
    // Without a use button clicked, the form stays with no use chosen.
    if (!use.isEmpty())
        f.click(use);
    (**m_messages).clear();
    f.click("cmdSumar");
    QCOMPARE(f.text("txtPotenciaNominal"), result);
    // "Label2" is the label that carries the surcharge note.
    QCOMPARE(f.find<QLabel>("Label2")->text(), note);
    // A reported row gives exactly one message, titled with the form's own window title.
    QCOMPARE((**m_messages).requests().size(), reported ? 1 : 0);
    if (reported)
        QCOMPARE((**m_messages).lastMessage().title, f.form()->windowTitle());
}

// A row's kcal/h cell is read-only until the row has a quantity; kW then writes kcal/h and kcal/h
// writes kW.
void TestAppliancePower::typingConvertsInItsDirection() {
    const FormDriver& f = *m_form;
    QLineEdit* kcal0 = f.at<QLineEdit>("PotenciaKcal", 0);
    // The cell is read-only before any quantity is typed in row 0.
    QVERIFY(kcal0->isReadOnly());
    f.typeAt("quantitat", 0, "1");
    QVERIFY(!kcal0->isReadOnly());
    f.typeAt("potencia", 0, "24");
    QCOMPARE(kcal0->text(), QString("20640"));

    // Typed in kcal/h: kW follows, and the kW written does not convert back.
    f.typeAt("quantitat", 1, "1");
    // 20000 kcal/h gives 23,26 kW; converting that back would give 20003,6, so the unchanged 20000
    // shows that kW written by the form does not convert back.
    f.typeAt("PotenciaKcal", 1, "20000");
    QCOMPARE(f.at<QLineEdit>("potencia", 1)->text(), QString("23,26"));
    QCOMPARE(f.at<QLineEdit>("PotenciaKcal", 1)->text(), QString("20000"));

    // Typing in another row's kW converts from kW again.
    f.typeAt("quantitat", 2, "1");
    // A fresh kW entry in another row converts from kW again: 23,26 × 860 = 20003,6.
    f.typeAt("potencia", 2, "23,26");
    QCOMPARE(f.at<QLineEdit>("PotenciaKcal", 2)->text(), QString("20003,6"));

    // Deleting the kW value empties the kcal/h cell too.
    f.typeAt("potencia", 2, "");
    QCOMPARE(f.at<QLineEdit>("PotenciaKcal", 2)->text(), QString());

    // Without a quantity the value stays as typed and nothing converts.
    f.typeAt("potencia", 3, "7");
    QCOMPARE(f.at<QLineEdit>("potencia", 3)->text(), QString("7"));
    QCOMPARE(f.at<QLineEdit>("PotenciaKcal", 3)->text(), QString());
    QVERIFY((**m_messages).requests().isEmpty());
}

// The message names the row as the user counts it: 1 for the top row.
void TestAppliancePower::quantityThatIsNotANumber() {
    // The top row and a lower row both check that the row number in the message is the index plus
    // one.
    const FormDriver& f = *m_form;
    for (const int row : {0, 4}) {
        f.typeAt("quantitat", row, "x");
        // A real key press, because the refusal happens when the power box is typed into while its
        // quantity is no number.
        QTest::keyClick(f.at<QLineEdit>("potencia", row), Qt::Key_5);
        // The keystroke is refused: the power and its kcal/h stay empty.
        QCOMPARE(f.at<QLineEdit>("potencia", row)->text(), QString());
        QCOMPARE(f.at<QLineEdit>("PotenciaKcal", row)->text(), QString());
        const auto request = (**m_messages).lastMessage();
        QCOMPARE(request.text, QStringLiteral("Falta quantitat en la línia %1").arg(row + 1));
        // The request carries style 16 and the title "Error", as compared here.
        QCOMPARE(request.style, 16);
        QCOMPARE(request.title, QString("Error"));
    }
}

QTEST_MAIN(TestAppliancePower)
#include "tst_appliance_power.moc"
