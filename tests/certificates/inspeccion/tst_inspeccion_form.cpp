/*
 * Drives the inspection data form through its widgets on a bench that has a test database and
 * scripted message boxes. It checks the order of Acceptar's refusals, the kW sum, what a save
 * writes to Inspeccion, Inspeccion2 and InspeccionComuna, and that an untouched reopen stores the
 * same rows. init opens the bench, seeds one town, one client and one company, and sets the action
 * to create. Each test opens the form in one of three uses through openForm and fills it with
 * fillForm, leaving out named steps. It queues the answers to the expected questions before
 * clicking Acceptar; tests that reopen a project set Accion and NumProyecto first.
 */
#include "../CertificateFixture.h"
#include "../FormBench.h"
#include "../FormDriver.h"
#include "../NumberRefusal.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/CertificateTypeList.h"
#include "certificates/inspeccion/ProyectoInspeccion.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

using namespace CertificateFixture;

namespace {

// The last question before saving; a complete form reaches it in each of the three uses.
const QString kSaveQuestion = QStringLiteral("Vol guardar el Projecte Actual?");

// The three ways the inspection forms open.
enum class Use { Receptora, Receptora5, Comuna };

// The town's IdCodigoPostal matches the client's postal code. A save is expected to store this
// town's Poblacion value as IdPob, while the Poblacion column keeps the client's own text.
void seedReferenceRows() {
    QVERIFY(Db::exec("INSERT INTO Poblaciones (IdCodigoPostal, Poblacion, Nombre) VALUES "
                     "('09990', 'POBLE-09990', 'Poble de Prova')"));
    QVERIFY(Db::exec(
        "INSERT INTO Clientes (IdCliente, titular, dni, tipusvia, direccion, numero, escalera, "
        "piso, puerta, codigopostal, poblacion, telefono, Provincia) VALUES "
        "(1, 'Anna Puig', '12345678Z', 'av.', 'Major', '3', 'A', '2', '1', '09990', "
        "'Poble del Client', '930000000', 'Girona')"));
    QVERIFY(Db::exec("INSERT INTO Empresa (IdEmpresa, nombre, dni) VALUES "
                     "(1, 'Gas Prova SL', 'B12345678')"));
}

// Everything "Acceptar" asks for, less what `omit` names.
void fillForm(const FormDriver& f, Use use, const QStringList& omit = {}) {
    // Each omit key skips one step. A "power=" entry instead types its text over the power after
    // the appliance lines: "power=0" types 0 and "power=" empties the box.
    if (!omit.contains("holder"))
        f.choose("cboTitular", "Anna Puig");
    // GLP is not clicked on the above-5-bar form; that form is expected to have GN checked and GLP
    // disabled.
    if (!omit.contains("gas") && use != Use::Receptora5)
        f.click("optGLP");
    if (!omit.contains("use"))
        f.click("optComercial");
    // Only the receiving form up to 5 bar sums its power from the lines (one unit at 24 kW, then
    // Sumar kW). The other two uses take a typed 33,5.
    if (use == Use::Receptora) {
        if (!omit.contains("appliances")) {
            f.typeAt("quantitat", 0, "1");
            f.typeAt("potencia", 0, "24");
        }
        // Sumar is clicked even when the lines are skipped, so the power check sees the sum it
        // leaves unless a "power=" entry overrides it.
        f.click("cmdSumar");
    } else {
        f.type("txtPotenciaNominal", "33,5");
    }
    for (const QString& power : omit.filter("power="))
        f.type("txtPotenciaNominal", power.mid(6));
    if (!omit.contains("result"))
        f.click("optDefectes");
    if (!omit.contains("state"))
        f.click("optParcFora");
}

} // namespace

