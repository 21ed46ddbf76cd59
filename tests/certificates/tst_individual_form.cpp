/*
 * Checks the individual-certificate data form opened through WindowRegistry on a FormBench, which
 * holds the database, the main window and the scripted messages. Together the tests cover what a
 * new project shows, the order of the checks Acceptar makes, what is stored in the two project
 * tables Individual and Individual2, a round trip that must leave the stored rows unchanged,
 * failed saves, closing by Cancel·lar or the title bar, refreshing the holder, the info sheet, the
 * window's fit on a small screen, label placement, refused number boxes and customers without a
 * name. init seeds reference rows and resets the globals Accion, TipoCertificado and EsNova that
 * the form reads when it opens or when Acceptar is clicked. fillForm completes every field
 * Acceptar asks for, so each test starts from a form that would save.
 */
#include "CertificateFixture.h"
#include "FormBench.h"
#include "FormDriver.h"
#include "LaptopScreen.h"
#include "NumberRefusal.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/CertificateTypeList.h"
#include "certificates/individual/ProyectoIndividual.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"
#include "reports/Info2Window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

using namespace CertificateFixture;

namespace {

const QString kYes = QStringLiteral("yes");
// The last question Acceptar asks once every check passes; the queued answer decides whether
// anything is stored.
const QString kSaveQuestion = QStringLiteral("Vol guardar el Projecte Actual?");

// Customer 1 has a full address and NIF, used by fillForm and the stored-value checks; customer 2
// has only a name; company 1 supplies the e-mail and the name stored with each project.
void seedReferenceRows() {
    QVERIFY(Db::exec("INSERT INTO Poblaciones (IdCodigoPostal, Poblacion, Nombre) VALUES "
                     "('09990', 'POBLE-09990', 'Poble de Prova')"));
    QVERIFY(Db::exec(
        "INSERT INTO Clientes (IdCliente, titular, dni, tipusvia, direccion, numero, escalera, "
        "piso, puerta, codigopostal, poblacion, telefono, Provincia, Municipi) VALUES "
        "(1, 'Anna Puig', '12345678Z', 'av.', 'Major', '3', 'A', '2', '1', '09990', "
        "'Poble del Client', '930000000', 'Barcelona', 'Poble')"));
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular) VALUES (2, 'Bernat Vila')"));
    QVERIFY(Db::exec("INSERT INTO Empresa (IdEmpresa, nombre, dni, campo1) VALUES "
                     "(1, 'Gas Prova SL', 'B12345678', 'info@gasprova.cat')"));
}

// Everything "Acceptar" asks for, less what `omit` names.
void fillForm(const FormDriver& f, const QStringList& omit = {}) {
    // Each name in `omit` leaves out that step, except "power", which blanks the sum afterwards,
    // and "documents", which unticks the box ticked by default.
    if (!omit.contains("holder"))
        f.choose("cboTitular", "Anna Puig");
    if (!omit.contains("works"))
        f.click("optRealitzat");
    if (!omit.contains("gas"))
        f.click("optGN");
    if (!omit.contains("use"))
        f.click("optDomestic");
    if (!omit.contains("supply"))
        f.click("optCanalitzat");
    if (!omit.contains("appliances")) {
        // 2 × 24,4 = 48,8 and 20,5 are the two largest, both in full: 69,3, which is above 30, so
        // Sumar writes 76,23.
        f.typeAt("quantitat", 0, "2");
        f.typeAt("potencia", 0, "24,4");
        f.typeAt("quantitat", 1, "1");
        f.typeAt("potencia", 1, "20,5");
    }
    // Clicked even when the appliances are omitted, so the nominal power is then 0 rather than
    // left as opened.
    f.click("cmdSumar");
    if (omit.contains("power"))
        f.type("txtPotenciaNominal", "");
    if (!omit.contains("une"))
        f.click("chkUne60670");
    if (!omit.contains("pressure"))
        f.find<QComboBox>("cboResistencia")->setCurrentIndex(1);
    if (!omit.contains("duration"))
        f.type("txtHoresProves", "1");
    if (omit.contains("documents"))
        f.click("chkCroquis"); // ticked for a new project: untick it
}

} // namespace

