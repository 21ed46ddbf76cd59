// The service-line form driven as a user would: opening, the accept checks in
// order, the reference counts, saving, reopening a stored certificate, and a
// save that fails.

#include "../CertificateFixture.h"
#include "../FormBench.h"
#include "../FormDriver.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/CertificateTypeList.h"
#include "certificates/escomesa/ProyectoEscomesa.h"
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
    if (!omit.contains("pressure"))
        f.find<QComboBox>("cboResistencia")->setCurrentIndex(2);
    if (!omit.contains("duration"))
        f.type("txtDurada", "1");
    if (omit.contains("documents"))
        f.click("chkCroquis"); // ticked for a new project: untick it
}

// A record whose stored project passes every check of "Acceptar" as shown.
void fillRecordForAccept() {
    gIdCliente = 1;
    RegProyecto.Cliente = "Comunitat Major 5";
    RegProyecto.Realizado = -1;
    RegProyecto.Domestico = -1;
    RegProyecto.GN = -1;
    RegProyecto.Canalitzat = -1;
    RegProyecto.ResistenciaMecanica = "4";
    RegProyecto.Duracion1 = "2";
    RegProyecto.Croquis = 1;
}

} // namespace

class TestEscomesaForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newProjectStartsEmpty();
    void acceptChecksInOrder_data();
    void acceptChecksInOrder();
    void calculateAndSave();
    void reopenAndSaveChangesNothing();
    void reopenShowsWhatIsStored();
    void emptiedCountStoresZero();
    void failedSaveKeepsTheInput();

private:
    QWidget* openForm();

    FormBench m_bench;
};

void TestEscomesaForm::init() {
    QVERIFY(m_bench.open());
    seedReferenceRows();
    Accion = AccionCrear;
    TipoCertificado = TipoEscomesa;
    EsNova = false;
    RegComunaEscomesa = {};
}

void TestEscomesaForm::cleanup() {
    m_bench.close();
}

QWidget* TestEscomesaForm::openForm() {
    return WindowRegistry::open(TipoEscomesa, WindowRegistry::Kind::DataForm);
}

void TestEscomesaForm::newProjectStartsEmpty() {
    QVERIFY(Db::exec("INSERT INTO Escomesa (IdProyecto) VALUES (1), (2), (7)"));
    FormDriver f(openForm());
    QVERIFY(f.isOpen());
    QCOMPARE(f.form()->windowTitle(), QString("CERTIFICAT D'ESCOMESA INTERIOR DE GAS"));
    QCOMPARE(f.find<QLabel>("lbNum")->text(), QString("8"));
    QVERIFY(f.find<QCheckBox>("chkCroquis")->isChecked());
    QVERIFY(!f.find<QCheckBox>("chkTecnica")->isChecked());
    QVERIFY(!f.find<QPushButton>("cmdInfo4")->isVisible());
    QCOMPARE(f.text("txtPotenciaDisseny"), QString("0"));
    QCOMPARE(f.text("txtTotalInstalaciones"), QString("0"));
    QStringList items;
    for (int i = 0; i < f.find<QComboBox>("cboResistencia")->count(); ++i)
        items << f.find<QComboBox>("cboResistencia")->itemText(i);
    QCOMPARE(items, (QStringList{"0,05", "0,065", "0,56", "1,1", "4", "5", "7,1"}));
    QCOMPARE(f.find<QComboBox>("cboResistencia")->currentText(), QString());
    QCOMPARE(reference(f, 2)->count(), 2);
    // Count boxes take any text; "Calcular" reads it.
    f.typeAt("txtNumInstalaciones", 0, "2,5");
    QCOMPARE(f.at<QLineEdit>("txtNumInstalaciones", 0)->text(), QString("2,5"));
    QVERIFY(!m_bench.main()->isEnabled());
    QVERIFY(m_bench.messages().requests().isEmpty());
    // To look at the form: VESK_SHOTS names a folder for its picture.
    const QString shots = qEnvironmentVariable("VESK_SHOTS");
    if (!shots.isEmpty())
        f.form()->grab().save(shots + "/" + f.form()->objectName() + ".png");
}

