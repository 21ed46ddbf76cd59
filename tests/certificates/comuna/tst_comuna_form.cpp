// The common-installation form driven as a user would: opening, the accept
// checks in order, the reference certificates and "Calcular", saving,
// reopening a stored certificate, and a save that fails.

#include "../CertificateFixture.h"
#include "../FormBench.h"
#include "../FormDriver.h"
#include "../NumberRefusal.h"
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

namespace {

const QString kSaveQuestion = QStringLiteral("Vol guardar el Projecte Actual?");
const QString kHeating = QStringLiteral("Disposa de calefacció la Instal·lació Individual?");

void seedReferenceRows() {
    QVERIFY(Db::exec(
        "INSERT INTO Clientes (IdCliente, titular, dni, tipusvia, direccion, numero, escalera, "
        "piso, puerta, codigopostal, poblacion, telefono) VALUES "
        "(1, 'Comunitat Major 5', 'H12345678', 'av.', 'Major', '5', 'A', '', '', '09990', "
        "'Poble del Client', '930000000')"));
    QVERIFY(Db::exec("INSERT INTO Empresa (IdEmpresa, nombre, dni) VALUES "
                     "(1, 'Gas Prova SL', 'B12345678')"));
    QVERIFY(Db::exec("INSERT INTO Individual (IdProyecto, Cliente, Direccion, Num, Esc, Piso, "
                     "Puerta, PotenciaNominal) VALUES (12, 'ABC', 'Major', '5', 'A', '2', '1', "
                     "23.3), (15, 'DEF', 'Major', '5', NULL, '3', '2', 28.5)"));
}

QComboBox* reference(const FormDriver& f, int i) {
    return f.at<QComboBox>("cboNumProjecte", i);
}

// Chooses a reference item as a user does: the list's activation.
void chooseReference(const FormDriver& f, int row, int item) {
    QComboBox* cbo = reference(f, row);
    cbo->setCurrentIndex(item);
    emit cbo->activated(item);
}

// Everything "Acceptar" asks for, less what `omit` names.
void fillForm(const FormDriver& f, const QStringList& omit = {}) {
    if (!omit.contains("holder"))
        f.choose("cboTitular", "Comunitat Major 5");
    if (!omit.contains("works"))
        f.click("optRealitzat");
    if (!omit.contains("use"))
        f.click("optDomestic");
    if (!omit.contains("gas"))
        f.click("optGN");
    if (!omit.contains("supply"))
        f.click("optCanalitzat");
    if (omit.contains("power"))
        f.type("txtPotenciaDisseny", "");
    if (omit.contains("total"))
        f.find<QLineEdit>("txtTotalInstalaciones")->clear();
    if (!omit.contains("une"))
        f.click("chkUne60670");
    if (!omit.contains("pressure"))
        f.find<QComboBox>("cboResistencia")->setCurrentIndex(2);
    if (!omit.contains("duration"))
        f.type("txtHoresProves", "1");
    if (omit.contains("documents"))
        f.click("chkCroquis"); // ticked for a new project: untick it
}

} // namespace

class TestComunaForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newProjectStartsEmpty();
    void acceptChecksInOrder_data();
    void acceptChecksInOrder();
    void calculateAndSave();
    void calculateStopsWithoutTable_data();
    void calculateStopsWithoutTable();
    void reopenAndSaveChangesNothing();
    void reopenShowsWhatIsStored();
    void failedSaveKeepsTheInput();
    void numberBoxesRefuseWhatIsNoNumber_data();
    void numberBoxesRefuseWhatIsNoNumber();
    void noHolderKeepsWhatWasTyped_data();
    void noHolderKeepsWhatWasTyped();

private:
    QWidget* openForm();

    FormBench m_bench;
};

void TestComunaForm::init() {
    QVERIFY(m_bench.open());
    seedReferenceRows();
    Accion = AccionCrear;
    TipoCertificado = TipoComuna;
    EsNova = false;
    RegComunaEscomesa = {};
}

void TestComunaForm::cleanup() {
    m_bench.close();
}

QWidget* TestComunaForm::openForm() {
    return WindowRegistry::open(TipoComuna, WindowRegistry::Kind::DataForm);
}