// Each test opens its own form on the bench; the globals set in init or in the test choose between
// create and modify mode and the new-building wording.
class TestIndividualForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newProjectStartsEmpty();
    void acceptChecksInOrder_data();
    void acceptChecksInOrder();
    void noToSaveWritesNothing();
    void acceptSavesTheForm();
    void reopenAndSaveChangesNothing();
    void failedSaveKeepsTheInput();
    void cancelAndTheMainWindow();
    void titleBarClosesAsCancelar();
    void addHolderShowsCurrentData();
    void worksInfoSheetFollowsRealitzat();
    void fitsALaptopScreen();
    void eachAddressPartHasItsLabel();
    void numberBoxesRefuseWhatIsNoNumber_data();
    void numberBoxesRefuseWhatIsNoNumber();
    void aCustomerWithoutANameIsLeftOut();

private:
    // Opens the data form for the individual type as the globals then stand; the form disables the
    // main window while open.
    QWidget* openForm();

    // Holds the database, the main window and the message capture for one test; opened in init,
    // closed in cleanup.
    FormBench m_bench;
};

void TestIndividualForm::init() {
    QVERIFY(m_bench.open());
    seedReferenceRows();
    Accion = AccionCrear;
    // EsNova starts false; tests that need the new-building case set it themselves.
    TipoCertificado = TipoIndividual;
    EsNova = false;
}

void TestIndividualForm::cleanup() {
    m_bench.close();
}

QWidget* TestIndividualForm::openForm() {
    return WindowRegistry::open(TipoIndividual, WindowRegistry::Kind::DataForm);
}

void TestIndividualForm::newProjectStartsEmpty() {
    // The next project number comes from the highest stored one: 7 + 1 = 8, not the count plus one
    // (4) or the first gap (3).
    QVERIFY(Db::exec("INSERT INTO Individual (IdProyecto) VALUES (1), (2), (7)"));
    FormDriver f(openForm());
    QVERIFY(f.isOpen());
    QCOMPARE(f.find<QLabel>("lbNum")->text(), QString("8"));
    QCOMPARE(f.text("txtData"), QDate::currentDate().toString("dd/MM/yyyy"));
    QVERIFY(f.find<QCheckBox>("chkCroquis")->isChecked());
    QCOMPARE(f.find<QComboBox>("cboVia")->currentText().toUpper(), QString("CARRER"));
    QCOMPARE(f.find<QComboBox>("cboResistencia")->itemText(0), QString());
    QCOMPARE(f.text("txtPotenciaNominal"), QString("0"));
    // All nine kcal/h cells are read-only while their rows have no quantity.
    for (int i = 0; i < 9; ++i)
        QVERIFY(f.at<QLineEdit>("PotenciaKcal", i)->isReadOnly());
    // The main window stays disabled for as long as the data form is open.
    QVERIFY(!m_bench.main()->isEnabled());
    QVERIFY(m_bench.messages().requests().isEmpty());
}

void TestIndividualForm::acceptChecksInOrder_data() {
    QTest::addColumn<QStringList>("omit");
    QTest::addColumn<bool>("esNova");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("style");
    // Each row names the fields left out, the first message expected and its style, 16 by default;
    // `nova` sets EsNova for the documents check.
    auto row = [](const char* name, QStringList omit, const char* message, int style = 16,
                  bool nova = false) {
        QTest::newRow(name) << omit << nova << QString::fromUtf8(message) << style;
    };
    row("holder", {"holder"}, "Falta seleccionar el Titular.");
    row("works", {"works"},
        "Falta marcar alguna de les opcions: Haver realitzat, Modificat, Ampliat o Revisat.");
    row("gas", {"gas"}, "Falta marcar el tipus de gas.");
    row("use", {"use"}, "Falta marcar l'ús.");
    row("supply", {"supply"}, "Falta marcar el tipus de subministrament.");
    row("power", {"power"},
        "Falta la Potència Nominal simultània d'utilització. Prem-hi Sumar kW per realitzar el "
        "càlcul.");
    // Without appliances the form asks a question (style 324) instead of refusing outright; the
    // bench answers it so that nothing is saved.
    row("no appliances asks", {"appliances"}, "No hi ha cap aparell, vol continuar?", 324);
    row("une", {"une"}, "Falta marcar les normes UNE.");
    row("pressure", {"pressure"},
        "Falta la pressió de les proves de resistència mecànica i estanquitat.");
    row("duration", {"duration"},
        "Falta la duració de les proves de resistència mecànica i estanquitat.");
    // The accompanying documents are required only for a new building.
    row("documents, new building", {"documents"}, "No ha indicat la documentació que acompanya.",
        16, true);
    // With EsNova false the missing documents pass, and the save question (style 20) is reached.
    row("documents optional otherwise", {"documents"}, "Vol guardar el Projecte Actual?", 20);
    row("complete", {}, "Vol guardar el Projecte Actual?", 20);
    // The earlier check speaks first.
    row("holder before duration", {"duration", "holder"}, "Falta seleccionar el Titular.");
    row("works before gas", {"gas", "works"},
        "Falta marcar alguna de les opcions: Haver realitzat, Modificat, Ampliat o Revisat.");
    row("supply before une", {"une", "supply"}, "Falta marcar el tipus de subministrament.");
    row("pressure before documents", {"documents", "pressure"},
        "Falta la pressió de les proves de resistència mecànica i estanquitat.", 16, true);
}

