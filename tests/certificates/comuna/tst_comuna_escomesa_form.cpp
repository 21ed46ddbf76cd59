// What the common-installation and service-line forms do alike, one table
// over both types: a new project, the accept checks in order, a stored
// certificate reopened and accepted, what the fill shows of stored data, and
// a save that fails.

#include "../CertificateFixture.h"
#include "../FormBench.h"
#include "../FormDriver.h"
#include "ComunaEscomesaForms.h"

#include "certificates/comuna/ProyectoComuna.h"
#include "certificates/escomesa/ProyectoEscomesa.h"
#include "certificates/shared/RegComunaEscomesa.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace CertificateFixture;
using namespace ComunaEscomesaForms;

namespace {

// The tables a type stores its two sheets in.
QString sheet1Table(int tipo) {
    // Maps a certificate type to its first-sheet table; any value other than TipoComuna falls to
    // the service-line table.
    return tipo == TipoComuna ? QStringLiteral("Comuna") : QStringLiteral("Escomesa");
}
QString sheet2Table(int tipo) {
    // The second sheet is the first sheet's name with a 2 appended, so Comuna gives Comuna2.
    return sheet1Table(tipo) + QStringLiteral("2");
}

// Gives the lower-case prefix of data row names, as in "comuna: holder".
const char* typeName(int tipo) {
    return tipo == TipoComuna ? "comuna" : "escomesa";
}

} // namespace

// Drives the common-installation and service-line data forms through FormDriver on a FormBench,
// with each slot fed one row per case by its _data partner.
class TestComunaEscomesaForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newProjectStartsEmpty_data();
    void newProjectStartsEmpty();
    void acceptChecksInOrder_data();
    void acceptChecksInOrder();
    void reopenAndSaveChangesNothing_data();
    void reopenAndSaveChangesNothing();
    void reopenShowsWhatIsStored_data();
    void reopenShowsWhatIsStored();
    void failedSaveKeepsTheInput_data();
    void failedSaveKeepsTheInput();
    void typedKeysLeaveTheReference_data();
    void typedKeysLeaveTheReference();

private:
    // Opens the data form registered for the type; each test sets TipoCertificado before calling
    // this.
    QWidget* openForm(int tipo);

    // Holds the database, main window and scripted message boxes of one test; init opens the bench
    // and cleanup closes it.
    FormBench m_bench;
};

void TestComunaEscomesaForm::init() {
    QVERIFY(m_bench.open());
    seedReferenceRows();
    // Forms open in create mode unless a test switches Accion to AccionModificar; EsNova and the
    // shared record are cleared so no test inherits another's values.
    Accion = AccionCrear;
    EsNova = false;
    RegComunaEscomesa = {};
}

void TestComunaEscomesaForm::cleanup() {
    m_bench.close();
}

// Looks the form up by type number and form kind; each test wraps the returned widget in a
// FormDriver.
QWidget* TestComunaEscomesaForm::openForm(int tipo) {
    return WindowRegistry::open(tipo, WindowRegistry::Kind::DataForm);
}

// Gives per-type expectations for a brand-new form: its title, the resistance pressure list, which
// document box starts clear and whether the works help button shows.
void TestComunaEscomesaForm::newProjectStartsEmpty_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("pressures"); // the test pressures offered
    QTest::addColumn<QString>("unticked");      // a document box a new project leaves clear
    QTest::addColumn<bool>("worksHelp");        // whether the works help button shows
    // The common installation's pressure list begins with an empty item; the service line's does
    // not.
    QTest::newRow("comuna") << int(TipoComuna) << "CERTIFICAT D'INSTAL·LACIÓ COMUNA DE GAS"
                            << QStringList{"", "0,05", "0,065", "0,56", "1,1", "4", "5", "7,1"}
                            << "chkPlanol" << true;
    // The works help sheet has no counterpart for the service line.
    QTest::newRow("escomesa") << int(TipoEscomesa) << "CERTIFICAT D'ESCOMESA INTERIOR DE GAS"
                              << QStringList{"0,05", "0,065", "0,56", "1,1", "4", "5", "7,1"}
                              << "chkTecnica" << false;
}