// Each slot runs on a bench and database opened afresh by init.
class TestInspeccionForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void acceptChecksInOrder_data();
    void acceptChecksInOrder();
    void sumarKw_data();
    void sumarKw();
    void quantityMessageOnce();
    void acceptSavesTheForm();
    void noApplianceLinesStillCopiesAllNine();
    void reopenAndSaveChangesNothing_data();
    void reopenAndSaveChangesNothing();
    void above5BarLayoutAndTables();
    void commonLayoutAndTable();
    void applianceLinesRefuseWhatIsNoNumber_data();
    void applianceLinesRefuseWhatIsNoNumber();
    void applianceTypeLists_data();
    void applianceTypeLists();

private:
    QWidget* openForm(Use use);

    // Gives access to the main window and the scripted message boxes; it is opened in init and
    // closed in cleanup.
    FormBench m_bench;
};

void TestInspeccionForm::init() {
    QVERIFY(m_bench.open(true));
    seedReferenceRows();
    // Every test starts as a new project; the reopening tests switch to AccionModificar
    // themselves.
    Accion = AccionCrear;
}

void TestInspeccionForm::cleanup() {
    m_bench.close();
}

// Opens the form as the type chooser and the project list do.
QWidget* TestInspeccionForm::openForm(Use use) {
    // Receptora and Receptora5 share TipoInspeccion and differ only in EsReceptora5; Comuna has
    // its own type.
    TipoCertificado = use == Use::Comuna ? TipoInspeccionComuna : TipoInspeccion;
    EsReceptora5 = use == Use::Receptora5;
    // The window is registered under TipoInspeccionComuna for both the above-5-bar and the common
    // use. Only the receiving form up to 5 bar opens under TipoInspeccion, although
    // TipoCertificado above stays TipoInspeccion for the above-5-bar use.
    return WindowRegistry::open(use == Use::Receptora ? TipoInspeccion : TipoInspeccionComuna,
                                WindowRegistry::Kind::DataForm);
}