void TestIndividualForm::acceptChecksInOrder() {
    QFETCH(QStringList, omit);
    QFETCH(bool, esNova);
    QFETCH(QString, message);
    QFETCH(int, style);
    FormDriver f(openForm());
    fillForm(f, omit);
    // Set after the form has opened: the documents check reads EsNova when Acceptar is clicked.
    EsNova = esNova;
    m_bench.acceptIsRefusedWith(f, message, style);
    if (QTest::currentTestFailed())
        return;
    // A refused Acceptar stores no project 1.
    QCOMPARE(rowCount("Individual", 1), 0);
}

void TestIndividualForm::noToSaveWritesNothing() {
    FormDriver f(openForm());
    fillForm(f);
    f.type("txtAdreca", "Carrer Nou");
    m_bench.messages().clear();
    // No to the save question: only that question is asked, the form stays with its input, and
    // neither table gets a row.
    m_bench.messages().answer(MsgAnswer::vbNo);
    f.click("cmdAcceptar");
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});
    QVERIFY(f.isOpen());
    QCOMPARE(f.text("txtAdreca"), QString("Carrer Nou"));
    QCOMPARE(Db::query("SELECT * FROM Individual").count(), 0);
    QCOMPARE(Db::query("SELECT * FROM Individual2").count(), 0);
    QVERIFY(!m_bench.main()->isEnabled());
}