void TestEscomesaForm::acceptChecksInOrder_data() {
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
    row("pressure", {"pressure"},
        "Falta la pressió de les proves de resistència mecànica i estanquitat.");
    row("duration", {"duration"},
        "Falta la durada de les proves de resistència mecànica i estanquitat.");
    row("documents", {"documents"}, "No ha indicat la documentació que acompanya.");
    row("complete", {}, "Vol guardar el Projecte Actual?", 20);
    // The earlier check speaks first.
    row("works before documents", {"documents", "works"},
        "Falta marcar alguna de les opcions: Haver realitzat, Modificat, Ampliat o Revisat.");
    row("total before pressure", {"pressure", "total"},
        "Falta el nombre d'instal·lacions individuals.");
    row("pressure before duration", {"duration", "pressure"},
        "Falta la pressió de les proves de resistència mecànica i estanquitat.");
}

void TestEscomesaForm::acceptChecksInOrder() {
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
    QCOMPARE(rowCount("Escomesa", 1), 0);
}

void TestEscomesaForm::calculateAndSave() {
    FormDriver f(openForm());
    fillForm(f);
    chooseReference(f, 0, 0);
    chooseReference(f, 1, 1);
    // Halves go to the even count: 2,5 counts 2 and 3,5 counts 4.
    f.typeAt("txtNumInstalaciones", 0, "2,5");
    f.typeAt("txtNumInstalaciones", 1, "3,5");
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbNo);
    f.click("cmdCalcular");
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kHeating});
    QCOMPARE(f.text("txtTotalInstalaciones"), QString("6"));
    // (23,3 x 2 + 28,5 x 4) x 0,3
    QCOMPARE(f.text("txtPotenciaDisseny"), QString("48,18"));

    f.click("chkTecnica");
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    QVERIFY(m_bench.main()->isEnabled());
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});

    const auto s1 = Db::query("SELECT * FROM Escomesa WHERE IdProyecto = 1");
    const auto s2 = Db::query("SELECT * FROM Escomesa2 WHERE IdProyecto = 1");
    QCOMPARE(s1.count(), 1);
    QCOMPARE(s2.count(), 1);
    QCOMPARE(s1.value("Cliente").toString(), QString("Comunitat Major 5"));
    QCOMPARE(s1.value("Via").toString(), QString("Avinguda"));
    QCOMPARE(s1.value("PotenciaDiseño").toDouble(), 48.18);
    QCOMPARE(s1.value("NumInstalaciones").toInt(), 6);
    QCOMPARE(s1.value("Campo2").toInt(), 12);
    QCOMPARE(s1.value("Campo3").toInt(), 15);
    QCOMPARE(s1.value("Campo5").toInt(), 2);
    QCOMPARE(s1.value("Campo6").toInt(), 4);
    QCOMPARE(s1.value("Duracion").toString(), QString("1"));
    QCOMPARE(s1.value("ResistenciaMecanica").toString(), QString("0,56"));
    QCOMPARE(s1.value("Croquis").toInt(), 1);
    QCOMPARE(s2.value("Tecnica").toInt(), 1);
    QCOMPARE(s2.value("DescVia").toString(), QString("Avinguda"));
    QCOMPARE(s2.value("Domestico").toInt(), -1);
}

// A stored certificate opened and accepted without touching anything is
// stored again byte for byte, columns no control shows included.
void TestEscomesaForm::reopenAndSaveChangesNothing() {
    {
        FormDriver f(openForm());
        fillForm(f);
        chooseReference(f, 2, 1);
        f.typeAt("txtNumInstalaciones", 2, "3");
        f.type("txtPotenciaDisseny", "1.234,50");
        f.find<QComboBox>("cboResistencia")->setEditText("3");
        f.type("txtBloc", "B");
        f.click("chkTecnica");
        m_bench.messages().answer(MsgAnswer::vbYes);
        f.click("cmdAcceptar");
        QTRY_VERIFY(!f.isOpen());
    }
    QCOMPARE(Db::query("SELECT PotenciaDiseño FROM Escomesa").value("PotenciaDiseño").toDouble(),
             1234.5);
    QVERIFY(Db::exec("UPDATE Escomesa SET Campo1 = 'nova', Texto1 = 'text', Sdr = 11, "
                     "PresionServicio = 0.05, Certificado = 1, MOPEntrada = '5', Campo9 = 'c9', "
                     "Planol = 1, Aerea = -1 WHERE IdProyecto = 1"));
    QVERIFY(Db::exec("UPDATE Escomesa2 SET Reglamentario = 'R', Poligono = 'P', Pais = 'ES' "
                     "WHERE IdProyecto = 1"));
    const auto sheet1 = storedRow("Escomesa", 1);
    const auto sheet2 = storedRow("Escomesa2", 1);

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
    QVERIFY(f.find<QCheckBox>("chkTecnica")->isChecked()); // stored 1, read back ticked
    QVERIFY(m_bench.messages().requests().isEmpty());

    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});
    QCOMPARE(storedRow("Escomesa", 1), sheet1);
    QCOMPARE(storedRow("Escomesa2", 1), sheet2);
}