// Each row names the use, the steps left out, the one message Acceptar must show and its box
// style. The plain refusals share the default style 16, and the questions use other values.
void TestInspeccionForm::acceptChecksInOrder_data() {
    QTest::addColumn<int>("use");
    QTest::addColumn<QStringList>("omit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("style");
    // The receiving form's power message tells the user to press Sumar kW; the forms with a typed
    // power get the short message.
    const QString power = "Falta indicar la potència. Prem-hi Sumar kW per realitzar el càlcul.";
    const QString typedPower = "Falta indicar la potència.";
    auto row = [](const char* name, Use use, QStringList omit, const QString& message,
                  int style = 16) { QTest::newRow(name) << int(use) << omit << message << style; };
    const Use r = Use::Receptora, c = Use::Comuna, r5 = Use::Receptora5;
    row("holder", r, {"holder"}, "Falta seleccionar el titular.");
    row("gas", r, {"gas"}, "Falta marcar el tipus de gas.");
    row("use", r, {"use"}, "Falta marcar l'ús.");
    row("power empty", r, {"power="}, power);
    row("power 0", r, {"power=0"}, power);
    // Text that is no number, or a negative power, is refused too.
    row("power not a number", r, {"power=abc"}, power);
    row("power negative", r, {"power=-3"}, power);
    // With no appliance lines and a typed power of 12, Acceptar asks whether to continue instead
    // of refusing.
    row("no appliances asks", r, {"appliances", "power=12"}, "No hi ha cap aparell, vol continuar?",
        324);
    row("result", r, {"result"}, "Falta marcar el resultat de la inspecció.");
    row("state", r, {"state"}, "Falta marcar l'estat en què queda la instal·lació.");
    row("complete", r, {}, kSaveQuestion, 20);
    // Rows with two omissions fix the order of the checks: the earlier check's message is the one
    // shown.
    row("gas before state", r, {"state", "gas"}, "Falta marcar el tipus de gas.");
    row("power before result", r, {"result", "power=0"}, power);
    row("common holder", c, {"holder"}, "Falta seleccionar el titular.");
    row("common gas", c, {"gas"}, "Falta marcar el tipus de gas.");
    // The common form refuses 0 and text such as "1,2,3", with the short message.
    row("common power 0", c, {"power=0"}, typedPower);
    row("common power not a number", c, {"power=1,2,3"}, typedPower);
    row("common result", c, {"result"}, "Falta marcar el resultat de la inspecció.");
    row("common complete", c, {}, kSaveQuestion, 20);
    // The above-5-bar rows have no gas row, because that form does not let GLP be chosen.
    row("above 5 bar use", r5, {"use"}, "Falta marcar l'ús.");
    row("above 5 bar state", r5, {"state"}, "Falta marcar l'estat en què queda la instal·lació.");
    row("above 5 bar complete", r5, {}, kSaveQuestion, 20);
}

void TestInspeccionForm::acceptChecksInOrder() {
    QFETCH(int, use);
    QFETCH(QStringList, omit);
    QFETCH(QString, message);
    QFETCH(int, style);
    FormDriver f(openForm(Use(use)));
    fillForm(f, Use(use), omit);
    // The one message shown and its style must match the row.
    m_bench.acceptIsRefusedWith(f, message, style);
    // A failed comparison inside the helper does not return from this slot, so this stops the
    // table checks from adding failures.
    if (QTest::currentTestFailed())
        return;
    // Whatever the message, nothing may be stored in any of the three tables. This includes the
    // complete rows, which stop at the save question.
    for (const char* table : {"Inspeccion", "Inspeccion2", "InspeccionComuna"})
        QCOMPARE(Db::query(QString("SELECT * FROM ") + table).count(), 0);
}

// Line indexes are 0-based, and the result is the text left in txtPotenciaNominal. In the first
// row, 71,5 fits the two largest line products counting in full and the rest at half: 30 + 24 +
// (20 + 15) / 2.
void TestInspeccionForm::sumarKw_data() {
    QTest::addColumn<QStringList>("lines"); // "line:quantity:kW"
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("two in full, two at half")
        << QStringList{"0:1:24", "1:2:10", "2:1:30", "3:3:5"} << "71,5" << QStringList{};
    // Only indexes 0 to 3 enter the sum, so lines typed from index 4 on give 0.
    QTest::newRow("the fifth line and beyond do not count")
        << QStringList{"4:1:24", "5:2:10", "8:1:3"} << "0" << QStringList{};
    QTest::newRow("one line") << QStringList{"2:2:12,25"} << "24,5" << QStringList{};
    // An empty quantity counts 0 and raises a single error box for the whole sum, not one per
    // line: 0 + 10 + 0 = 10.
    QTest::newRow("a power without quantity counts 0, one error box")
        << QStringList{"0::20", "1:1:10", "2::5"} << "10"
        << QStringList{"Se ha producido el siguiente error:\r\n13, No coinciden los tipos"};
    // A negative line refuses the whole sum, which is left at 0, and the message counts the line
    // from 1.
    QTest::newRow("a negative line is refused")
        << QStringList{"0:1:20", "1:-1:4"} << "0"
        << QStringList{"La quantitat i la potència de la línia 2 no poden ser negatives."};
}

void TestInspeccionForm::sumarKw() {
    QFETCH(QStringList, lines);
    QFETCH(QString, result);
    QFETCH(QStringList, messages);
    FormDriver f(openForm(Use::Receptora));
    // Label2 is preset so the test can see that a sum without messages clears it.
    f.find<QLabel>("Label2")->setText("nota");
    for (const QString& line : lines) {
        const QStringList p = line.split(':');
        // An empty field in the line spec, as in "0::20", types empty text into that cell.
        f.typeAt("quantitat", p[0].toInt(), p[1]);
        f.typeAt("potencia", p[0].toInt(), p[2]);
    }
    // Typing into the lines may show messages of its own; clearing them keeps only the messages of
    // the click.
    m_bench.messages().clear();
    f.click("cmdSumar");
    QCOMPARE(f.text("txtPotenciaNominal"), result);
    QCOMPARE(m_bench.messages().messageTexts(), messages);
    if (messages.isEmpty())
        QCOMPARE(f.find<QLabel>("Label2")->text(), QString());
}

// A letter in the quantity empties both powers and says so once, naming the
// line as the user counts it.
void TestInspeccionForm::quantityMessageOnce() {
    FormDriver f(openForm(Use::Receptora));
    f.typeAt("quantitat", 0, "x");
    f.typeAt("potencia", 0, "5");
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{"Falta quantitat en la línia 1"});
    QCOMPARE(f.at<QLineEdit>("potencia", 0)->text(), QString());
    // The kcal/h cell of the same line is emptied too.
    QCOMPARE(f.at<QLineEdit>("PotenciaKcal", 0)->text(), QString());
}