void TestIndividualForm::acceptSavesTheForm() {
    FormDriver f(openForm());
    fillForm(f);
    // Row index 2 is stored in the columns ending in 3, so columns count rows from 1.
    f.typeAt("quantitat", 2, "2,5");
    f.typeAt("potencia", 2, "9,3");
    f.typeAt("contrasenya", 2, "ab-12");
    f.typeAt("instalatprevist", 2, "p");
    // Row index 5 lies on the second sheet and is stored in Individual2 as Cantidad6.
    f.typeAt("quantitat", 5, "1,5"); // sheet 2
    f.find<QComboBox>("cboVia")->setCurrentIndex(f.find<QComboBox>("cboVia")->findText("Ronda"));
    f.type("txtCodiPostal", "08999");
    f.type("txtPoblacio", "Sant Joan");
    f.type("txtBloc", "B3");
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    // Waits, because the form closes after the click has returned.
    QTRY_VERIFY(!f.isOpen());
    QVERIFY(m_bench.main()->isEnabled());
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});

    const auto s1 = Db::query("SELECT * FROM Individual WHERE IdProyecto = 1");
    const auto s2 = Db::query("SELECT * FROM Individual2 WHERE IdProyecto = 1");
    QCOMPARE(s1.count(), 1);
    QCOMPARE(s2.count(), 1);
    QCOMPARE(s1.value("Cliente").toString(), QString("Anna Puig"));
    QCOMPARE(s1.value("IdCliente").toInt(), 1);
    QCOMPARE(s1.value("NifTitular").toString(), QString("12345678Z"));
    QCOMPARE(s1.value("Via").toString(), QString("Ronda"));
    // The street type is stored twice: its text in Via and its short form in IdVia.
    QCOMPARE(s1.value("IdVia").toString(), QString("rda."));
    // IdPob joins the town in capitals and the postal code with a hyphen.
    QCOMPARE(s1.value("IdPob").toString(), QString("SANT JOAN-08999"));
    QCOMPARE(s1.value("EmailEmpresa").toString(), QString("info@gasprova.cat"));
    QCOMPARE(s1.value("NombreEmpresa").toString(), QString("Gas Prova SL"));
    // A ticked option is stored as -1, while the ticked boxes below are stored as 1.
    QCOMPARE(s1.value("Realizado").toInt(), -1);
    QCOMPARE(s1.value("Modificado").toInt(), 0);
    QCOMPARE(s1.value("Une60670").toInt(), 1);
    QCOMPARE(s1.value("Croquis").toInt(), 1);
    QCOMPARE(s1.value("ResistenciaMecanica").toString(), QString("0,05"));
    // Quantities are stored as whole numbers, with halves going to the even number: 2,5 becomes 2
    // and 1,5 becomes 2.
    QCOMPARE(s1.value("Cantidad3").toInt(), 2); // 2,5 to the even
    // Codes and "installed or planned" marks are stored in capitals.
    QCOMPARE(s1.value("Contraseña3").toString(), QString("AB-12"));
    QCOMPARE(s1.value("InstaladoPrevisto3").toString(), QString("P"));
    // kcal/h is stored per unit, not per row: 24,4 × 860 = 20984, not doubled for the quantity 2.
    QCOMPARE(s1.value("PotenciaKcal1").toDouble(), 20984.0);
    QVERIFY(s1.value("Campo1").isNull());
    QCOMPARE(s2.value("Cantidad6").toInt(), 2); // 1,5 to the even
    QCOMPARE(s2.value("Bloque").toString(), QString("B3"));
    QCOMPARE(s2.value("DescVia").toString(), QString("Ronda"));
    // Province and municipality come from the chosen customer, not from a form box.
    QCOMPARE(s2.value("Provincia").toString(), QString("Barcelona"));
    QCOMPARE(s2.value("Municipio").toString(), QString("Poble"));
    // The representative defaults to the holder's name and NIF when none is typed.
    QCOMPARE(s2.value("NombreRepre").toString(), QString("Anna Puig"));
    QCOMPARE(s2.value("DniRepre").toString(), QString("12345678Z"));
}