void TestComunaEscomesaForm::newProjectStartsEmpty() {
    QFETCH(int, tipo);
    QFETCH(QString, title);
    QFETCH(QStringList, pressures);
    QFETCH(QString, unticked);
    QFETCH(bool, worksHelp);
    TipoCertificado = tipo;
    // Projects 1, 2 and 7 already exist, so the form must propose 8, one past the highest id, and
    // not 4, the row count plus one.
    QVERIFY(Db::exec("INSERT INTO " + sheet1Table(tipo) + " (IdProyecto) VALUES (1), (2), (7)"));
    FormDriver f(openForm(tipo));
    QVERIFY(f.isOpen());
    QCOMPARE(f.form()->windowTitle(), title);
    QCOMPARE(f.find<QLabel>("lbNum")->text(), QString("8"));
    // A new project's date is today, written as day/month/year.
    QCOMPARE(f.text("txtData"), QDate::currentDate().toString("dd/MM/yyyy"));
    QVERIFY(f.find<QCheckBox>("chkCroquis")->isChecked());
    QVERIFY(!f.find<QCheckBox>(unticked)->isChecked());
    QCOMPARE(f.find<QPushButton>("cmdInfo4")->isVisible(), worksHelp);
    QCOMPARE(f.text("txtPotenciaDisseny"), QString("0"));
    QCOMPARE(f.text("txtTotalInstalaciones"), QString("0"));
    QStringList items;
    for (int i = 0; i < f.find<QComboBox>("cboResistencia")->count(); ++i)
        items << f.find<QComboBox>("cboResistencia")->itemText(i);
    QCOMPARE(items, pressures);
    // No pressure is chosen yet, even on the service line, whose list has no empty item.
    QCOMPARE(f.find<QComboBox>("cboResistencia")->currentText(), QString());
    // Each of the three reference lists offers two items and starts with none selected.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(reference(f, i)->count(), 2);
        QCOMPARE(reference(f, i)->currentIndex(), -1);
    }
    QCOMPARE(reference(f, 1)->itemText(1), QString("15-DEF-Major,5  3-2(28,5)"));
    // Count boxes take any text; "Calcular" reads it.
    f.typeAt("txtNumInstalaciones", 0, "2,5");
    // The text stays as typed, comma and all; nothing checks it on entry.
    QCOMPARE(f.at<QLineEdit>("txtNumInstalaciones", 0)->text(), QString("2,5"));
    // The open data form keeps the main window disabled, and opening it raised no message box.
    QVERIFY(!m_bench.main()->isEnabled());
    QVERIFY(m_bench.messages().requests().isEmpty());
    // To look at the form: VESK_SHOTS names a folder for its picture.
    const QString shots = qEnvironmentVariable("VESK_SHOTS");
    // A picture is saved only when the variable is set, and it is named after the form's
    // objectName.
    if (!shots.isEmpty())
        f.form()->grab().save(shots + "/" + f.form()->objectName() + ".png");
}