// With existing rows 4 in Inspeccion and 9 in InspeccionComuna, the number offered is 5, so this
// form numbers from Inspeccion alone.
void TestInspeccionForm::acceptSavesTheForm() {
    QVERIFY(Db::exec("INSERT INTO Inspeccion (IdProyecto) VALUES (4)"));
    QVERIFY(Db::exec("INSERT INTO InspeccionComuna (IdProyecto) VALUES (9)"));
    FormDriver f(openForm(Use::Receptora));
    QCOMPARE(f.find<QLabel>("lbNum")->text(), QString("5"));
    fillForm(f, Use::Receptora);
    f.typeAt("quantitat", 1, "2,5");
    f.typeAt("potencia", 1, "10");
    f.typeAt("contrasenya", 1, "marca x-1");
    f.typeAt("quantitat", 4, "3"); // sheet 2
    f.typeAt("PotenciaKcal", 4, "4300");
    QCOMPARE(f.at<QLineEdit>("potencia", 4)->text(), QString("5"));
    // The padding spaces are expected to be trimmed on save, as NumCups and InspeCorreccion read
    // back below.
    f.type("txtNumCups", "  ES0021000000000001AB  ");
    f.type("txtTerminiCorreccio", " 15 dies ");
    // GN is clicked after fillForm chose GLP, so GN is stored as -1 and GLP as 0.
    f.click("optGN");
    // The indexes are 0-based: chkASA 7 is stored as AnomaSecA8 and chkASB 9 as AnomaSecB10.
    for (const auto& [list, index] : QList<QPair<QString, int>>{
             {"chkAP", 0}, {"chkASA", 7}, {"chkASB", 9}, {"chkAFP", 3}, {"chkAFS", 7}}) {
        QCheckBox* box = f.at<QCheckBox>(list, index);
        // The click lands 6 pixels in from the left at half height, on the tick box itself.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    // The form is expected to close after the save, so the check waits for it; the main window
    // must then be enabled.
    QTRY_VERIFY(!f.isOpen());
    QVERIFY(m_bench.main()->isEnabled());
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});

    const auto s1 = Db::query("SELECT * FROM Inspeccion WHERE IdProyecto = 5");
    const auto s2 = Db::query("SELECT * FROM Inspeccion2 WHERE IdProyecto = 5");
    QCOMPARE(s1.value("Cliente").toString(), QString("Anna Puig"));
    QCOMPARE(s1.value("IdCliente").toInt(), 1);
    // Via holds the long form of the client's "av." code, which IdVia keeps.
    QCOMPARE(s1.value("Via").toString(), QString("Avinguda"));
    QCOMPARE(s1.value("IdVia").toString(), QString("av."));
    QCOMPARE(s1.value("IdPob").toString(), QString("POBLE-09990"));
    QCOMPARE(s1.value("Poblacion").toString(), QString("Poble del Client"));
    // Ticked options are stored as -1 and unticked ones as 0, while anomaly ticks read back as 1.
    QCOMPARE(s1.value("GN").toInt(), -1);
    QCOMPARE(s1.value("GLP").toInt(), 0);
    QCOMPARE(s1.value("Comercial").toInt(), -1);
    QCOMPARE(s1.value("PotenciaNominal").toDouble(), 24.0);
    QCOMPARE(s1.value("Cantidad2").toInt(), 2); // 2,5 to the even
    QCOMPARE(s1.value("Contraseña2").toString(), QString("MARCA X-1"));
    QCOMPARE(s1.value("PotenciaKcal1").toDouble(), 20640.0);
    // Campo1 stays empty for the form up to 5 bar; the above-5-bar form stores Receptora5 there.
    QCOMPARE(s1.value("Campo1").toString(), QString(""));
    QCOMPARE(s1.value("NombreEmpresa").toString(), QString("Gas Prova SL"));
    QCOMPARE(s2.value("Cantidad5").toInt(), 3);
    QCOMPARE(s2.value("Potencia5").toDouble(), 5.0);
    QCOMPARE(s2.value("Provincia").toString(), QString("Girona"));
    QCOMPARE(s2.value("DescVia").toString(), QString("Avinguda"));
    QCOMPARE(s2.value("NumCups").toString(), QString("ES0021000000000001AB"));
    QCOMPARE(s2.value("InspeCorreccion").toString(), QString("15 dies"));
    QCOMPARE(s2.value("InspeDefectos").toInt(), -1);
    QCOMPARE(s2.value("InspeParcFuera").toInt(), -1);
    QCOMPARE(s2.value("InspeFavorable").toInt(), 0);
    QCOMPARE(s2.value("AnomaPrc1").toInt(), 1);
    QCOMPARE(s2.value("AnomaSecA8").toInt(), 1);
    QCOMPARE(s2.value("AnomaSecA9").toInt(), 0);
    QCOMPARE(s2.value("AnomaSecB10").toInt(), 1);
    QCOMPARE(s2.value("AnomaFuncPrc4").toInt(), 1);
    QCOMPARE(s2.value("AnomaFuncSec8").toInt(), 1);
    QCOMPARE(s2.value("AnomaPrc2").toInt(), 0);
    // A receiving save writes no row to the common table.
    QCOMPARE(rowCount("InspeccionComuna", 5), 0);
}