void TestComunaForm::newProjectStartsEmpty() {
    QVERIFY(Db::exec("INSERT INTO Comuna (IdProyecto) VALUES (1), (2), (7)"));
    FormDriver f(openForm());
    QVERIFY(f.isOpen());
    QCOMPARE(f.form()->windowTitle(), QString("CERTIFICAT D'INSTAL·LACIÓ COMUNA DE GAS"));
    QCOMPARE(f.find<QLabel>("lbNum")->text(), QString("8"));
    QCOMPARE(f.text("txtData"), QDate::currentDate().toString("dd/MM/yyyy"));
    QVERIFY(f.find<QCheckBox>("chkCroquis")->isChecked());
    QCOMPARE(f.text("txtPotenciaDisseny"), QString("0"));
    QCOMPARE(f.text("txtTotalInstalaciones"), QString("0"));
    QStringList items;
    for (int i = 0; i < f.find<QComboBox>("cboResistencia")->count(); ++i)
        items << f.find<QComboBox>("cboResistencia")->itemText(i);
    QCOMPARE(items, (QStringList{"", "0,05", "0,065", "0,56", "1,1", "4", "5", "7,1"}));
    QCOMPARE(f.find<QComboBox>("cboResistencia")->currentText(), QString());
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(reference(f, i)->count(), 2);
        QCOMPARE(reference(f, i)->currentIndex(), -1);
    }
    QCOMPARE(reference(f, 1)->itemText(1), QString("15-DEF-Major,5  3-2(28,5)"));
    QVERIFY(!m_bench.main()->isEnabled());
    QVERIFY(m_bench.messages().requests().isEmpty());
    // To look at the form: VESK_SHOTS names a folder for its picture.
    const QString shots = qEnvironmentVariable("VESK_SHOTS");
    if (!shots.isEmpty())
        f.form()->grab().save(shots + "/" + f.form()->objectName() + ".png");
}

void TestComunaForm::acceptChecksInOrder_data() {
    QTest::addColumn<QStringList>("omit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("style");
    auto row = [](const char* name, QStringList omit, const char* message, int style = 16) {
        QTest::newRow(name) << omit << QString::fromUtf8(message) << style;
    };
    row("holder", {"holder"}, "Falta seleccionar el Titular.");
    row("works", {"works"},
        "Falta marcar alguna de les opcions: Haver realitzat, Modificat, Ampliat o Revisat.");
    row("use", {"use"}, "Falta marcar l'ús.");
    row("gas", {"gas"}, "Falta marcar el tipus de gas.");
    row("supply", {"supply"}, "Falta marcar el tipus de subministrament.");
    row("design power", {"power"}, "Falta la Potència de Disseny.");
    row("total", {"total"}, "Falta el nombre d'instal·lacions individuals.");
    row("une", {"une"}, "Falta marcar les normes UNE.");
    row("pressure", {"pressure"},
        "Falta la pressió de les proves de resistència mecànica i estanquitat.");
    row("duration", {"duration"},
        "Falta la duració de les proves de resistència mecànica i estanquitat.");
    row("documents", {"documents"}, "No ha indicat la documentació que acompanya.");
    row("complete", {}, "Vol guardar el Projecte Actual?", 20);
    // The earlier check speaks first.
    row("holder before duration", {"duration", "holder"}, "Falta seleccionar el Titular.");
    row("use before gas", {"gas", "use"}, "Falta marcar l'ús.");
    row("gas before supply", {"supply", "gas"}, "Falta marcar el tipus de gas.");
    row("power before total", {"total", "power"}, "Falta la Potència de Disseny.");
    row("duration before documents", {"documents", "duration"},
        "Falta la duració de les proves de resistència mecànica i estanquitat.");
}

void TestComunaForm::acceptChecksInOrder() {
    QFETCH(QStringList, omit);
    QFETCH(QString, message);
    QFETCH(int, style);
    FormDriver f(openForm());
    fillForm(f, omit);
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbNo); // to a question, if one comes
    f.click("cmdAcceptar");

    const auto& requests = m_bench.messages().requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].text, message);
    QCOMPARE(requests[0].style, style);
    QCOMPARE(requests[0].title, QString(style == 16 ? "Error" : "Info"));
    QVERIFY(f.isOpen());
    QCOMPARE(rowCount("Comuna", 1), 0);
}