// A stored project opened and accepted without touching anything is stored
// again byte for byte: kcal/h typed by the user, values the form does not
// show, texts longer than their boxes allow, ticks and the new-building mark.
void TestIndividualForm::reopenAndSaveChangesNothing() {
    {
        // The first block stores project 1 with a typed kcal/h value, an edited pressure, entry
        // pressure, observations and an extra tick, then lets its driver go.
        FormDriver f(openForm());
        fillForm(f);
        f.click("chkCertificat");
        f.typeAt("quantitat", 2, "1");
        f.typeAt("PotenciaKcal", 2, "20000");
        QCOMPARE(f.at<QLineEdit>("potencia", 2)->text(), QString("23,26"));
        f.typeAt("quantitat", 7, "3");
        f.typeAt("potencia", 7, "1,234");
        f.click("optAltres");
        f.find<QComboBox>("cboResistencia")->setEditText("3");
        f.type("txtPressioEntrada", "0,4");
        f.find<QPlainTextEdit>("txtObservs")->setFocus();
        QTest::keyClicks(f.find<QPlainTextEdit>("txtObservs"), "Res a dir");
        m_bench.messages().answer(MsgAnswer::vbYes);
        f.click("cmdAcceptar");
        QTRY_VERIFY(!f.isOpen());
    }
    // These columns are written outside the form, including a Num text, so the second save must
    // keep what the form never sets.
    QVERIFY(Db::exec("UPDATE Individual SET Campo1 = 'nova', Texto1 = 'text', Comprobado = 1, "
                     "Num = '12-14 bis', Campo2 = 'c2' WHERE IdProyecto = 1"));
    QVERIFY(Db::exec("UPDATE Individual2 SET Reglamentario = 'R', Poligono = 'P', Pais = 'ES', "
                     "Tipo9 = 'ZZ' WHERE IdProyecto = 1"));
    // Snapshots of both stored rows, compared whole after the second save.
    const auto sheet1 = storedRow("Individual", 1);
    const auto sheet2 = storedRow("Individual2", 1);

    Accion = AccionModificar;
    NumProyecto = 1;
    // With EsNova true the holder label reads as the promoter of a new building.
    EsNova = true;
    m_bench.messages().clear();
    FormDriver f(openForm());
    QVERIFY(f.form()->windowTitle().endsWith(" -MODIFICACIÓ-"));
    QCOMPARE(f.find<QLabel>("lbTitular")->text(),
             QString("Titular-Promotor de la nova edificació"));
    QVERIFY(f.find<QCheckBox>("chkUne60670")->isChecked());
    QVERIFY(f.find<QCheckBox>("chkCertificat")->isChecked());
    QVERIFY(f.find<QCheckBox>("chkCroquis")->isChecked());
    QVERIFY(!f.find<QCheckBox>("chkUne60620")->isChecked());
    QVERIFY(f.find<QRadioButton>("optAltres")->isChecked());
    QCOMPARE(f.text("txtNum"), QString("12-14 bis"));
    // The kcal/h value typed by the user is shown as stored, not recomputed from 23,26 kW (which
    // would give 20003,6).
    QCOMPARE(f.at<QLineEdit>("PotenciaKcal", 2)->text(), QString("20000"));
    // The note is worked out from the stored rows (48,8 + 23,26 in full, the
    // rest halved), not from the nominal power stored before rows were added.
    QCOMPARE(f.find<QLabel>("Label2")->text(), QString(" = 84,161 x 1,1 (Pot > 30Kw)"));
    QVERIFY(m_bench.messages().requests().isEmpty());

    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});
    QCOMPARE(storedRow("Individual", 1), sheet1);
    QCOMPARE(storedRow("Individual2", 1), sheet2);
}

void TestIndividualForm::failedSaveKeepsTheInput() {
    // The trigger makes every insert into Individual2 fail with the text "disc ple".
    QVERIFY(Db::exec("CREATE TRIGGER full_disk BEFORE INSERT ON Individual2 "
                     "BEGIN SELECT RAISE(ABORT, 'disc ple'); END"));
    FormDriver f(openForm());
    fillForm(f);
    f.type("txtAdreca", "Carrer Nou");
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    const auto& requests = m_bench.messages().requests();
    // The save question and then one error message whose text carries the database's reason.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[1].title, QString("Funciones - GrabarProyectoIndividual"));
    QVERIFY(requests[1].text.contains("disc ple"));
    QVERIFY(f.isOpen());
    QCOMPARE(f.text("txtAdreca"), QString("Carrer Nou"));
    QVERIFY(!m_bench.main()->isEnabled());
    // Individual holds no row either: a project whose second sheet fails is not stored in part.
    QCOMPARE(Db::query("SELECT * FROM Individual").count(), 0);
}

void TestIndividualForm::cancelAndTheMainWindow() {
    FormDriver f(openForm());
    QVERIFY(!m_bench.main()->isEnabled());
    f.type("txtAdreca", "Carrer Nou");
    // With input typed, Cancel·lar asks for confirmation (style 276, title "Info"); the default
    // answer keeps the form and its input.
    f.click("cmdCancelar"); // no queued answer: the default, No
    const auto request = m_bench.messages().lastMessage();
    QCOMPARE(request.text,
             QString("Està segur que vol tancar el Projecte Actual, sense guardar les dades?"));
    QCOMPARE(request.style, 276);
    QCOMPARE(request.title, QString("Info"));
    QVERIFY(f.isOpen());
    QCOMPARE(f.text("txtAdreca"), QString("Carrer Nou"));
    m_bench.messages().answer(MsgAnswer::vbYes);
    // Yes closes the form, enables the main window again and stores nothing.
    f.click("cmdCancelar");
    QTRY_VERIFY(!f.isOpen());
    QVERIFY(m_bench.main()->isEnabled());
    QCOMPARE(Db::query("SELECT * FROM Individual").count(), 0);

    // Closed by another window (the technician chooser's cancel): the main
    // window comes back too.
    FormDriver other(openForm());
    QVERIFY(!m_bench.main()->isEnabled());
    // Closing the form from code, not through Cancel·lar, must also enable the main window again.
    other.form()->close();
    QTRY_VERIFY(!other.isOpen());
    QVERIFY(m_bench.main()->isEnabled());
}

