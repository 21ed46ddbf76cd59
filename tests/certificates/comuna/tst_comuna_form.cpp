// The common-installation form driven as a user would: the reference
// certificates and "Calcular", saving, the number boxes and the holder list.
// What it does as the service-line form does is in tst_comuna_escomesa_form.

#include "../CertificateFixture.h"
#include "../FormBench.h"
#include "../FormDriver.h"
#include "../NumberRefusal.h"
#include "ComunaEscomesaForms.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/CertificateTypeList.h"
#include "certificates/comuna/ProyectoComuna.h"
#include "certificates/shared/RegProyecto.h"
#include "certificates/shared/RegComunaEscomesa.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace CertificateFixture;
using namespace ComunaEscomesaForms;

// Drives the real common-installation form through FormDriver. The scripted message boxes on the
// bench let each test answer questions and read what was asked.
class TestComunaForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void calculateAndSave();
    void calculateStopsWithoutTable_data();
    void calculateStopsWithoutTable();
    void numberBoxesRefuseWhatIsNoNumber_data();
    void numberBoxesRefuseWhatIsNoNumber();
    void noHolderKeepsWhatWasTyped_data();
    void noHolderKeepsWhatWasTyped();

private:
    QWidget* openForm();

    // Holds the database, the main window and the scripted messages for the duration of one test.
    FormBench m_bench;
};

void TestComunaForm::init() {
    QVERIFY(m_bench.open());
    seedReferenceRows();
    // These globals are shared with the form. Setting them here makes each test start as a
    // creation of a common-installation certificate with no leftover record values.
    Accion = AccionCrear;
    TipoCertificado = TipoComuna;
    EsNova = false;
    RegComunaEscomesa = {};
}

void TestComunaForm::cleanup() {
    m_bench.close();
}

QWidget* TestComunaForm::openForm() {
    // Opened through the registry by type and kind, as the menu does, not by constructing the form
    // class.
    return WindowRegistry::open(TipoComuna, WindowRegistry::Kind::DataForm);
}

void TestComunaForm::calculateAndSave() {
    FormDriver f(openForm());
    fillForm(f, TipoComuna);
    // No reference: the message, and no heating question.
    f.typeAt("txtNumInstalaciones", 0, "6");
    m_bench.messages().clear();
    f.click("cmdCalcular");
    QCOMPARE(m_bench.messages().messageTexts(),
             QStringList{"Falta seleccionar un Certificat Individual per obtenir la Potència "
                         "Nominal de referència."});
    QCOMPARE(f.text("txtTotalInstalaciones"), QString("6"));
    QCOMPARE(f.text("txtPotenciaDisseny"), QString("0"));

    chooseReference(f, 0, 0);
    chooseReference(f, 1, 1);
    f.typeAt("txtNumInstalaciones", 1, "4");
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdCalcular");
    // The only message is the heating question, whose button style is checked as well as its text.
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kHeating});
    QCOMPARE(m_bench.messages().requests()[0].style, 68);
    QCOMPARE(f.text("txtTotalInstalaciones"), QString("10"));
    // With heating answered Yes the power is 114,21. Answered No it is 63,45, and 63,45 × 1,8 =
    // 114,21.
    QCOMPARE(f.text("txtPotenciaDisseny"), QString("114,21"));
    m_bench.messages().answer(MsgAnswer::vbNo);
    // The second calculation reuses the same lines, so only the heating answer changes the result.
    f.click("cmdCalcular");
    QCOMPARE(f.text("txtPotenciaDisseny"), QString("63,45"));

    f.click("optAltres");
    f.click("chkServitud");
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbYes);
    // Acceptar first asks kSaveQuestion. The scripted Yes saves the certificate, closes the form
    // and re-enables the main window.
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    QVERIFY(m_bench.main()->isEnabled());
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});

    // The first project in an empty database takes id 1. Its values are split over two tables, one
    // row each.
    const auto s1 = Db::query("SELECT * FROM Comuna WHERE IdProyecto = 1");
    const auto s2 = Db::query("SELECT * FROM Comuna2 WHERE IdProyecto = 1");
    QCOMPARE(s1.count(), 1);
    QCOMPARE(s2.count(), 1);
    QCOMPARE(s1.value("Cliente").toString(), QString("Comunitat Major 5"));
    QCOMPARE(s1.value("IdCliente").toInt(), 1);
    QCOMPARE(s1.value("Via").toString(), QString("Avinguda"));
    QCOMPARE(s2.value("DescVia").toString(), QString("Avinguda"));
    // The stored power is the last calculated one (No answer), not the earlier 114,21.
    QCOMPARE(s1.value("PotenciaDiseño").toDouble(), 63.45);
    QCOMPARE(s1.value("NumInstalaciones").toInt(), 10);
    QCOMPARE(s1.value("Campo2").toInt(), 12);
    QCOMPARE(s1.value("Campo3").toInt(), 15);
    QCOMPARE(s1.value("Campo4").toInt(), 0);
    QCOMPARE(s1.value("Campo5").toInt(), 6);
    QCOMPARE(s1.value("Campo6").toInt(), 4);
    QCOMPARE(s1.value("Campo7").toInt(), 0);
    // Option and check marks are stored as -1 or 0 in these columns, while Croquis and Dret are
    // stored as 1.
    QCOMPARE(s1.value("GNL").toInt(), -1);
    QCOMPARE(s1.value("GNC").toInt(), -1);
    QCOMPARE(s1.value("GN").toInt(), 0);
    QCOMPARE(s1.value("ResistenciaMecanica").toString(), QString("0,065"));
    QCOMPARE(s1.value("NumEnvasos").toString(), QString("0"));
    QCOMPARE(s1.value("Croquis").toInt(), 1);
    QCOMPARE(s2.value("Dret").toInt(), 1);
    QCOMPARE(s2.value("Planol").toInt(), 0);
    QCOMPARE(s2.value("Domestico").toInt(), -1);
    QCOMPARE(s2.value("NombreRepre").toString(), QString("Comunitat Major 5"));
}

