/*
 * Tests the anomaly-correction certificate's data form from end to end. Each test gets a fresh
 * FormBench and two seeded customers, opens the form through the window registry, and drives it
 * with FormDriver as a user would. It then checks the messages the form asked, whether it stayed
 * open, whether the main window is enabled, and what landed in CorreccionAnomalias. The globals
 * Accion, TipoCertificado and NumProyecto decide how openForm opens the form, so a test sets them
 * before calling it.
 */
#include "../FormBench.h"
#include "../FormDriver.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/CertificateTypeList.h"
#include "certificates/anomalias/DireccionTitular.h"
#include "certificates/anomalias/ProyectoCorreccionAnomalias.h"
#include "certificates/anomalias/RegCorreccionAnomalias.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"
#include "database/Db.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

namespace {

// The question Acceptar asks once every check passes; comparing whole message lists against it
// proves that no other message came.
const QString kSaveQuestion = QStringLiteral("Vol guardar el Projecte Actual?");
const QString kCloseQuestion =
    QStringLiteral("Està segur que vol tancar el Projecte Actual, sense guardar les dades?");

// Customer 1 fills every column the form reads; customer 2 has only a name, for the tests of empty
// fields.
void seedCustomers() {
    QVERIFY(Db::exec(
        "INSERT INTO Clientes (IdCliente, titular, dni, tipusvia, direccion, numero, escalera, "
        "piso, puerta, telefono, municipi, provincia, movil) VALUES "
        "(1, 'Anna Puig', '12345678Z', 'c.', 'Major', '5', 'A', '3', '2', '930000000', "
        "'Granollers', 'Barcelona', '600000000')"));
    // A customer with nothing but a name: every Null is read as "".
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular) VALUES (2, 'Bernat Vila')"));
    // The UPDATE sets these columns to NULL explicitly, so they are NULL even if the table gives
    // them defaults on insert.
    QVERIFY(Db::exec("UPDATE Clientes SET dni = NULL, telefono = NULL, municipi = NULL, "
                     "provincia = NULL, movil = NULL, direccion = NULL WHERE IdCliente = 2"));
}

// Counts every row whatever its ProId; a count of 0 proves that a refused or failed Acceptar
// stored nothing.
int rowCount() {
    return Db::query("SELECT COUNT(*) AS n FROM CorreccionAnomalias").value("n").toInt();
}

} // namespace

class TestCorreccionForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addressLine_data();
    void addressLine();
    void newCertificateAtDesign();
    void newCertificateShowsTheForecastNumber_data();
    void newCertificateShowsTheForecastNumber();
    void acceptChecksInOrder_data();
    void acceptChecksInOrder();
    void savedHolderAndDates();
    void nullCustomerFieldsGiveEmpty();
    void closeAsksUnlessSaved();
    void failedSaveKeepsTheForm();
    void modifyRewritesTheRow();

private:
    // Create or modify mode comes from the global Accion, not from this call, so it must be set
    // beforehand.
    QWidget* openForm() {
        return WindowRegistry::open(TipoCorreccionAnomalias, WindowRegistry::Kind::DataForm);
    }
    // The Yes is queued before the click because the save question is asked during the click;
    // earlier messages are not cleared here.
    void acceptWithYes(const FormDriver& f) {
        m_bench.messages().answer(MsgAnswer::vbYes);
        f.click("cmdAcceptar");
    }

    // Opened anew by init and torn down by cleanup, so no window, message or row passes from one
    // test to the next.
    FormBench m_bench;
};

void TestCorreccionForm::init() {
    QVERIFY(m_bench.open());
    seedCustomers();
    // Each test starts on a new certificate; modifyRewritesTheRow switches to AccionModificar
    // itself.
    Accion = AccionCrear;
    TipoCertificado = TipoCorreccionAnomalias;
}

void TestCorreccionForm::cleanup() {
    m_bench.close();
}

// The expected lines show the format: via and street, a comma, then number, staircase, floor and
// door joined by one, two and two spaces. With an empty staircase, "10" + " " + "" + "  " + "4"
// leaves three spaces before 4. The street-only row shows that trailing blanks are dropped.
void TestCorreccionForm::addressLine_data() {
    QTest::addColumn<QStringList>("parts"); // via, street, number, staircase, floor, door
    QTest::addColumn<QString>("line");
    QTest::newRow("every part") << QStringList{"Carrer", "Major", "5", "A", "3", "2"}
                                << "Carrer Major, 5 A  3  2";
    QTest::newRow("street only") << QStringList{"Carrer", "Major", "", "", "", ""}
                                 << "Carrer Major,";
    QTest::newRow("no staircase") << QStringList{"Avinguda", "Diagonal", "10", "", "4", "1"}
                                  << "Avinguda Diagonal, 10   4  1";
}