// A dialog's title bar: a close box, no minimise or maximise. With something
// typed the close box asks Cancel·lar's question; No keeps the form.
void TestIndividualForm::titleBarClosesAsCancelar() {
    FormDriver f(openForm());
    // The form is shown as a dialog: a close box, but no minimise or maximise buttons.
    const Qt::WindowFlags flags = f.form()->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    f.type("txtNomRepre", "Jordi Puig");
    m_bench.messages().answer(MsgAnswer::vbNo);
    QCloseEvent byTitleBar;
    // Marking the event as spontaneous makes the form treat it as a close from the title bar,
    // which asks Cancel·lar's question.
    QSpontaneKeyEvent::setSpontaneous(&byTitleBar);
    qApp->notify(f.form(), &byTitleBar); // sendEvent would clear the spontaneous mark
    // Answering No leaves the event refused, so the form stays open and the main window stays
    // disabled.
    QVERIFY(!byTitleBar.isAccepted());
    QCOMPARE(m_bench.messages().lastMessage().text,
             QString("Està segur que vol tancar el Projecte Actual, sense guardar les dades?"));
    QCOMPARE(m_bench.messages().lastMessage().style, 276);
    QVERIFY(f.isOpen());
    QVERIFY(!m_bench.main()->isEnabled());
}

void TestIndividualForm::addHolderShowsCurrentData() {
    // A stand-in customer window that changes the customer and adds another.
    WindowRegistry::add(WindowRegistry::kAnyType, WindowRegistry::Kind::CustomerWindow, [] {
        auto* w = new QWidget;
        Db::exec("UPDATE Clientes SET direccion = 'Nova', dni = '87654321X' WHERE IdCliente = 1");
        Db::exec("INSERT INTO Clientes (IdCliente, titular) VALUES (3, 'Carla Roca')");
        QTimer::singleShot(0, w, &QWidget::close);
        return w;
    });
    FormDriver f(openForm());
    QVERIFY(f.find<QPushButton>("cmdAddTitular")->isEnabled());
    f.choose("cboTitular", "Anna Puig");
    // Choosing a holder fills the address from the customer: "av." shows as "Avinguda".
    QCOMPARE(f.text("txtAdreca"), QString("Major"));
    QCOMPARE(f.text("txtPoblacio"), QString("Poble del Client"));
    QCOMPARE(f.find<QComboBox>("cboVia")->currentText(), QString("Avinguda"));
    f.type("txtNomRepre", "Altre");
    f.type("txtBloc", "B");
    f.click("cmdAddTitular");
    // After the customer window closes, the list is reloaded with the new customer and the chosen
    // holder is kept.
    QCOMPARE(f.find<QComboBox>("cboTitular")->currentText(), QString("Anna Puig"));
    QCOMPARE(f.find<QComboBox>("cboTitular")->count(), 3);
    // The holder's data are read again from the database, and the representative's name and NIF
    // are overwritten by the holder's; the block, which is no customer field, keeps what was
    // typed.
    QCOMPARE(f.text("txtAdreca"), QString("Nova"));
    QCOMPARE(f.text("txtNif"), QString("87654321X"));
    QCOMPARE(f.text("txtDniRepre"), QString("87654321X"));
    QCOMPARE(f.text("txtNomRepre"), QString("Anna Puig"));
    QCOMPARE(f.text("txtBloc"), QString("B"));

    // With no holder chosen, the twelve boxes end empty.
    f.find<QComboBox>("cboTitular")->setCurrentIndex(-1);
    // With no holder chosen the refresh keeps no selection and empties the holder's boxes, the
    // block included.
    f.click("cmdAddTitular");
    QCOMPARE(f.find<QComboBox>("cboTitular")->currentIndex(), -1);
    QCOMPARE(f.text("txtAdreca"), QString());
    QCOMPARE(f.text("txtBloc"), QString());
}