void TestComunaForm::calculateAndSave() {
    FormDriver f(openForm());
    fillForm(f);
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
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kHeating});
    QCOMPARE(m_bench.messages().requests()[0].style, 68);
    QCOMPARE(f.text("txtTotalInstalaciones"), QString("10"));
    QCOMPARE(f.text("txtPotenciaDisseny"), QString("114,21"));
    m_bench.messages().answer(MsgAnswer::vbNo);
    f.click("cmdCalcular");
    QCOMPARE(f.text("txtPotenciaDisseny"), QString("63,45"));

    f.click("optAltres");
    f.click("chkServitud");
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    QVERIFY(m_bench.main()->isEnabled());
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});

    const auto s1 = Db::query("SELECT * FROM Comuna WHERE IdProyecto = 1");
    const auto s2 = Db::query("SELECT * FROM Comuna2 WHERE IdProyecto = 1");
    QCOMPARE(s1.count(), 1);
    QCOMPARE(s2.count(), 1);
    QCOMPARE(s1.value("Cliente").toString(), QString("Comunitat Major 5"));
    QCOMPARE(s1.value("IdCliente").toInt(), 1);
    QCOMPARE(s1.value("Via").toString(), QString("Avinguda"));
    QCOMPARE(s2.value("DescVia").toString(), QString("Avinguda"));
    QCOMPARE(s1.value("PotenciaDiseño").toDouble(), 63.45);
    QCOMPARE(s1.value("NumInstalaciones").toInt(), 10);
    QCOMPARE(s1.value("Campo2").toInt(), 12);
    QCOMPARE(s1.value("Campo3").toInt(), 15);
    QCOMPARE(s1.value("Campo4").toInt(), 0);
    QCOMPARE(s1.value("Campo5").toInt(), 6);
    QCOMPARE(s1.value("Campo6").toInt(), 4);
    QCOMPARE(s1.value("Campo7").toInt(), 0);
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
    f.type("txtPotenciaDisseny", "99");
    f.typeAt("txtNumInstalaciones", 0, count);
    m_bench.messages().answer(MsgAnswer::vbNo);
    f.click("cmdCalcular");
    QCOMPARE(m_bench.messages().messageTexts(), messages);
    QCOMPARE(f.text("txtTotalInstalaciones"), total);
    QCOMPARE(f.text("txtPotenciaDisseny"), power);
}

// A stored certificate opened and accepted without touching anything is
// stored again byte for byte, columns no control shows included.
void TestComunaForm::reopenAndSaveChangesNothing() {
    {
        FormDriver f(openForm());
        fillForm(f);
        chooseReference(f, 2, 1);
        f.typeAt("txtNumInstalaciones", 2, "3");
        f.type("txtPotenciaDisseny", "1.234,50");
        f.find<QComboBox>("cboResistencia")->setEditText("3");
        f.type("txtPressioEntrada", "0,4");
        f.type("txtBloc", "B");
        f.click("chkPlanol");
        m_bench.messages().answer(MsgAnswer::vbYes);
        f.click("cmdAcceptar");
        QTRY_VERIFY(!f.isOpen());
    }
    QCOMPARE(Db::query("SELECT PotenciaDiseño FROM Comuna").value("PotenciaDiseño").toDouble(),
             1234.5);
    QVERIFY(Db::exec("UPDATE Comuna SET Campo1 = 'nova', Texto1 = 'text', CabalMaxim = 2.5, "
                     "PresionSalida = 0.05, Certificado = 1, MOPEntrada = '5', Campo9 = 'c9' "
                     "WHERE IdProyecto = 1"));
    QVERIFY(Db::exec("UPDATE Comuna2 SET Reglamentario = 'R', Poligono = 'P', Pais = 'ES' "
                     "WHERE IdProyecto = 1"));
    const auto sheet1 = storedRow("Comuna", 1);
    const auto sheet2 = storedRow("Comuna2", 1);

    Accion = AccionModificar;
    NumProyecto = 1;
    EsNova = true;
    m_bench.messages().clear();
    FormDriver f(openForm());
    QVERIFY(f.form()->windowTitle().endsWith(" -MODIFICACIÓ-"));
    QCOMPARE(f.find<QLabel>("lbTitular")->text(),
             QString("Titular-Promotor de la nova edificació"));
    QCOMPARE(reference(f, 2)->currentText(), QString("15-DEF-Major,5  3-2(28,5)"));
    QCOMPARE(reference(f, 0)->currentIndex(), -1);
    QCOMPARE(f.text("txtPotenciaDisseny"), QString("1.234,50"));
    QCOMPARE(f.at<QLineEdit>("txtNumInstalaciones", 2)->text(), QString("3"));
    QCOMPARE(f.at<QLineEdit>("txtNumInstalaciones", 0)->text(), QString());
    QVERIFY(f.find<QCheckBox>("chkPlanol")->isChecked());
    QVERIFY(m_bench.messages().requests().isEmpty());

    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});
    QCOMPARE(storedRow("Comuna", 1), sheet1);
    QCOMPARE(storedRow("Comuna2", 1), sheet2);
}