// "Yes" to the question with lines 1 to 4 empty saves what the form shows:
// the old lines cleared and a line 5 typed alone.
void TestInspeccionForm::noApplianceLinesStillCopiesAllNine() {
    {
        FormDriver f(openForm(Use::Receptora));
        fillForm(f, Use::Receptora);
        // Index 2 is the third line, stored as Cantidad3.
        f.typeAt("quantitat", 2, "2");
        m_bench.messages().answer(MsgAnswer::vbYes);
        f.click("cmdAcceptar");
        QTRY_VERIFY(!f.isOpen());
    }
    QCOMPARE(Db::query("SELECT Cantidad3 FROM Inspeccion").value("Cantidad3").toInt(), 2);
    // Project 1 is the one just saved.
    Accion = AccionModificar;
    NumProyecto = 1;
    FormDriver f(openForm(Use::Receptora));
    f.typeAt("quantitat", 0, "");
    f.typeAt("quantitat", 2, "");
    f.typeAt("quantitat", 4, "6");
    f.at<QComboBox>("tipus", 4)->setEditText("CT");
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbYes);
    // The two yes answers are used in the order the questions come: continue without appliances,
    // then save.
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    QCOMPARE(m_bench.messages().messageTexts(),
             (QStringList{"No hi ha cap aparell, vol continuar?", kSaveQuestion}));
    const auto s1 = Db::query("SELECT * FROM Inspeccion WHERE IdProyecto = 1");
    const auto s2 = Db::query("SELECT * FROM Inspeccion2 WHERE IdProyecto = 1");
    // The cleared lines are stored as 0, not left at their old values.
    QCOMPARE(s1.value("Cantidad1").toInt(), 0);
    QCOMPARE(s1.value("Cantidad3").toInt(), 0);
    QCOMPARE(s2.value("Cantidad5").toInt(), 6);
    QCOMPARE(s2.value("Tipo5").toString(), QString("CT"));
}