// The upper "Info" sheet depends on "Realitzat" as chosen at that moment.
void TestIndividualForm::worksInfoSheetFollowsRealitzat() {
    FormDriver f(openForm());
    QStringList shown;
    // Records the template of the modal sheet then open and closes it, so the click that opened it
    // can return.
    auto readAndClose = [&shown] {
        if (auto* sheet = qobject_cast<Info2Window*>(QApplication::activeModalWidget())) {
            shown << sheet->templateName();
            sheet->close();
        }
    };
    // Queued before the click, so it runs inside the sheet's modal loop.
    QTimer::singleShot(0, this, readAndClose);
    f.click("cmdInfo4");
    f.click("optRealitzat");
    QTimer::singleShot(0, this, readAndClose);
    f.click("cmdInfo4");
    // The first sheet is opened before "Realitzat" is chosen and the second after, giving the
    // false then the true template.
    QCOMPARE(shown, (QStringList{Info2Window::plantilla(false), Info2Window::plantilla(true)}));
    QVERIFY(f.isOpen());
}

LAPTOP_TEST_MAIN(TestIndividualForm)
// On a screen smaller than the form the window takes the screen's free area,
// centred on the main window where it can, and its page scrolls; Acceptar
// and Cancel·lar stay below the page, in sight whatever it scrolls to.
void TestIndividualForm::fitsALaptopScreen() {
    // A small main window, so the form must centre on it within the screen's free area.
    m_bench.main()->setGeometry(100, 80, 600, 400);
    FormDriver f(openForm());
    QVERIFY(f.isOpen());
    QVERIFY(QTest::qWaitForWindowExposed(f.form()));
    const QRect free = f.form()->screen()->availableGeometry();
    const QRect frame = f.form()->frameGeometry();
    // The whole frame, title bar included, lies within the screen's free area.
    QVERIFY2(free.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())
                                                  .arg(free.width())
                                                  .arg(free.height())));
    auto* scroll = f.find<QScrollArea>("pagina");
    QVERIFY(scroll);
    // A positive range shows that the page is taller than its view and scrolls.
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    for (const int to :
         {scroll->verticalScrollBar()->minimum(), scroll->verticalScrollBar()->maximum()}) {
        scroll->verticalScrollBar()->setValue(to);
        for (const char* name : {"cmdAcceptar", "cmdCancelar"}) {
            auto* button = f.find<QPushButton>(name);
            // Each button sits outside the scroll area, so scrolling cannot move it.
            QVERIFY(button && !scroll->isAncestorOf(button));
            const QRect shown(button->mapTo(f.form(), QPoint(0, 0)), button->size());
            // At both ends of the scroll range each button lies fully within the form.
            QVERIFY2(f.form()->rect().contains(shown), name);
        }
    }
}

// "Escala", "Pis" and "Porta" each stand over their own box.
void TestIndividualForm::eachAddressPartHasItsLabel() {
    FormDriver f(openForm());
    QVERIFY(f.isOpen());
    const QList<QLabel*> labels = f.form()->findChildren<QLabel*>();
    for (const auto& [caption, box] : {std::pair{"Escala", "txtEsc"}, std::pair{"Pis", "txtPis"},
                                       std::pair{"Porta", "txtPta"}}) {
        QLabel* label = nullptr;
        // When several labels match, the last one found is used.
        for (QLabel* l : labels)
            if (l->text() == QString::fromUtf8(caption))
                label = l;
        QVERIFY2(label, caption);
        auto* edit = f.find<QLineEdit>(box);
        QVERIFY(edit);
        const int labelX = label->mapTo(f.form(), QPoint(0, 0)).x();
        const int boxX = edit->mapTo(f.form(), QPoint(0, 0)).x();
        // The label starts at most 2 pixels left of its box and within the box's width, and stands
        // above it.
        QVERIFY2(labelX >= boxX - 2 && labelX < boxX + edit->width(), caption);
        QVERIFY(label->mapTo(f.form(), QPoint(0, 0)).y() < edit->mapTo(f.form(), QPoint(0, 0)).y());
    }
}