// Each row leaves out the named inputs and expects accept to stop with that message; style is the
// box style the bench expects, 16 unless the row gives another.
void TestComunaEscomesaForm::acceptChecksInOrder_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("omit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("style");
    // Rows are named "type: case", and style defaults to 16.
    auto row = [](int tipo, const char* name, QStringList omit, const char* message,
                  int style = 16) {
        QTest::addRow("%s: %s", typeName(tipo), name)
            << tipo << omit << QString::fromUtf8(message) << style;
    };
    const char* works =
        "Falta marcar alguna de les opcions: Haver realitzat, Modificat, Ampliat o Revisat.";
    const char* pressure = "Falta la pressió de les proves de resistència mecànica i estanquitat.";
    for (int tipo : {TipoComuna, TipoEscomesa}) {
        row(tipo, "holder", {"holder"}, "Falta seleccionar el Titular.");
        row(tipo, "works", {"works"}, works);
        row(tipo, "use", {"use"}, "Falta marcar l'ús.");
        row(tipo, "gas", {"gas"}, "Falta marcar el tipus de gas.");
        row(tipo, "supply", {"supply"}, "Falta marcar el tipus de subministrament.");
        row(tipo, "design power", {"power"}, "Falta la Potència de Disseny.");
        row(tipo, "total", {"total"}, "Falta el nombre d'instal·lacions individuals.");
        row(tipo, "pressure", {"pressure"}, pressure);
        row(tipo, "documents", {"documents"}, "No ha indicat la documentació que acompanya.");
        // With nothing omitted every check passes, and the save question appears instead, with
        // style 20.
        row(tipo, "complete", {}, "Vol guardar el Projecte Actual?", 20);
    }
    // Only the common installation asks for the norms; the two say "duration"
    // in words of their own.
    row(TipoComuna, "une", {"une"}, "Falta marcar les normes UNE.");
    row(TipoComuna, "duration", {"duration"},
        "Falta la duració de les proves de resistència mecànica i estanquitat.");
    row(TipoEscomesa, "duration", {"duration"},
        "Falta la durada de les proves de resistència mecànica i estanquitat.");
    // The earlier check speaks first.
    row(TipoComuna, "holder before duration", {"duration", "holder"},
        "Falta seleccionar el Titular.");
    row(TipoComuna, "use before gas", {"gas", "use"}, "Falta marcar l'ús.");
    row(TipoComuna, "gas before supply", {"supply", "gas"}, "Falta marcar el tipus de gas.");
    row(TipoComuna, "power before total", {"total", "power"}, "Falta la Potència de Disseny.");
    row(TipoComuna, "duration before documents", {"documents", "duration"},
        "Falta la duració de les proves de resistència mecànica i estanquitat.");
    row(TipoEscomesa, "works before documents", {"documents", "works"}, works);
    row(TipoEscomesa, "total before pressure", {"pressure", "total"},
        "Falta el nombre d'instal·lacions individuals.");
    row(TipoEscomesa, "pressure before duration", {"duration", "pressure"}, pressure);
}

// Fills the form except for the omitted parts, presses accept and expects the refusal message.
void TestComunaEscomesaForm::acceptChecksInOrder() {
    QFETCH(int, tipo);
    QFETCH(QStringList, omit);
    QFETCH(QString, message);
    QFETCH(int, style);
    TipoCertificado = tipo;
    FormDriver f(openForm(tipo));
    fillForm(f, tipo, omit);
    m_bench.acceptIsRefusedWith(f, message, style);
    // A failed QCOMPARE inside the helper returns only from the helper, so the failure is checked
    // here to end the row before the table check.
    if (QTest::currentTestFailed())
        return;
    // No row for project 1 reaches the first sheet in any case, the complete one included.
    QCOMPARE(rowCount(sheet1Table(tipo), 1), 0);
}

// Per type: extra box/text pairs to type, a box to tick, and an UPDATE assignment list for
// first-sheet columns that no control shows.
void TestComunaEscomesaForm::reopenAndSaveChangesNothing_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("typed");    // box, text, box, text...
    QTest::addColumn<QString>("ticked");       // a box ticked, read back ticked
    QTest::addColumn<QString>("hiddenSheet1"); // columns no control shows
    QTest::newRow("comuna") << int(TipoComuna) << QStringList{"txtPressioEntrada", "0,4"}
                            << "chkPlanol"
                            << "Campo1 = 'nova', Texto1 = 'text', CabalMaxim = 2.5, "
                               "PresionSalida = 0.05, Certificado = 1, MOPEntrada = '5', "
                               "Campo9 = 'c9'";
    // chkTecnica: stored 1, read back ticked.
    QTest::newRow("escomesa") << int(TipoEscomesa) << QStringList{} << "chkTecnica"
                              << "Campo1 = 'nova', Texto1 = 'text', Sdr = 11, "
                                 "PresionServicio = 0.05, Certificado = 1, MOPEntrada = '5', "
                                 "Campo9 = 'c9', Planol = 1, Aerea = -1";
}