void TestInspeccionForm::reopenAndSaveChangesNothing_data() {
    QTest::addColumn<int>("use");
    QTest::newRow("receiving") << int(Use::Receptora);
    QTest::newRow("above 5 bar") << int(Use::Receptora5);
    QTest::newRow("common") << int(Use::Comuna);
}

// A stored inspection opened and accepted untouched is stored again byte for
// byte: ticks read back as -1, the ninth secondary code the form up to 5 bar
// does not show, the lists the other forms do not show, texts longer than
// their boxes.
void TestInspeccionForm::reopenAndSaveChangesNothing() {
    QFETCH(int, use);
    const Use u = Use(use);
    {
        FormDriver f(openForm(u));
        fillForm(f, u);
        QCheckBox* box = f.at<QCheckBox>("chkASA", 2);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        // The observations box gets focus first so that the typed keys reach it.
        f.find<QPlainTextEdit>("txtObservs")->setFocus();
        QTest::keyClicks(f.find<QPlainTextEdit>("txtObservs"), "Res a dir");
        m_bench.messages().answer(MsgAnswer::vbYes);
        f.click("cmdAcceptar");
        QTRY_VERIFY(!f.isOpen());
    }
    const QStringList tables = u == Use::Comuna ? QStringList{"InspeccionComuna"}
                                                : QStringList{"Inspeccion", "Inspeccion2"};
    // What the form does not show, and a text longer than its box.
    if (u == Use::Comuna) {
        // The Num value here is longer than its box on the form.
        QVERIFY(Db::exec("UPDATE InspeccionComuna SET Num = '12-14 bis'"));
    } else {
        QVERIFY(Db::exec("UPDATE Inspeccion SET Num = '12-14 bis'"));
        QVERIFY(Db::exec("UPDATE Inspeccion2 SET AnomaFuncSec2 = 1, Tipo9 = 'ZZ'"));
        // The ninth secondary code, which only the form above 5 bar shows.
        if (u == Use::Receptora)
            QVERIFY(Db::exec("UPDATE Inspeccion2 SET AnomaSecA9 = -1"));
    }
    // The rows are read after the direct updates and before the reopen, so the comparison covers
    // what only the database holds.
    QList<QList<QPair<QString, QVariant>>> before;
    for (const QString& t : tables)
        before << storedRow(t, 1);

    Accion = AccionModificar;
    NumProyecto = 1;
    m_bench.messages().clear();
    FormDriver f(openForm(u));
    // Opening under AccionModificar marks the title as a modification.
    QVERIFY(f.form()->windowTitle().endsWith(" -MODIFICACIÓ-"));
    QVERIFY(f.at<QCheckBox>("chkASA", 2)->isChecked());
    QCOMPARE(f.text("txtNum"), QString("12-14 bis"));
    // Loading must show no message, not even for values that the form does not display.
    QVERIFY(m_bench.messages().requests().isEmpty());
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});
    // Each table's row must match, column by column, what was read before the reopen.
    for (int i = 0; i < tables.size(); ++i)
        QCOMPARE(storedRow(tables[i], 1), before[i]);
}