// "abc" in the entry pressure was saved as 0 and printed "0 bar"; the
// appliance lines kept their old values. The box is named and nothing is
// stored, or the number is stored as meant.
void TestIndividualForm::numberBoxesRefuseWhatIsNoNumber_data() {
    QTest::addColumn<QString>("box");
    // An index of -1 picks the box by name; otherwise it is the row index of an appliance box.
    QTest::addColumn<int>("index"); // -1: a single box
    QTest::addColumn<QString>("typed");
    // The label named in the refusal, or empty when the value is accepted and stored.
    QTest::addColumn<QString>("refused"); // the label, or "" when saved
    QTest::addColumn<QString>("column");  // saved into Individual
    QTest::addColumn<QString>("value");
    QTest::newRow("entry pressure, letters") << "txtPressioEntrada" << -1 << "abc"
                                             << "Pressió d'entrada"
                                             << ""
                                             << "";
    QTest::newRow("exit pressure, negative") << "txtPressioSortida" << -1 << "-7"
                                             << "Pressió de sortida"
                                             << ""
                                             << "";
    // Entry pressure typed with a full stop is stored as typed, "2.5".
    QTest::newRow("entry pressure typed with the stop") << "txtPressioEntrada" << -1 << "2.5"
                                                        << ""
                                                        << "PresionEntrada"
                                                        << "2.5";
    QTest::newRow("power, two commas") << "txtPotenciaNominal" << -1 << "1,2,3"
                                       << "Potència nominal simultània"
                                       << ""
                                       << "";
    QTest::newRow("flow, two commas") << "txtCabal" << -1 << "1,2,3"
                                      << "Cabal màxim"
                                      << ""
                                      << "";
    // Flow typed with a full stop is stored in Campo3 with a decimal comma, "1,5".
    QTest::newRow("flow typed with the stop") << "txtCabal" << -1 << "1.5"
                                              << ""
                                              << "Campo3"
                                              << "1,5";
    QTest::newRow("quantity, a word") << "quantitat" << 2 << "dotze"
                                      << "Quantitat de la línia 3"
                                      << ""
                                      << "";
    // 40000 is larger than 32767, the largest signed 16-bit value, so the quantity is refused.
    QTest::newRow("quantity above 16 bits") << "quantitat" << 3 << "40000"
                                            << "Quantitat de la línia 4"
                                            << ""
                                            << "";
    QTest::newRow("kW with its unit") << "potencia" << 2 << "10 kW"
                                      << "Potència (kW) de la línia 3"
                                      << ""
                                      << "";
}

void TestIndividualForm::numberBoxesRefuseWhatIsNoNumber() {
    QFETCH(QString, box);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, refused);
    QFETCH(QString, column);
    QFETCH(QString, value);
    FormDriver f(openForm());
    fillForm(f);
    // fillForm runs first, so the typed box is the only thing that can make Acceptar refuse.
    f.type(index < 0 ? f.find<QLineEdit>(box) : f.at<QLineEdit>(box, index), typed);
    // Given the expected label, or empty for a value that must be saved.
    NumberRefusal::accept(m_bench, f, refused, "Individual");
    // The stored column is checked only for accepted values and only when the acceptance itself
    // passed.
    if (refused.isEmpty() && !QTest::currentTestFailed())
        QCOMPARE(Db::query("SELECT * FROM Individual").value(column).toString(), value);
}

// A customer without a name sorts first; the holder list stopped there and
// the form opened with "Ús no vàlid de Null". It opens, lists the others.
void TestIndividualForm::aCustomerWithoutANameIsLeftOut() {
    // A customer with a NULL name sorts first among the holders.
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular) VALUES (3, NULL)"));
    FormDriver f(openForm());
    QVERIFY(m_bench.messages().requests().isEmpty());
    auto* holders = f.find<QComboBox>("cboTitular");
    // Only the two named customers are listed, with Anna Puig first.
    QCOMPARE(holders->count(), 2);
    QCOMPARE(holders->itemText(0), QString("Anna Puig"));
    fillForm(f);
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    // The saved project points at customer 1, not at the unnamed customer 3.
    QCOMPARE(Db::query("SELECT IdCliente FROM Individual").value("IdCliente").toInt(), 1);
}

#include "tst_individual_form.moc"
