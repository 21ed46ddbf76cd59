// The service-line form driven as a user would: the reference counts, saving,
// and an emptied count. What it does as the common-installation form does is
// in tests/certificates/comuna/tst_comuna_escomesa_form.

#include "../CertificateFixture.h"
#include "../FormBench.h"
#include "../FormDriver.h"
#include "../comuna/ComunaEscomesaForms.h"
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
using namespace ComunaEscomesaForms;

namespace {

// A record whose stored project passes every check of "Acceptar" as shown.
void fillRecordForAccept() {
    // Client id 1 and project members that pass Acceptar's checks; -1 is the set value of a flag,
    // as Domestico reads back -1 after a save in calculateAndSave.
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
    void calculateAndSave();
    void emptiedCountStoresZero();

private:
    QWidget* openForm();

    FormBench m_bench;
};

// Each test starts in create mode for the service-line type, with EsNova false and an emptied
// common record, so nothing stays from the test before.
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

// Opens the type's data form, which reads Accion and NumProyecto, so those are set before this is
// called.
QWidget* TestEscomesaForm::openForm() {
    return WindowRegistry::open(TipoEscomesa, WindowRegistry::Kind::DataForm);
}

void TestEscomesaForm::calculateAndSave() {
    FormDriver f(openForm());
    fillForm(f, TipoEscomesa);
    // Picks reference rows for the first two lines, whose values the calculation below uses.
    chooseReference(f, 0, 0);
    chooseReference(f, 1, 1);
    // Halves go to the even count: 2,5 counts 2 and 3,5 counts 4.
    f.typeAt("txtNumInstalaciones", 0, "2,5");
    f.typeAt("txtNumInstalaciones", 1, "3,5");
    // Only the heating question is asked, and No answers it; the message list is cleared first so
    // it holds this one message.
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbNo);
    f.click("cmdCalcular");
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kHeating});
    // The total is the sum of the two counts after rounding, 2 + 4.
    QCOMPARE(f.text("txtTotalInstalaciones"), QString("6"));
    // (23,3 x 2 + 28,5 x 4) x 0,3
    QCOMPARE(f.text("txtPotenciaDisseny"), QString("48,18"));

    // Ticked before saving; Escomesa2.Tecnica reads back 1.
    f.click("chkTecnica");
    m_bench.messages().clear();
    // Yes answers the save question, the only message Acceptar shows here.
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    // QTRY polls, as the form may close only after the click has returned.
    QTRY_VERIFY(!f.isOpen());
    // The main window is enabled again once the form has closed.
    QVERIFY(m_bench.main()->isEnabled());
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});

    // The save writes one row to each of the two tables, both keyed by project 1.
    const auto s1 = Db::query("SELECT * FROM Escomesa WHERE IdProyecto = 1");
    const auto s2 = Db::query("SELECT * FROM Escomesa2 WHERE IdProyecto = 1");
    QCOMPARE(s1.count(), 1);
    QCOMPARE(s2.count(), 1);
    QCOMPARE(s1.value("Cliente").toString(), QString("Comunitat Major 5"));
    QCOMPARE(s1.value("Via").toString(), QString("Avinguda"));
    // The design power shown as "48,18" is stored as the number 48.18.
    QCOMPARE(s1.value("PotenciaDiseño").toDouble(), 48.18);
    QCOMPARE(s1.value("NumInstalaciones").toInt(), 6);
    QCOMPARE(s1.value("Campo2").toInt(), 12);
    QCOMPARE(s1.value("Campo3").toInt(), 15);
    // Campo5 and Campo6 hold the two rounded counts, 2 and 4.
    QCOMPARE(s1.value("Campo5").toInt(), 2);
    QCOMPARE(s1.value("Campo6").toInt(), 4);
    QCOMPARE(s1.value("Duracion").toString(), QString("1"));
    QCOMPARE(s1.value("ResistenciaMecanica").toString(), QString("0,56"));
    QCOMPARE(s1.value("Croquis").toInt(), 1);
    QCOMPARE(s2.value("Tecnica").toInt(), 1);
    QCOMPARE(s2.value("DescVia").toString(), QString("Avinguda"));
    QCOMPARE(s2.value("Domestico").toInt(), -1);
}

// An emptied count box stores 0, not the count the project was stored with.
void TestEscomesaForm::emptiedCountStoresZero() {
    // Project 4 is saved directly through the record, with Campo5 = 7, which is what count box 0
    // shows on reopening.
    InicializarVariablesEscomesa();
    fillRecordForAccept();
    RegComunaEscomesa.Campo2 = 12;
    RegComunaEscomesa.Campo5 = 7;
    QVERIFY(GrabarProyectoEscomesa(4));
    // Modify mode with NumProyecto 4 makes the form load the saved project.
    Accion = AccionModificar;
    NumProyecto = 4;
    FormDriver f(openForm());
    QCOMPARE(f.at<QLineEdit>("txtNumInstalaciones", 0)->text(), QString("7"));
    // The emptied box is saved after Yes answers the save question.
    f.typeAt("txtNumInstalaciones", 0, "");
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    // Campo5 reads back 0, not the 7 it had.
    QCOMPARE(Db::query("SELECT Campo5 FROM Escomesa WHERE IdProyecto = 4").value("Campo5").toInt(),
             0);
}

QTEST_MAIN(TestEscomesaForm)
#include "tst_escomesa_form.moc"