void TestInspeccionForm::above5BarLayoutAndTables() {
    // With Inspeccion at 6 and InspeccionComuna at 20, the number offered is 7. This form numbers
    // from Inspeccion even though it is opened under the common type.
    QVERIFY(Db::exec("INSERT INTO Inspeccion (IdProyecto) VALUES (6)"));
    QVERIFY(Db::exec("INSERT INTO InspeccionComuna (IdProyecto) VALUES (20)"));
    {
        FormDriver f(openForm(Use::Receptora5));
        QCOMPARE(f.find<QLabel>("lbNum")->text(), QString("7"));
        QVERIFY(f.find<QRadioButton>("optGN")->isChecked());
        QVERIFY(!f.find<QRadioButton>("optGLP")->isEnabled());
        QVERIFY(f.find<QLineEdit>("txtNumCups")->isVisible());
        QVERIFY(f.find<QLabel>("Label22")->isVisible());
        // The anomaly boxes are labelled P and S here, and CP and CS on the common form.
        QCOMPARE(f.at<QCheckBox>("chkAP", 0)->text(), QString("P1"));
        QCOMPARE(f.at<QCheckBox>("chkASA", 0)->text(), QString("S1"));
        // Index 8 is the ninth secondary code, which only this form shows.
        QCOMPARE(f.at<QCheckBox>("chkASA", 8)->text(), QString("S9"));
        fillForm(f, Use::Receptora5);
        f.type("txtNumCups", " ES0031 ");
        QCheckBox* box = f.at<QCheckBox>("chkASA", 8);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        m_bench.messages().answer(MsgAnswer::vbYes);
        f.click("cmdAcceptar");
        QTRY_VERIFY(!f.isOpen());
    }
    QCOMPARE(rowCount("InspeccionComuna", 7), 0);
    const auto s1 = Db::query("SELECT * FROM Inspeccion WHERE IdProyecto = 7");
    const auto s2 = Db::query("SELECT * FROM Inspeccion2 WHERE IdProyecto = 7");
    QCOMPARE(s1.value("Campo1").toString(), QString("Receptora5"));
    QCOMPARE(s1.value("GN").toInt(), -1);
    QCOMPARE(s1.value("PotenciaNominal").toDouble(), 33.5);
    // The power is typed with no appliance lines, so Cantidad1 stays 0.
    QCOMPARE(s1.value("Cantidad1").toInt(), 0);
    QCOMPARE(s2.value("NumCups").toString(), QString("ES0031"));
    QCOMPARE(s2.value("AnomaSecA9").toInt(), 1);

    // Reopened, natural gas is imposed whatever was stored.
    QVERIFY(Db::exec("UPDATE Inspeccion SET GN = 0, GLP = -1 WHERE IdProyecto = 7"));
    Accion = AccionModificar;
    NumProyecto = 7;
    // Although the row now says GLP, loading checks GN again.
    FormDriver f(openForm(Use::Receptora5));
    QVERIFY(f.find<QRadioButton>("optGN")->isChecked());
    QVERIFY(!f.find<QRadioButton>("optGLP")->isChecked());
    QCOMPARE(f.text("txtNumCups"), QString("ES0031"));
    QVERIFY(f.at<QCheckBox>("chkASA", 8)->isChecked());
}

void TestInspeccionForm::commonLayoutAndTable() {
    // With Inspeccion at 6 and InspeccionComuna at 2, the common form offers 3: it numbers from
    // its own table.
    QVERIFY(Db::exec("INSERT INTO Inspeccion (IdProyecto) VALUES (6)"));
    QVERIFY(Db::exec("INSERT INTO InspeccionComuna (IdProyecto) VALUES (2)"));
    FormDriver f(openForm(Use::Comuna));
    QCOMPARE(f.find<QLabel>("lbNum")->text(), QString("3"));
    // The CUPS box is hidden, GLP can be chosen, and no gas is preset.
    QVERIFY(!f.find<QLineEdit>("txtNumCups")->isVisible());
    QVERIFY(f.find<QRadioButton>("optGLP")->isEnabled());
    QVERIFY(!f.find<QRadioButton>("optGN")->isChecked());
    QCOMPARE(f.at<QCheckBox>("chkAP", 0)->text(), QString("CP1"));
    QCOMPARE(f.at<QCheckBox>("chkASA", 4)->text(), QString("CS5"));
    fillForm(f, Use::Comuna);
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    // Nothing goes to the receiving tables.
    QCOMPARE(rowCount("Inspeccion", 3), 0);
    const auto row = Db::query("SELECT * FROM InspeccionComuna WHERE IdProyecto = 3");
    QCOMPARE(row.count(), 1);
    QCOMPARE(row.value("GLP").toInt(), -1);
    QCOMPARE(row.value("PotenciaNominal").toDouble(), 33.5);
    QCOMPARE(row.value("Campo1").toString(), QString(""));
    QCOMPARE(row.value("Provincia").toString(), QString("Girona"));
}