// A stored certificate opened and accepted without touching anything is
// stored again byte for byte, columns no control shows included.
void TestComunaEscomesaForm::reopenAndSaveChangesNothing() {
    QFETCH(int, tipo);
    QFETCH(QStringList, typed);
    QFETCH(QString, ticked);
    QFETCH(QString, hiddenSheet1);
    TipoCertificado = tipo;
    const QString table1 = sheet1Table(tipo);
    const QString table2 = sheet2Table(tipo);
    {
        FormDriver f(openForm(tipo));
        fillForm(f, tipo);
        // The third reference gets its second item and the only count, 3; the reopen must restore
        // these and leave the first reference and its count empty.
        chooseReference(f, 2, 1);
        f.typeAt("txtNumInstalaciones", 2, "3");
        // Design power is typed with a dot for thousands and a comma for decimals, and must be
        // stored as 1234.5.
        f.type("txtPotenciaDisseny", "1.234,50");
        f.find<QComboBox>("cboResistencia")->setEditText("3");
        // typed holds box/text pairs; the loop stops before an unpaired last entry.
        for (qsizetype i = 0; i + 1 < typed.size(); i += 2)
            f.type(typed[i], typed[i + 1]);
        f.type("txtBloc", "B");
        f.click(ticked);
        // The scripted Yes answers the save question that accept raises.
        m_bench.messages().answer(MsgAnswer::vbYes);
        f.click("cmdAcceptar");
        // The form closes only after the save, so QTRY polls until it has gone.
        QTRY_VERIFY(!f.isOpen());
    }
    QCOMPARE(Db::query("SELECT PotenciaDiseño FROM " + table1).value("PotenciaDiseño").toDouble(),
             1234.5);
    // Hidden first-sheet columns and second-sheet columns get values the form never wrote, to show
    // that reopening and saving keeps them.
    QVERIFY(Db::exec("UPDATE " + table1 + " SET " + hiddenSheet1 + " WHERE IdProyecto = 1"));
    QVERIFY(Db::exec("UPDATE " + table2 +
                     " SET Reglamentario = 'R', Poligono = 'P', Pais = 'ES' WHERE IdProyecto = 1"));
    // Both rows are captured after these updates and compared with the rows stored at the end.
    const auto sheet1 = storedRow(table1, 1);
    const auto sheet2 = storedRow(table2, 1);

    Accion = AccionModificar;
    NumProyecto = 1;
    EsNova = true;
    // Cleared so the later check sees only the messages of this second pass.
    m_bench.messages().clear();
    FormDriver f(openForm(tipo));
    QVERIFY(f.form()->windowTitle().endsWith(" -MODIFICACIÓ-"));
    QCOMPARE(f.find<QLabel>("lbTitular")->text(),
             QString("Titular-Promotor de la nova edificació"));
    QCOMPARE(reference(f, 2)->currentText(), QString("15-DEF-Major,5  3-2(28,5)"));
    QCOMPARE(reference(f, 0)->currentIndex(), -1);
    // The stored 1234.5 comes back in the same thousands-and-comma form it was typed in.
    QCOMPARE(f.text("txtPotenciaDisseny"), QString("1.234,50"));
    QCOMPARE(f.at<QLineEdit>("txtNumInstalaciones", 2)->text(), QString("3"));
    QCOMPARE(f.at<QLineEdit>("txtNumInstalaciones", 0)->text(), QString());
    QVERIFY(f.find<QCheckBox>(ticked)->isChecked());
    // Reopening raised no message box, not even a load error.
    QVERIFY(m_bench.messages().requests().isEmpty());

    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    // The save question is the second accept's only message.
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});
    QCOMPARE(storedRow(table1, 1), sheet1);
    QCOMPARE(storedRow(table2, 1), sheet2);
}