void TestCorreccionForm::addressLine() {
    QFETCH(QStringList, parts);
    QFETCH(QString, line);
    QCOMPARE(LineaDireccionTitular(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]),
             line);
}

// Checks the design defaults of a new certificate and that opening it asks nothing.
void TestCorreccionForm::newCertificateAtDesign() {
    FormDriver f(openForm());
    QVERIFY(f.isOpen());
    QVERIFY(f.form()->windowTitle().endsWith(" -CREACIÓ-"));
    QCOMPARE(f.text("txtData"), QDate::currentDate().toString("dd/MM/yyyy"));
    for (const char* on : {"optGN", "optIndividual", "optDomestica"})
        QVERIFY(f.find<QRadioButton>(on)->isChecked());
    QVERIFY(!f.find<QCheckBox>("chkCorregido")->isChecked());
    QVERIFY(!f.find<QCheckBox>("chkVerificado")->isChecked());
    QVERIFY(f.find<QLineEdit>("txtNifDniCif")->isReadOnly());
    QVERIFY(f.form()->windowFlags() & Qt::WindowCloseButtonHint);
    // The main window stays disabled while the data form is open; the save tests check that it is
    // enabled again after closing.
    QVERIFY(!m_bench.main()->isEnabled());
    QVERIFY(m_bench.messages().requests().isEmpty());
    // The certificate's date takes 20 characters, the date of issue 10.
    f.type("txtData", "01/02/2024 i mes de maig");
    // "01/02/2024 i mes de " is the first 20 characters: the 10-character date plus " i mes de ".
    QCOMPARE(f.text("txtData"), QString("01/02/2024 i mes de "));
    f.type("txtDataExp", "01/02/2024 i mes");
    QCOMPARE(f.text("txtDataExp"), QString("01/02/2024"));
}

// A new certificate shows the highest stored number plus one; the database
// gives the number it is saved under, and says so when that is another.
void TestCorreccionForm::newCertificateShowsTheForecastNumber_data() {
    // Statements are joined with "; " and run one at a time at the loop below; an empty string
    // runs none.
    QTest::addColumn<QString>("stored"); // statements run first
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("saved");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("empty table") << "" << 1 << 1 << QStringList{kSaveQuestion};
    QTest::newRow("numbers up to 7")
        << "INSERT INTO CorreccionAnomalias (ProId) VALUES (1), (2), (7)" << 8 << 8
        << QStringList{kSaveQuestion};
    // After 8 is deleted, the form forecasts MAX + 1 = 2 from the remaining row 1, but the
    // database saves under 9, so a second message reports the difference.
    QTest::newRow("the highest deleted")
        << "INSERT INTO CorreccionAnomalias (ProId) VALUES (1), (8); "
           "DELETE FROM CorreccionAnomalias WHERE ProId = 8"
        << 2 << 9
        << QStringList{kSaveQuestion, "Aquest projecte s'ha desat amb el número 9, no amb el 2 "
                                      "que mostrava el formulari."};
}

void TestCorreccionForm::newCertificateShowsTheForecastNumber() {
    QFETCH(QString, stored);
    QFETCH(int, shown);
    QFETCH(int, saved);
    QFETCH(QStringList, messages);
    for (const QString& statement : stored.split("; ", Qt::SkipEmptyParts))
        QVERIFY(Db::exec(statement));
    FormDriver f(openForm());
    // The label shows the forecast before anything is saved.
    QCOMPARE(f.find<QLabel>("lblNumPro")->text(), QString::number(shown));
    // A holder and the declaration box are the minimum that lets Acceptar pass the checks, as
    // acceptChecksInOrder shows.
    f.choose("cboTitular", "Anna Puig");
    f.click("chkCorregido");
    acceptWithYes(f);
    QTRY_VERIFY(!f.isOpen());
    QCOMPARE(m_bench.messages().messageTexts(), messages);
    // Only the new row can exceed the seeded numbers, so MAX(ProId) is the number it was saved
    // under.
    QCOMPARE(Db::query("SELECT MAX(ProId) AS m FROM CorreccionAnomalias").value("m").toInt(),
             saved);
}