void TestComunaForm::calculateStopsWithoutTable_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("power"); // the design power shown after
    QTest::addColumn<QStringList>("messages");
    // 50 still has a row in the table: with heating answered No it gives 174,75.
    QTest::newRow("50 has a row") << "50" << "50" << "174,75" << QStringList{kHeating};
    // Beyond the table: no question, the old value is cleared and said why.
    QTest::newRow("51 is beyond") << "51" << "51" << ""
                                  << QStringList{"La taula de simultaneïtat arriba fins a 50 "
                                                 "instal·lacions: per a 51 instal·lacions cal "
                                                 "indicar la Potència de Disseny a mà."};
}

void TestComunaForm::calculateStopsWithoutTable() {
    QFETCH(QString, count);
    QFETCH(QString, total);
    QFETCH(QString, power);
    QFETCH(QStringList, messages);
    FormDriver f(openForm());
    chooseReference(f, 0, 0);
    // 99 is typed first so the 51 row can show that an old power is cleared, not left standing.
    f.type("txtPotenciaDisseny", "99");
    f.typeAt("txtNumInstalaciones", 0, count);
    // The No answer is consumed only in the 50 row. The 51 row asks no question.
    m_bench.messages().answer(MsgAnswer::vbNo);
    f.click("cmdCalcular");
    QCOMPARE(m_bench.messages().messageTexts(), messages);
    QCOMPARE(f.text("txtTotalInstalaciones"), total);
    QCOMPARE(f.text("txtPotenciaDisseny"), power);
}