// Each row lists first-sheet columns and the values accept must store in them.
void TestComunaEscomesaForm::reopenShowsWhatIsStored_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QVariantMap>("stored"); // what the accept stores
    // Both show the stored street type, though the customer's is another;
    // the common installation takes the customer's NIF.
    QTest::newRow("comuna") << int(TipoComuna)
                            << QVariantMap{{"Via", "Plaça"},
                                           {"PotenciaDiseño", 87.5},
                                           {"Campo2", 99},
                                           {"NifTitular", "H12345678"}};
    QTest::newRow("escomesa") << int(TipoEscomesa)
                              << QVariantMap{
                                     {"Via", "Plaça"}, {"PotenciaDiseño", 87.5}, {"Campo2", 99}};
}

// What the fill shows of stored data: the stored address over the customer's
// (its street type included; the NIF as the type says), a stored
// design power without counts, and a reference whose certificate is gone.
void TestComunaEscomesaForm::reopenShowsWhatIsStored() {
    QFETCH(int, tipo);
    QFETCH(QVariantMap, stored);
    TipoCertificado = tipo;
    // The type's reset runs first; the record is then filled by hand and saved as project 3
    // directly, without the form.
    if (tipo == TipoComuna)
        InicializarVariablesComuna();
    else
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
    QVERIFY(tipo == TipoComuna ? GrabarProyectoComuna(3) : GrabarProyectoEscomesa(3));
    // The record is cleared so anything the form shows can come only from the stored rows.
    RegComunaEscomesa = {};
    Accion = AccionModificar;
    NumProyecto = 3;
    FormDriver f(openForm(tipo));
    // Both types show H12345678 rather than the saved VELL; only the common installation's row
    // list expects that NIF back in storage.
    QCOMPARE(f.text("txtNif"), QString("H12345678"));
    QCOMPARE(f.find<QComboBox>("cboVia")->currentText(), QString("Plaça"));
    QCOMPARE(f.text("txtAdreca"), QString("Antiga"));
    QCOMPARE(f.text("txtPoblacio"), QString("Barcelona"));
    // 87.5 is shown with a decimal comma and two places.
    QCOMPARE(f.text("txtPotenciaDisseny"), QString("87,50"));
    QCOMPARE(f.text("txtTotalInstalaciones"), QString("14"));
    // Reference 0 belongs to Campo2: id 99 has no row, so nothing is selected, yet the record
    // keeps 99. Reference 1 shows the item for Campo3 12.
    QCOMPARE(reference(f, 0)->currentIndex(), -1);
    QCOMPARE(reference(f, 1)->currentText(), QString("12-ABC-Major,5 A 2-1(23,3)"));
    QCOMPARE(RegComunaEscomesa.Campo2, 99); // the id stays
    QVERIFY(m_bench.messages().requests().isEmpty());

    // Accepted as it stands: the stored design power and the id are kept.
    f.click("optRealitzat");
    f.click("optDomestic");
    f.click("optGN");
    f.click("optCanalitzat");
    // Only the common installation needs a UNE norm ticked to pass the accept checks.
    if (tipo == TipoComuna)
        f.click("chkUne60670");
    // Index 1 is 0,05 on the common installation, after its blank item, and 0,065 on the service
    // line; both are real pressures.
    f.find<QComboBox>("cboResistencia")->setCurrentIndex(1);
    f.type(durationBox(tipo), "1");
    f.click("chkCroquis");
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    const auto s1 = Db::query("SELECT * FROM " + sheet1Table(tipo) + " WHERE IdProyecto = 3");
    // Each listed column is compared as a string against its expected value.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        QCOMPARE(s1.value(it.key()).toString(), it.value().toString());
}

// The failure titles differ between the types, spacing included.
void TestComunaEscomesaForm::failedSaveKeepsTheInput_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("title"); // of the save's failure
    QTest::newRow("comuna") << int(TipoComuna) << "Funciones - GrabarProyectoComuna";
    QTest::newRow("escomesa") << int(TipoEscomesa) << "Funciones - Grabar Proyecto Escomesa";
}