// The expected message is the first failing check in the order holder, gas, characteristic, use,
// declaration. The last three rows omit several fields at once to prove that order, and the
// "complete" row gets the save question instead.
void TestCorreccionForm::acceptChecksInOrder_data() {
    QTest::addColumn<QStringList>("omit");
    QTest::addColumn<QString>("message");
    auto row = [](const char* name, QStringList omit, const char* message) {
        QTest::newRow(name) << omit << QString::fromUtf8(message);
    };
    row("holder", {"holder"}, "Falta seleccionar el Titular.");
    row("gas", {"optGN"}, "Falta marcar algun tipus de gas: Gas Natural, GLP canalitzat.");
    row("characteristic", {"optIndividual"}, "Falta marcar la característica de la instal·lació.");
    row("use", {"optDomestica"}, "Falta marcar el tipus de la instal·lació.");
    row("declaration", {"declaration"}, "Falta marcar adequació de les anomalies.");
    row("complete", {}, "Vol guardar el Projecte Actual?");
    row("holder first", {"holder", "declaration", "optGN"}, "Falta seleccionar el Titular.");
    row("gas before use", {"optGN", "optDomestica"},
        "Falta marcar algun tipus de gas: Gas Natural, GLP canalitzat.");
    row("use before declaration", {"optDomestica", "declaration"},
        "Falta marcar el tipus de la instal·lació.");
}

void TestCorreccionForm::acceptChecksInOrder() {
    QFETCH(QStringList, omit);
    QFETCH(QString, message);
    FormDriver f(openForm());
    if (!omit.contains("holder"))
        f.choose("cboTitular", "Anna Puig");
    if (!omit.contains("declaration"))
        f.click("chkVerificado");
    // An option chosen at design can only be taken away by the program.
    for (const QString& name : omit) {
        // "holder" and "declaration" are not radio buttons, so findChild returns null and they are
        // handled by not being set above.
        if (auto* option = f.form()->findChild<QRadioButton*>(name)) {
            // An exclusive group does not let its checked button be unchecked, so without this
            // setChecked(false) would leave the option on.
            option->group()->setExclusive(false);
            option->setChecked(false);
        }
    }
    // No to the save question keeps the complete row from being stored, so the form stays open and
    // the table empty in every row.
    m_bench.messages().answer(MsgAnswer::vbNo);
    f.click("cmdAcceptar");
    const auto& requests = m_bench.messages().requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].text, message);
    const bool question = message == kSaveQuestion;
    // Refusals come with style 16 and the title Error; the save question comes with style 20 and
    // the title Info.
    QCOMPARE(requests[0].style, question ? 20 : 16);
    QCOMPARE(requests[0].title, QString(question ? "Info" : "Error"));
    QVERIFY(f.isOpen());
    QCOMPARE(rowCount(), 0);
}

void TestCorreccionForm::savedHolderAndDates() {
    FormDriver f(openForm());
    // Typed as 1/2/2024 and stored zero-padded as 01/02/2024, as the checks below expect.
    f.type("txtData", "1/2/2024");
    f.choose("cboTitular", "Anna Puig");
    QCOMPARE(f.text("txtNifDniCif"), QString("12345678Z"));
    f.type("txtPolissa", "P-1");
    f.type("txtCUPS", "ES0031");
    f.type("txtEmpDistri", "Distribuidora");
    f.click("optGLP");
    f.click("optComuna");
    f.click("optIndustrial");
    f.type("txtAnomaliaPrincipal", "Fuita");
    f.type("txtCodiAnomalia1", "P-12");
    // A QPlainTextEdit is not a QLineEdit, so FormDriver::type cannot fill it; it is focused and
    // typed into directly.
    f.find<QPlainTextEdit>("txtDescripcioAnomalia1")->setFocus();
    QTest::keyClicks(f.find<QPlainTextEdit>("txtDescripcioAnomalia1"), "Clau canviada");
    f.click("chkCorregido");
    f.type("txtDataExp", "3/4/2024");
    f.type("txtEmes", "Pere Vila");
    acceptWithYes(f);
    QTRY_VERIFY(!f.isOpen());
    QVERIFY(m_bench.main()->isEnabled());
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});
    const auto row = Db::query("SELECT * FROM CorreccionAnomalias");
    QCOMPARE(row.count(), 1);
    QVERIFY(row.value("ProId").toInt() > 0);
    QCOMPARE(row.value("ProData").toString(), QString("01/02/2024"));
    QCOMPARE(row.value("AnoDataExp").toString(), QString("03/04/2024"));
    QCOMPARE(row.value("CliId").toInt(), 1);
    QCOMPARE(row.value("CliNom").toString(), QString("Anna Puig"));
    QCOMPARE(row.value("CliDirNom").toString(), QString("Carrer Major, 5 A  3  2"));
    QCOMPARE(row.value("CliTelefon").toString(), QString("930000000"));
    QCOMPARE(row.value("CliMobil").toString(), QString("600000000"));
    QCOMPARE(row.value("CliDirMunicipi").toString(), QString("Granollers"));
    QCOMPARE(row.value("CliDirProvincia").toString(), QString("Barcelona"));
    QCOMPARE(row.value("AnoEmpDistriduidora").toString(), QString("Distribuidora"));
    // The options GLP, Comuna and Industrial are stored as codes 2, 2 and 3.
    QCOMPARE(row.value("AnoTipoGas").toInt(), 2);
    QCOMPARE(row.value("AnoInstCarac").toInt(), 2);
    QCOMPARE(row.value("AnoInstTipo").toInt(), 3);
    QCOMPARE(row.value("AnoDesc1").toString(), QString("Clau canviada"));
    // A checked box is stored as -1 and an unchecked one as 0.
    QCOMPARE(row.value("AnoCorregit").toInt(), -1);
    QCOMPARE(row.value("AnoVerificat").toInt(), 0);
    QCOMPARE(row.value("AnoEmesPer").toString(), QString("Pere Vila"));
}