// What the fill shows of stored data: the stored address over the customer's
// (NIF and street type stay the customer's), a stored design power without
// counts, and a reference whose certificate is gone.
void TestComunaForm::reopenShowsWhatIsStored() {
    InicializarVariablesComuna();
    gIdCliente = 1;
    RegProyecto.Cliente = "Comunitat Major 5";
    RegProyecto.NifTitular = "VELL";
    RegProyecto.Via = "Plaça";
    RegProyecto.Direccion = "Antiga";
    RegProyecto.CodigoPostal = "08001";
    RegProyecto.Poblacion = "Barcelona";
    RegComunaEscomesa.PotenciaDiseño = 87.5;
    RegComunaEscomesa.NumInstalaciones = 14;
    RegComunaEscomesa.Campo2 = 99; // deleted since
    RegComunaEscomesa.Campo3 = 12;
    QVERIFY(GrabarProyectoComuna(3));
    RegComunaEscomesa = {};
    Accion = AccionModificar;
    NumProyecto = 3;
    FormDriver f(openForm());
    QCOMPARE(f.text("txtNif"), QString("H12345678"));
    QCOMPARE(f.find<QComboBox>("cboVia")->currentText(), QString("Avinguda"));
    QCOMPARE(f.text("txtAdreca"), QString("Antiga"));
    QCOMPARE(f.text("txtPoblacio"), QString("Barcelona"));
    QCOMPARE(f.text("txtPotenciaDisseny"), QString("87,50"));
    QCOMPARE(f.text("txtTotalInstalaciones"), QString("14"));
    QCOMPARE(reference(f, 0)->currentIndex(), -1);
    QCOMPARE(reference(f, 1)->currentText(), QString("12-ABC-Major,5 A 2-1(23,3)"));
    QCOMPARE(RegComunaEscomesa.Campo2, 99); // the id stays
    QVERIFY(m_bench.messages().requests().isEmpty());

    // Accepted as it stands, the stored design power and the id are kept.
    f.click("optRealitzat");
    f.click("optDomestic");
    f.click("optGN");
    f.click("optCanalitzat");
    f.click("chkUne60670");
    f.find<QComboBox>("cboResistencia")->setCurrentIndex(1);
    f.type("txtHoresProves", "1");
    f.click("chkCroquis");
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    const auto s1 = Db::query("SELECT * FROM Comuna WHERE IdProyecto = 3");
    QCOMPARE(s1.value("PotenciaDiseño").toDouble(), 87.5);
    QCOMPARE(s1.value("Campo2").toInt(), 99);
    QCOMPARE(s1.value("NifTitular").toString(), QString("H12345678"));
}

void TestComunaForm::failedSaveKeepsTheInput() {
    QVERIFY(Db::exec("CREATE TRIGGER full_disk BEFORE INSERT ON Comuna2 "
                     "BEGIN SELECT RAISE(ABORT, 'disc ple'); END"));
    FormDriver f(openForm());
    fillForm(f);
    f.type("txtAdreca", "Carrer Nou");
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    const auto& requests = m_bench.messages().requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[1].title, QString("Funciones - GrabarProyectoComuna"));
    QVERIFY(requests[1].text.contains("disc ple"));
    QVERIFY(f.isOpen());
    QCOMPARE(f.text("txtAdreca"), QString("Carrer Nou"));
    QVERIFY(!m_bench.main()->isEnabled());
    QCOMPARE(Db::query("SELECT * FROM Comuna").count(), 0);
}

// Text that is no number its member holds was saved as the old value or 0
// and the save reported done; a full stop multiplied the design power. Now
// the box is named and nothing is stored, or the number is stored as meant.
void TestComunaForm::numberBoxesRefuseWhatIsNoNumber_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index"); // -1: a single box
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refused"); // the label, or "" when saved
    QTest::addColumn<QString>("column");  // saved into Comuna
    QTest::addColumn<double>("value");
    QTest::newRow("design power with its unit") << "txtPotenciaDisseny" << -1 << "10 kW"
                                                << "Potència disseny"
                                                << "" << 0.0;
    QTest::newRow("design power typed with the stop") << "txtPotenciaDisseny" << -1 << "1.5"
                                                      << ""
                                                      << "PotenciaDiseño" << 1.5;
    QTest::newRow("design power as calculated") << "txtPotenciaDisseny" << -1 << "1.234,50"
                                                << ""
                                                << "PotenciaDiseño" << 1234.5;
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
    fillForm(f);
    f.type(index < 0 ? f.find<QLineEdit>(box) : f.at<QLineEdit>(box, index), typed);
    NumberRefusal::accept(m_bench, f, refused, "Comuna");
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
    f.choose("cboTitular", "Comunitat Major 5");
    f.type(box, typed);
    f.find<QComboBox>("cboTitular")->setCurrentIndex(-1);
    QCOMPARE(f.text(box), typed);
    QCOMPARE(f.text("txtNif"), QString("H12345678"));
    QVERIFY(m_bench.messages().requests().isEmpty());
}

QTEST_MAIN(TestComunaForm)
#include "tst_comuna_form.moc"