void TestComunaEscomesaForm::failedSaveKeepsTheInput() {
    QFETCH(int, tipo);
    QFETCH(QString, title);
    TipoCertificado = tipo;
    // A trigger aborts any insert into the second sheet with the text 'disc ple', so the save
    // fails after the accept checks have passed.
    QVERIFY(Db::exec("CREATE TRIGGER full_disk BEFORE INSERT ON " + sheet2Table(tipo) +
                     " BEGIN SELECT RAISE(ABORT, 'disc ple'); END"));
    FormDriver f(openForm(tipo));
    fillForm(f, tipo);
    f.type("txtAdreca", "Carrer Nou");
    // Cleared so that the save question is request 0 and the failure report is request 1.
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    const auto& requests = m_bench.messages().requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[1].title, title);
    QVERIFY(requests[1].text.contains("disc ple"));
    // After the failure the form stays open with the typed address, the main window stays disabled
    // and the first sheet holds no row.
    QVERIFY(f.isOpen());
    QCOMPARE(f.text("txtAdreca"), QString("Carrer Nou"));
    QVERIFY(!m_bench.main()->isEnabled());
    QCOMPARE(Db::query("SELECT * FROM " + sheet1Table(tipo)).count(), 0);
}

// Keys typed into a reference list: digit prefixes, another item's full id, the chosen item's id,
// a letter, a blank and an item's text.
void TestComunaEscomesaForm::typedKeysLeaveTheReference_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("typed");
    for (const int tipo : {int(TipoComuna), int(TipoEscomesa)}) {
        auto row = [tipo](const char* name, const char* typed) {
            QTest::addRow("%s: %s", typeName(tipo), name) << tipo << QString(typed);
        };
        row("1 starts 101 and 12", "1");
        row("10 starts 101", "10");
        row("101 is another item's number", "101");
        row("15 is the chosen item's number", "15");
        row("the first letter of a holder", "A");
        row("a blank", " ");
        row("an item's text", "12-ABC");
    }
}

// A reference changes only when an item is chosen from its list: typed
// characters do nothing, the design power included; choosing from the list,
// or with the arrows, still works afterwards.
void TestComunaEscomesaForm::typedKeysLeaveTheReference() {
    QFETCH(int, tipo);
    QFETCH(QString, typed);
    TipoCertificado = tipo;
    // Project 101 adds a third item to the first reference list, and its id shares the prefix 1
    // with 12 and 15.
    QVERIFY(Db::exec("INSERT INTO Individual (IdProyecto, Cliente, PotenciaNominal) "
                     "VALUES (101, 'GHI', 8)"));
    FormDriver f(openForm(tipo));
    QComboBox* cbo = reference(f, 0);
    // Item 1 is the certificate with id 15, as the Campo2 check below confirms.
    const QString item15 = cbo->itemText(1);
    f.pick(cbo, item15);
    QCOMPARE(RegComunaEscomesa.Campo2, 15);
    f.typeAt("txtNumInstalaciones", 0, "2");
    // Calcular asks about heating, and the scripted No answers it; the design power read
    // afterwards is the value compared.
    auto designPower = [&] {
        m_bench.messages().answer(MsgAnswer::vbNo); // no heating
        f.click("cmdCalcular");
        return f.text("txtPotenciaDisseny");
    };
    const QString power15 = designPower();

    cbo->setFocus();
    // Typing into the focused list must not move the selection, change Campo2 or change the
    // computed power.
    QTest::keyClicks(cbo, typed);
    QCOMPARE(cbo->currentText(), item15);
    QCOMPARE(RegComunaEscomesa.Campo2, 15);
    QCOMPARE(designPower(), power15);

    // Item 2 is project 101, whose power differs, so the computed design power must change.
    f.pick(cbo, cbo->itemText(2));
    QCOMPARE(RegComunaEscomesa.Campo2, 101);
    QVERIFY(designPower() != power15);
    // The Up arrow steps back to item 1 and sets Campo2 to 15 again.
    QTest::keyClick(cbo, Qt::Key_Up);
    QCOMPARE(cbo->currentText(), item15);
    QCOMPARE(RegComunaEscomesa.Campo2, 15);
}

QTEST_MAIN(TestComunaEscomesaForm)
#include "tst_comuna_escomesa_form.moc"