// Text that is no number its member holds was saved as the old value or 0
// and the save reported done; a full stop multiplied the design power. Now
// the box is named and nothing is stored, or the number is stored as meant.
void TestComunaForm::numberBoxesRefuseWhatIsNoNumber_data() {
    QTest::addColumn<QString>("box");
    // The index is the line of a repeated box, or -1 for a single box. A refused row names the
    // box's label; a saved row gives the Comuna column and the number expected there.
    QTest::addColumn<int>("index"); // -1: a single box
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refused"); // the label, or "" when saved
    QTest::addColumn<QString>("column");  // saved into Comuna
    QTest::addColumn<double>("value");
    QTest::newRow("design power with its unit") << "txtPotenciaDisseny" << -1 << "10 kW"
                                                << "Potència disseny"
                                                << "" << 0.0;
    // A full stop alone is taken as the decimal mark, so "1.5" stores 1.5. In "1.234,50" the point
    // groups thousands and the comma is decimal, so 1234.5 is stored.
    QTest::newRow("design power typed with the stop") << "txtPotenciaDisseny" << -1 << "1.5"
                                                      << ""
                                                      << "PotenciaDiseño" << 1.5;
    QTest::newRow("design power as calculated") << "txtPotenciaDisseny" << -1 << "1.234,50"
                                                << ""
                                                << "PotenciaDiseño" << 1234.5;
    // Counts must be whole numbers of digits only, so "1a,2" and "2,5" are refused with their
    // line's label.
    QTest::newRow("count with a letter") << "txtNumInstalaciones" << 0 << "1a,2"
                                         << "Núm. Inst. de la línia 1"
                                         << "" << 0.0;
    QTest::newRow("count of digits only") << "txtNumInstalaciones" << 1 << "2,5"
                                          << "Núm. Inst. de la línia 2"
                                          << "" << 0.0;
    QTest::newRow("count") << "txtNumInstalaciones" << 2 << "12"
                           << ""
                           << "Campo7" << 12.0;
    QTest::newRow("entry pressure with its unit") << "txtPressioEntrada" << -1 << "2,5 bar"
                                                  << "Pressió d'entrada"
                                                  << "" << 0.0;
    QTest::newRow("entry pressure, a word") << "txtPressioEntrada" << -1 << "dotze"
                                            << "Pressió d'entrada"
                                            << "" << 0.0;
    // A negative pressure is refused like a word or a unit.
    QTest::newRow("negative entry pressure") << "txtPressioEntrada" << -1 << "-7"
                                             << "Pressió d'entrada"
                                             << "" << 0.0;
    QTest::newRow("entry pressure typed with the stop") << "txtPressioEntrada" << -1 << "17.5"
                                                        << ""
                                                        << "PresionEntrada" << 17.5;
}

void TestComunaForm::numberBoxesRefuseWhatIsNoNumber() {
    QFETCH(QString, box);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, refused);
    QFETCH(QString, column);
    QFETCH(double, value);
    FormDriver f(openForm());
    fillForm(f, TipoComuna);
    // Chooses the single box by name or the repeated box by its line.
    f.type(index < 0 ? f.find<QLineEdit>(box) : f.at<QLineEdit>(box, index), typed);
    // Hands the save and the check to NumberRefusal with the expected label, "" meaning the save
    // must succeed, and the table a refusal must leave empty.
    NumberRefusal::accept(m_bench, f, refused, "Comuna");
    // The column is read only after a successful save with no earlier failure, since a refused row
    // leaves no Comuna row to read.
    if (refused.isEmpty() && !QTest::currentTestFailed())
        QCOMPARE(Db::query("SELECT * FROM Comuna").value(column).toDouble(), value);
}

// The holder list left with none current (a refill after the chosen
// customer was deleted) emptied what the user had typed; nothing changes.
void TestComunaForm::noHolderKeepsWhatWasTyped_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("address") << "txtAdreca"
                             << "Carrer Nou";
    QTest::newRow("block") << "txtBloc"
                           << "B3";
    QTest::newRow("postal code") << "txtCodiPostal"
                                 << "08999";
    QTest::newRow("town") << "txtPoblacio"
                          << "Sant Joan";
    QTest::newRow("representative") << "txtNomRepre"
                                    << "Joan Puig";
    QTest::newRow("representative's id") << "txtDniRepre"
                                         << "12345678Z";
}

void TestComunaForm::noHolderKeepsWhatWasTyped() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    FormDriver f(openForm());
    // Choosing the holder fills its boxes. The typed text then overrides one of them.
    f.choose("cboTitular", "Comunitat Major 5");
    f.type(box, typed);
    // Leaves the holder list with no current item, as a refill after the customer's deletion
    // would.
    f.find<QComboBox>("cboTitular")->setCurrentIndex(-1);
    QCOMPARE(f.text(box), typed);
    // The holder's NIF also stays, and the change must raise no message.
    QCOMPARE(f.text("txtNif"), QString("H12345678"));
    QVERIFY(m_bench.messages().requests().isEmpty());
}

QTEST_MAIN(TestComunaForm)
#include "tst_comuna_form.moc"