// Appliance lines whose text is no number kept the record's old values and
// the save was reported done; now the line's cell is named and nothing is
// stored.
void TestInspeccionForm::applianceLinesRefuseWhatIsNoNumber_data() {
    // refused is the cell and line, counted from 1, that the refusal must name.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text"); // pasted whole
    QTest::addColumn<QString>("refused");
    QTest::newRow("quantity, a word") << "quantitat" << 1 << "dotze"
                                      << "Quantitat de la línia 2";
    QTest::newRow("quantity, two commas") << "quantitat" << 2 << "1,2,3"
                                          << "Quantitat de la línia 3";
    QTest::newRow("negative kcal/h on a line with a quantity") << "PotenciaKcal" << 0 << "-860"
                                                               << "Potència (Kcal) de la línia 1";
    // Index 6 lies beyond the four summed lines, yet its text is still checked.
    QTest::newRow("kW with its unit, a line not summed") << "potencia" << 6 << "10 kW"
                                                         << "Potència (kW) de la línia 7";
}

void TestInspeccionForm::applianceLinesRefuseWhatIsNoNumber() {
    QFETCH(QString, cell);
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, refused);
    FormDriver f(openForm(Use::Receptora));
    fillForm(f, Use::Receptora);
    QLineEdit* box = f.at<QLineEdit>(cell, line);
    box->clear();
    box->insert(text);
    NumberRefusal::accept(m_bench, f, refused, "Inspeccion");
}

// The inspection's type lists are sorted: the codes show in alphabetical
// order whatever the table's order; the individual form's keep the table's.
void TestInspeccionForm::applianceTypeLists_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("sorted");
    QTest::newRow("inspection") << int(TipoInspeccion) << true;
    QTest::newRow("individual") << int(TipoIndividual) << false;
}

void TestInspeccionForm::applianceTypeLists() {
    QFETCH(int, tipo);
    QFETCH(bool, sorted);
    // The codes come in table order, by IdCodi.
    const Db::Rows rows = Db::query("SELECT Codi FROM TipusAparell ORDER BY IdCodi");
    QStringList codes;
    for (int i = 0; i < rows.count(); ++i)
        codes << rows.value(i, "Codi").toString();
    QStringList alphabetical = codes;
    alphabetical.sort();
    // The check only tells something if there are at least two codes and the table order is not
    // already alphabetical.
    QVERIFY(codes.size() > 1 && codes != alphabetical);
    TipoCertificado = tipo;
    EsReceptora5 = false;
    // The form is opened straight through the registry under the row's type, with the above-5-bar
    // flag cleared.
    FormDriver f(WindowRegistry::open(tipo, WindowRegistry::Kind::DataForm));
    // Both the first line and the ninth must carry the same list.
    for (const int line : {0, 8}) {
        QComboBox* tipus = f.at<QComboBox>("tipus", line);
        QStringList items;
        for (int i = 0; i < tipus->count(); ++i)
            items << tipus->itemText(i);
        QCOMPARE(items, sorted ? alphabetical : codes);
        // No type is preselected on either line.
        QCOMPARE(tipus->currentText(), QString());
    }
}

// A full application object is needed because these tests show widgets.
QTEST_MAIN(TestInspeccionForm)
#include "tst_inspeccion_form.moc"