// What the fill shows of stored data: the stored address and street type over
// the customer's, though the customer's street type changed since (the NIF
// stays the customer's), a stored design power without counts, and a
// reference whose certificate is gone.
void TestEscomesaForm::reopenShowsWhatIsStored() {
    InicializarVariablesEscomesa();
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
    QVERIFY(GrabarProyectoEscomesa(3));
    RegComunaEscomesa = {};
    Accion = AccionModificar;
    NumProyecto = 3;
    FormDriver f(openForm());
    QCOMPARE(f.text("txtNif"), QString("H12345678"));
    QCOMPARE(f.find<QComboBox>("cboVia")->currentText(), QString("Plaça"));
    QCOMPARE(f.text("txtAdreca"), QString("Antiga"));
    QCOMPARE(f.text("txtPoblacio"), QString("Barcelona"));
    QCOMPARE(f.text("txtPotenciaDisseny"), QString("87,50"));
    QCOMPARE(f.text("txtTotalInstalaciones"), QString("14"));
    QCOMPARE(reference(f, 0)->currentIndex(), -1);
    QCOMPARE(reference(f, 1)->currentText(), QString("12-ABC-Major,5 A 2-1(23,3)"));
    QCOMPARE(RegComunaEscomesa.Campo2, 99); // the id stays
    QVERIFY(m_bench.messages().requests().isEmpty());

    // Accepted as it stands: the stored street type, design power and id stay.
    f.click("optRealitzat");
    f.click("optDomestic");
    f.click("optGN");
    f.click("optCanalitzat");
    f.find<QComboBox>("cboResistencia")->setCurrentIndex(1);
    f.type("txtDurada", "1");
    f.click("chkCroquis");
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    const auto s1 = Db::query("SELECT * FROM Escomesa WHERE IdProyecto = 3");
    QCOMPARE(s1.value("Via").toString(), QString("Plaça"));
    QCOMPARE(s1.value("PotenciaDiseño").toDouble(), 87.5);
    QCOMPARE(s1.value("Campo2").toInt(), 99);
}

// An emptied count box stores 0, not the count the project was stored with.
void TestEscomesaForm::emptiedCountStoresZero() {
    InicializarVariablesEscomesa();
    fillRecordForAccept();
    RegComunaEscomesa.Campo2 = 12;
    RegComunaEscomesa.Campo5 = 7;
    QVERIFY(GrabarProyectoEscomesa(4));
    Accion = AccionModificar;
    NumProyecto = 4;
    FormDriver f(openForm());
    QCOMPARE(f.at<QLineEdit>("txtNumInstalaciones", 0)->text(), QString("7"));
    f.typeAt("txtNumInstalaciones", 0, "");
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    QCOMPARE(Db::query("SELECT Campo5 FROM Escomesa WHERE IdProyecto = 4").value("Campo5").toInt(),
             0);
}

void TestEscomesaForm::failedSaveKeepsTheInput() {
    QVERIFY(Db::exec("CREATE TRIGGER full_disk BEFORE INSERT ON Escomesa2 "
                     "BEGIN SELECT RAISE(ABORT, 'disc ple'); END"));
    FormDriver f(openForm());
    fillForm(f);
    f.type("txtAdreca", "Carrer Nou");
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    const auto& requests = m_bench.messages().requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[1].title, QString("Funciones - Grabar Proyecto Escomesa"));
    QVERIFY(requests[1].text.contains("disc ple"));
    QVERIFY(f.isOpen());
    QCOMPARE(f.text("txtAdreca"), QString("Carrer Nou"));
    QVERIFY(!m_bench.main()->isEnabled());
    QCOMPARE(Db::query("SELECT * FROM Escomesa").count(), 0);
}

QTEST_MAIN(TestEscomesaForm)
#include "tst_escomesa_form.moc"