// A customer without telephone, town or tax id gives empty values, not what
// the holder chosen before had.
void TestCorreccionForm::nullCustomerFieldsGiveEmpty() {
    FormDriver f(openForm());
    // Anna Puig is chosen first so that the test proves her values are cleared, not merely never
    // filled.
    f.choose("cboTitular", "Anna Puig");
    f.choose("cboTitular", "Bernat Vila");
    QCOMPARE(f.text("txtNifDniCif"), QString());
    f.click("chkVerificado");
    acceptWithYes(f);
    QTRY_VERIFY(!f.isOpen());
    QVERIFY(m_bench.messages().messageTexts() == QStringList{kSaveQuestion});
    const auto row = Db::query("SELECT * FROM CorreccionAnomalias");
    QCOMPARE(row.value("CliNom").toString(), QString("Bernat Vila"));
    QCOMPARE(row.value("CliId").toInt(), 2);
    for (const char* column :
         {"CliNif", "CliTelefon", "CliMobil", "CliDirMunicipi", "CliDirProvincia"}) {
        // Each column must hold an empty string, not NULL.
        QVERIFY2(!row.value(column).isNull(), column);
        QCOMPARE(row.value(column).toString(), QString());
    }
    QCOMPARE(row.value("CliDirNom").toString(), QString("Carrer ,"));
}

void TestCorreccionForm::closeAsksUnlessSaved() {
    FormDriver f(openForm());
    // "Cancel·lar" and the close box both ask; No keeps everything.
    f.click("cmdCancelar");
    QCOMPARE(m_bench.messages().lastMessage().text, kCloseQuestion);
    // Both the Cancel·lar button and the close box ask with this style; the answer here is No, so
    // the form stays open.
    QCOMPARE(m_bench.messages().lastMessage().style, 276);
    QVERIFY(f.isOpen());
    // The window manager's close box, once something was changed.
    f.click("chkCorregido");
    QCloseEvent byTitleBar;
    // Marking the close event spontaneous makes it arrive as the title bar's close box would send
    // it, not as a programmatic close().
    QSpontaneKeyEvent::setSpontaneous(&byTitleBar);
    qApp->notify(f.form(), &byTitleBar);
    // The form ignores the close event after the No, which keeps the window open.
    QVERIFY(!byTitleBar.isAccepted());
    QCOMPARE(m_bench.messages().requests().size(), 2);
    QCOMPARE(m_bench.messages().lastMessage().text, kCloseQuestion);
    QVERIFY(f.isOpen());
    QVERIFY(!m_bench.main()->isEnabled());
    // A failed check, then the close: still asked.
    m_bench.messages().clear();
    // With no holder, Acceptar is refused; the refusal is not a question, so it does not use the
    // Yes queued next.
    f.click("cmdAcceptar");
    // Queued only now, so it answers the close question that follows.
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdCancelar");
    QCOMPARE(m_bench.messages().messageTexts(),
             (QStringList{"Falta seleccionar el Titular.", kCloseQuestion}));
    QTRY_VERIFY(!f.isOpen());
    QVERIFY(m_bench.main()->isEnabled());
    QCOMPARE(rowCount(), 0);

    // After a confirmed save the form closes without asking.
    FormDriver saved(openForm());
    saved.choose("cboTitular", "Anna Puig");
    saved.click("chkCorregido");
    m_bench.messages().clear();
    acceptWithYes(saved);
    QTRY_VERIFY(!saved.isOpen());
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});
    QCOMPARE(rowCount(), 1);
}

void TestCorreccionForm::failedSaveKeepsTheForm() {
    // The trigger aborts every insert, so the save fails the way a full disk would.
    QVERIFY(Db::exec("CREATE TRIGGER full_disk BEFORE INSERT ON CorreccionAnomalias "
                     "BEGIN SELECT RAISE(ABORT, 'disc ple'); END"));
    FormDriver f(openForm());
    f.choose("cboTitular", "Anna Puig");
    f.click("chkCorregido");
    f.type("txtEmes", "Pere Vila");
    acceptWithYes(f);
    const auto& requests = m_bench.messages().requests();
    // The second message is the save routine's error report, titled after it; the typed data and
    // the disabled main window show the form kept its state.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[1].title, QString("Funciones - GrabarProyectoCorreccionAnomalias"));
    QVERIFY(f.isOpen());
    QCOMPARE(f.text("txtEmes"), QString("Pere Vila"));
    QVERIFY(!m_bench.main()->isEnabled());
    QCOMPARE(rowCount(), 0);
}

// Modify shows the stored certificate (the stored tax id, the holder's
// present data) and rewrites its own row.
void TestCorreccionForm::modifyRewritesTheRow() {
    // The record is saved twice, so two rows exist; rowCount staying at 2 afterwards proves that
    // modify rewrote row id instead of adding one.
    InicializarVariablesCorreccionAnomalias();
    auto& r = RegCorreccionAnomalias;
    r.ProData = "05/06/2023";
    r.CliId = 1;
    r.CliNom = "Anna Puig";
    r.CliNif = "00000000T";
    r.CliTelefon = "antic";
    r.AnoTipoGas = 2;
    r.AnoInstCarac = 0; // no code: the design choice stays
    r.AnoInstTipo = 2;
    r.AnoVerificat = -1;
    r.AnoDesc2 = "Segona";
    std::int32_t first = 0;
    QVERIFY(GrabarProyectoCorreccionAnomalias(first));
    std::int32_t id = 0;
    // The second save's number goes into id, which NumProyecto then uses to pick the row.
    QVERIFY(GrabarProyectoCorreccionAnomalias(id));

    Accion = AccionModificar;
    NumProyecto = id;
    FormDriver f(openForm());
    QVERIFY(f.form()->windowTitle().endsWith(" -MODIFICACIÓ-"));
    QCOMPARE(f.find<QLabel>("lblNumPro")->text(), QString::number(id));
    QCOMPARE(f.text("txtData"), QString("05/06/2023"));
    QCOMPARE(f.find<QComboBox>("cboTitular")->currentText(), QString("Anna Puig"));
    QCOMPARE(f.text("txtNifDniCif"), QString("00000000T"));
    QVERIFY(f.find<QRadioButton>("optGLP")->isChecked());
    QVERIFY(f.find<QRadioButton>("optIndividual")->isChecked());
    // AnoInstTipo 2 shows OptComercial, while AnoInstCarac 0 leaves the design's optIndividual
    // checked.
    QVERIFY(f.find<QRadioButton>("OptComercial")->isChecked());
    QVERIFY(f.find<QCheckBox>("chkVerificado")->isChecked());
    QCOMPARE(f.find<QPlainTextEdit>("txtDescripcioAnomalia2")->toPlainText(), QString("Segona"));
    acceptWithYes(f);
    QTRY_VERIFY(!f.isOpen());
    QCOMPARE(rowCount(), 2);
    const auto row = Db::query("SELECT * FROM CorreccionAnomalias WHERE ProId = ?", {id});
    QCOMPARE(row.value("CliNif").toString(), QString("00000000T"));
    // The holder's present telephone replaces the stored one.
    QCOMPARE(row.value("CliTelefon").toString(), QString("930000000"));
    // The design's optIndividual, kept because the stored code was 0, is written back as 1.
    QCOMPARE(row.value("AnoInstCarac").toInt(), 1);
}

QTEST_MAIN(TestCorreccionForm)
#include "tst_correccion_form.moc"
