/*
 * Drives the gas appliance start-up certificate form against a seeded test database. Each test
 * opens the form through WindowRegistry, sets its widgets with FormDriver and presses cmdAcceptar.
 * It then checks the scripted message boxes, whether the form is still open and the main window
 * enabled, and the rows written to Marcha and Marcha2. init opens the bench, seeds towns,
 * customers and one company, and sets the global Accion and TipoCertificado that the form reads
 * when it opens. Answers to message boxes are given before the click, and every request is
 * recorded so that its text, style and title can be compared.
 */
#include "../CertificateFixture.h"
#include "../FormBench.h"
#include "../FormDriver.h"
#include "../NumberRefusal.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/CertificateTypeList.h"
#include "certificates/marcha/AgentId.h"
#include "certificates/marcha/ProyectoMarcha.h"
#include "certificates/marcha/RegMarcha.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"
#include "masterdata/DatosEmpresa.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace CertificateFixture;

namespace {

// Asked last by Acceptar, just before anything is written, so a test that expects a save expects
// this text as its final message.
const QString kSaveQuestion = QStringLiteral("Vol guardar el Projecte Actual?");

// Postal code 09990 is shared by a town, customer 1 and the company, so the lookups of town codes
// and names have rows to find. 09991 gives a second town for changing the postal code.
void seedReferenceRows() {
    QVERIFY(Db::exec("INSERT INTO Poblaciones (IdCodigoPostal, Poblacion, Nombre) VALUES "
                     "('09990', 'POBLE-09990', 'Poble de Prova'), "
                     "('09991', 'ALTRE-09991', 'Altre Poble')"));
    QVERIFY(Db::exec(
        "INSERT INTO Clientes (IdCliente, titular, dni, tipusvia, direccion, numero, escalera, "
        "piso, puerta, codigopostal, poblacion, telefono) VALUES "
        "(1, 'Anna Puig', '87654321X', 'av.', 'Major', '3', 'A', '2', '1', '09990', "
        "'Poble del Client', '930000000')"));
    // A second customer that has only a name, so the holder list holds more than one entry.
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular) VALUES (2, 'Bernat Vila')"));
    QVERIFY(Db::exec(
        "INSERT INTO Empresa (IdEmpresa, nombre, dni, registro, categoria, via, calle, numero, "
        "codigopostal, poblacion, campo1) VALUES (1, 'Gas Prova SL', 'B12345674', '4321', "
        "'A', 'Passeig', 'de la Fàbrica', '9', '09990', 'Granollers', 'info@gasprova.cat')"));
}

// Everything "Acceptar" asks for, less what `omit` names.
void fillForm(const FormDriver& f, const QStringList& omit = {}) {
    // The agent's name and id come filled from the company when the form opens, so omitting them
    // means clearing them; every other field starts empty and is set only when it is not omitted.
    if (omit.contains("agentName"))
        f.type("txtEmpresa", "");
    if (omit.contains("agentId"))
        f.type("txtDniCif", "");
    if (!omit.contains("holder"))
        f.choose("cboTitular", "Anna Puig");
    if (!omit.contains("works"))
        f.click("optNova");
    if (!omit.contains("gas"))
        f.click("optGLP");
    if (!omit.contains("appliances")) {
        f.typeAt("quantitat", 0, "2");
        // Picks the first entry of row 0's type list, so the appliance row is complete.
        f.at<QComboBox>("tipus", 0)->setCurrentIndex(0);
        f.typeAt("potencia", 0, "24,4");
    }
}

QVariant stored(const QString& table, const QString& column) {
    // The table name is concatenated into the SQL, hence Db::ident; every test here works on
    // project 1.
    return Db::query("SELECT * FROM " + Db::ident(table) + " WHERE IdProyecto = 1").value(column);
}

} // namespace

class TestMarchaForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newProjectShowsTheCompanyAsAgent();
    void acceptChecksInOrder_data();
    void acceptChecksInOrder();
    void agentId_data();
    void agentId();
    void reicFormat_data();
    void reicFormat();
    void acceptSavesTheForm();
    void failedSaveKeepsTheFormOpen();
    void reopenShowsAndSavesTheSame();
    void rowsRefuseWhatIsNoNumber_data();
    void rowsRefuseWhatIsNoNumber();
    void limitsOfTheOtherBoxes();
    void registryNumberShowsWhole();
    void infoShowsTheCombustionRanges();

private:
    // Opens whatever the global Accion and NumProyecto ask for: a new project by default, or an
    // existing one after AccionModificar.
    QWidget* openForm();

    FormBench m_bench;
};

void TestMarchaForm::init() {
    QVERIFY(m_bench.open());
    seedReferenceRows();
    // Each test starts from creating a project; reopenShowsAndSavesTheSame switches to modifying.
    Accion = AccionCrear;
    TipoCertificado = TipoMarcha;
}

void TestMarchaForm::cleanup() {
    m_bench.close();
}

QWidget* TestMarchaForm::openForm() {
    return WindowRegistry::open(TipoMarcha, WindowRegistry::Kind::DataForm);
}

void TestMarchaForm::newProjectShowsTheCompanyAsAgent() {
    // With projects 1, 2 and 7 stored, the new number shown is 8, one above the highest rather
    // than one above the count of 3.
    QVERIFY(Db::exec("INSERT INTO Marcha (IdProyecto) VALUES (1), (2), (7)"));
    FormDriver f(openForm());
    QVERIFY(f.isOpen());
    QCOMPARE(f.form()->windowTitle(), QString("CERTIFICAT DE POSADA EN MARXA D'APARELL DE GAS"));
    QCOMPARE(f.find<QLabel>("lbNum")->text(), QString("8"));
    QCOMPARE(f.text("txtData"), QDate::currentDate().toString("dd/MM/yyyy"));
    QCOMPARE(f.text("txtEmpresa"), QString("Gas Prova SL"));
    QCOMPARE(f.text("txtDniCif"), QString("B12345674"));
    QCOMPARE(f.text("txtReic"), QString("4321"));
    QCOMPARE(f.text("txtEmail"), QString("info@gasprova.cat"));
    QCOMPARE(f.text("txtDireccion"), QString("de la Fàbrica"));
    QCOMPARE(f.find<QComboBox>("cboViaEmp")->currentText(), QString("Passeig"));
    // The postal code names one town, but the company's own town is shown.
    QCOMPARE(f.text("txtCp"), QString("09990"));
    QCOMPARE(f.text("txtPoblacion"), QString("Granollers"));
    // Compared in upper case, so only the street type matters and not its case.
    QCOMPARE(f.find<QComboBox>("cboVia")->currentText().toUpper(), QString("CARRER"));
    QVERIFY(!f.find<QRadioButton>("optNova")->isChecked());
    QVERIFY(!f.find<QRadioButton>("optGN")->isChecked());
    QCOMPARE(f.at<QComboBox>("tipus", 10)->currentText(), QString());
    QVERIFY(f.at<QComboBox>("tipus", 10)->count() > 0);
    // The holder is picked from the list; no name can be typed into it.
    QVERIFY(!f.find<QComboBox>("cboTitular")->isEditable());
    // The main window stays disabled for as long as the form is open.
    QVERIFY(!m_bench.main()->isEnabled());
    QVERIFY(m_bench.messages().requests().isEmpty());
    // Typing the agent's postal code looks its town up.
    f.type("txtCp", "09991");
    QCOMPARE(f.text("txtPoblacion"), QString("Altre Poble"));
}

void TestMarchaForm::acceptChecksInOrder_data() {
    QTest::addColumn<QStringList>("omit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    // Most refusals share style 16 and title "Error", so those are the defaults.
    auto row = [](const char* name, QStringList omit, const char* message, int style = 16,
                  const char* title = "Error") {
        QTest::newRow(name) << omit << QString::fromUtf8(message) << style << QString(title);
    };
    row("agent name", {"agentName"}, "Falta el nom de l'Agent.");
    row("agent id", {"agentId"}, "El DNI/CIF de l'Agent no pot estar buit", 16, "Clients");
    row("holder", {"holder"}, "Falta seleccionar el Titular.");
    row("works", {"works"}, "Falta marcar alguna de les opcions: Nova, Correcció, Verificació.");
    row("gas", {"gas"}, "Falta marcar el tipus de gas.");
    row("no appliances asks", {"appliances"}, "No hi ha cap aparell, vol continuar?", 324, "Info");
    // A complete form passes every check and reaches the save question, which the test answers No.
    row("complete", {}, "Vol guardar el Projecte Actual?", 20, "Info");
    // The earlier check speaks first.
    row("agent name before id", {"agentId", "agentName"}, "Falta el nom de l'Agent.");
    row("agent id before holder", {"holder", "agentId"}, "El DNI/CIF de l'Agent no pot estar buit",
        16, "Clients");
    row("holder before works", {"works", "holder"}, "Falta seleccionar el Titular.");
    row("works before gas", {"gas", "works"},
        "Falta marcar alguna de les opcions: Nova, Correcció, Verificació.");
    row("gas before appliances", {"appliances", "gas"}, "Falta marcar el tipus de gas.");
}

void TestMarchaForm::acceptChecksInOrder() {
    QFETCH(QStringList, omit);
    QFETCH(QString, message);
    QFETCH(int, style);
    QFETCH(QString, title);
    FormDriver f(openForm());
    fillForm(f, omit);
    m_bench.messages().clear();
    // No to the question keeps both question rows ("no appliances asks" and "complete") from
    // saving, so every row expects the form open and no Marcha row.
    m_bench.messages().answer(MsgAnswer::vbNo); // to a question, if one comes
    f.click("cmdAcceptar");

    const auto& requests = m_bench.messages().requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].text, message);
    QCOMPARE(requests[0].style, style);
    QCOMPARE(requests[0].title, title);
    QVERIFY(f.isOpen());
    QVERIFY(!m_bench.main()->isEnabled());
    QCOMPARE(rowCount("Marcha", 1), 0);
}

// The id is stored without blanks, dots or dashes and in upper case: "12.345.678-z" becomes
// "12345678Z". Its shape picks the question: a digit-led 9-character id asks about a DNI/NIF, a
// letter-led one about a CIF or NIE, and any other length asks the general question.
void TestMarchaForm::agentId_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("question"); // "" when none is asked
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("storedId"); // "" when nothing is saved
    const QString nif = "El DNI/NIF no és correcte, vol continuar?";
    const QString cif = "El CIF o NIE no és correcte, vol continuar?";
    const QString any = "El DNI/NIF/NIE/CIF no és correcte, vol continuar?";
    const int yes = MsgAnswer::vbYes, no = MsgAnswer::vbNo;
    QTest::newRow("NIF, valid") << "12.345.678-z"
                                << "" << yes << "12345678Z";
    QTest::newRow("NIF, wrong letter, yes") << "12345678a" << nif << yes << "12345678A";
    QTest::newRow("NIF, wrong letter, no") << "12345678A" << nif << no << "";
    QTest::newRow("CIF, valid") << "b-1234567-4"
                                << "" << yes << "B12345674";
    QTest::newRow("CIF, wrong digit, yes") << "b-12.345.678" << cif << yes << "B12345678";
    QTest::newRow("NIE, valid") << "x 1234567 l"
                                << "" << yes << "X1234567L";
    QTest::newRow("8 characters") << "1234567Z" << any << no << "";
    // Yes to a doubtful id still saves it, even at 10 characters.
    QTest::newRow("10 characters, yes") << "123456789Z" << any << yes << "123456789Z";
    // Only separators clean to nothing, which still counts as a doubtful id and not as an empty
    // one.
    QTest::newRow("only separators") << " -. " << any << no << "";
}

// The agent's id is cleaned, then checked by its shape; a doubtful one is
// asked about, and No stops before anything is saved.
void TestMarchaForm::agentId() {
    QFETCH(QString, typed);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(QString, storedId);
    FormDriver f(openForm());
    fillForm(f);
    f.type("txtDniCif", typed);
    m_bench.messages().clear();
    // Answers are used in the order the questions come: first the one about the id, when there is
    // one, and then the save question.
    if (!question.isEmpty())
        m_bench.messages().answer(answer);
    m_bench.messages().answer(MsgAnswer::vbYes); // to the save question
    f.click("cmdAcceptar");

    QStringList asked;
    if (!question.isEmpty())
        asked << question;
    // The save question comes only when the id question was answered Yes or was never asked, and
    // those are exactly the rows that store an id.
    if (!storedId.isEmpty())
        asked << kSaveQuestion;
    QCOMPARE(m_bench.messages().messageTexts(), asked);
    if (!question.isEmpty()) {
        QCOMPARE(m_bench.messages().requests()[0].style, 20);
        QCOMPARE(m_bench.messages().requests()[0].title, QString("Error"));
    }
    if (storedId.isEmpty()) {
        QVERIFY(f.isOpen());
        QCOMPARE(rowCount("Marcha", 1), 0);
    } else {
        // The form's closing may come after the click returns, so the check waits for it.
        QTRY_VERIFY(!f.isOpen());
        QCOMPARE(stored("Marcha", "NifEmpresa").toString(), storedId);
    }
}

// A number is trimmed and padded with leading zeros to nine digits (" 12 " becomes "000000012");
// text that is not a number is only trimmed, and an empty box stays empty.
void TestMarchaForm::reicFormat_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("short number") << "1234"
                                  << "000001234";
    QTest::newRow("blanks around") << " 12 "
                                   << "000000012";
    QTest::newRow("nine digits") << "123456789"
                                 << "123456789";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("not a number") << " 12A "
                                  << "12A";
}

void TestMarchaForm::reicFormat() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(AgentId::formatReic(typed), stored);
}

void TestMarchaForm::acceptSavesTheForm() {
    // The company record is cleared and then copied after the form has opened, so the copy holds
    // what the form itself loaded. The last check proves that editing the agent changed none of
    // it.
    RegEmpresa = {};
    FormDriver f(openForm());
    const DatosEmpresa company = RegEmpresa;
    fillForm(f);
    f.type("txtReic", "1234");
    f.type("txtEmpresa", "Agent Propi SL");
    auto* viaEmp = f.find<QComboBox>("cboViaEmp");
    viaEmp->setCurrentIndex(viaEmp->findText("Ronda"));
    f.type("txtCp", "08999");
    f.type("txtPoblacion", " girona ");
    f.type("txtENAC", "ENAC-1");
    f.type("txtSAT", "SAT-2");
    f.type("txtFabricant", "Fabricant 3");
    f.type("txtCodiPostal", "09990");
    f.typeAt("potencia", 0, "2,5");
    f.typeAt("contrasenya", 0, "abc12");
    f.typeAt("resultat", 0, "45");
    // Row 3 has a brand but no quantity, and is stored with quantity 0.
    f.typeAt("marca", 3, "sense quantitat"); // a row without quantity is kept too
    f.typeAt("quantitat", 6, "7");
    f.typeAt("resultat", 10, "darrera");
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    QVERIFY(m_bench.main()->isEnabled());
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});

    QCOMPARE(stored("Marcha", "NombreEmpresa").toString(), QString("Agent Propi SL"));
    QCOMPARE(stored("Marcha", "ReicEmpresa").toString(), QString("000001234"));
    QCOMPARE(stored("Marcha", "ViaEmpresa").toString(), QString("Ronda"));
    // The street code is looked up from the chosen type: "Ronda" is stored as "rda.".
    QCOMPARE(stored("Marcha", "IdViaEmpresa").toString(), QString("rda."));
    // The town code is built from the trimmed, upper-cased town and the postal code: " girona "
    // with "08999" gives "GIRONA-08999", while the town name itself is stored as typed.
    QCOMPARE(stored("Marcha", "IdPobEmpresa").toString(), QString("GIRONA-08999"));
    QCOMPARE(stored("Marcha", "PoblacionEmpresa").toString(), QString(" girona "));
    // The email was not edited, so the company's address loaded at opening is stored.
    QCOMPARE(stored("Marcha", "EmailEmpresa").toString(), QString("info@gasprova.cat"));
    QCOMPARE(stored("Marcha", "ENAC").toString(), QString("ENAC-1"));
    QCOMPARE(stored("Marcha", "SAT").toString(), QString("SAT-2"));
    QCOMPARE(stored("Marcha", "Fabricante").toString(), QString("Fabricant 3"));
    // A chosen option is stored as -1 and one left unchosen as 0.
    QCOMPARE(stored("Marcha", "Nueva").toInt(), -1);
    QCOMPARE(stored("Marcha", "Correccion").toInt(), 0);
    QCOMPARE(stored("Marcha", "GLP").toInt(), -1);
    QCOMPARE(stored("Marcha", "GN").toInt(), 0);
    QCOMPARE(stored("Marcha", "IdCliente").toInt(), 1);
    QCOMPARE(stored("Marcha", "Cliente").toString(), QString("Anna Puig"));
    QCOMPARE(stored("Marcha", "NifTitular").toString(), QString("87654321X"));
    // The holder's site comes from customer 1, whose street code "av." is stored with its name
    // "Avinguda".
    QCOMPARE(stored("Marcha", "Via").toString(), QString("Avinguda"));
    QCOMPARE(stored("Marcha", "IdVia").toString(), QString("av."));
    QCOMPARE(stored("Marcha", "Poblacion").toString(), QString("Poble de Prova"));
    QCOMPARE(stored("Marcha", "IdPob").toString(), QString("POBLE-09990"));
    QCOMPARE(stored("Marcha", "Fecha").toString(), QDate::currentDate().toString("dd/MM/yyyy"));
    QCOMPARE(stored("Marcha2", "Cantidad1").toInt(), 2);
    QCOMPARE(stored("Marcha2", "Potencia1").toDouble(), 2.5);
    // The password cell is stored in upper case.
    QCOMPARE(stored("Marcha2", "Contraseña1").toString(), QString("ABC12"));
    QCOMPARE(stored("Marcha2", "Resultado1").toString(), QString("45"));
    QVERIFY(!stored("Marcha2", "Tipo1").toString().isEmpty());
    QCOMPARE(stored("Marcha2", "Cantidad4").toInt(), 0);
    QCOMPARE(stored("Marcha2", "Marca4").toString(), QString("sense quantitat"));
    QCOMPARE(stored("Marcha2", "Cantidad7").toInt(), 7);
    QCOMPARE(stored("Marcha2", "Resultado11").toString(), QString("darrera"));
    // The agent's codes are the certificate's: the company keeps its own.
    QVERIFY(RegEmpresa == company);
}

// A save that fails leaves neither table written and the form open with its
// input, the main window still held.
void TestMarchaForm::failedSaveKeepsTheFormOpen() {
    // Every insert into Marcha2 is aborted. Since the test then expects no Marcha row either, both
    // tables have to be written or left unwritten together.
    QVERIFY(Db::exec("CREATE TRIGGER full_disk BEFORE INSERT ON Marcha2 "
                     "BEGIN SELECT RAISE(ABORT, 'disc ple'); END"));
    FormDriver f(openForm());
    fillForm(f);
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    const auto& requests = m_bench.messages().requests();
    // The save question comes first, and the error report comes second.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[1].title, QString("Funciones - GrabarProyectoMarcha"));
    QVERIFY(requests[1].text.contains("disc ple"));
    QVERIFY(f.isOpen());
    QVERIFY(!m_bench.main()->isEnabled());
    QCOMPARE(f.text("txtEmpresa"), QString("Gas Prova SL"));
    QCOMPARE(rowCount("Marcha", 1), 0);
    QCOMPARE(rowCount("Marcha2", 1), 0);
}

// A stored certificate shows as stored (its agent, not the company; an
// unknown type code; empty cells for 0) and saving it again unchanged gives
// the same rows.
void TestMarchaForm::reopenShowsAndSavesTheSame() {
    // Resets RegMarcha before the fields below are set, so only these values differ from a fresh
    // certificate.
    InicializarVariablesMarcha();
    auto& m = RegMarcha;
    auto& r = RegProyecto;
    m.NombreEmpresa = "Agent Desat";
    m.NifEmpresa = "12345678Z";
    m.ReicEmpresa = "000000077";
    m.ViaEmpresa = "Ronda";
    m.CodigoPostalEmpresa = "09990";
    m.PoblacionEmpresa = "Poble Desat";
    m.Verificacion = -1;
    m.ENAC = "E";
    m.Tipo[3] = "QQ9";
    m.Cantidad[3] = 0;
    m.Potencia[3] = 2.5;
    m.Cantidad[5] = 4;
    r.Fecha = "03/04/2024";
    r.NifTitular = "desat";
    r.Direccion = "Carrer Desat";
    r.CodigoPostal = "09991";
    r.Poblacion = "Poble del Titular";
    r.Via = "Ronda";
    r.GNC = -1;
    r.Cliente = "Anna Puig";
    gIdCliente = 1;
    // The codes the acceptance looks up again.
    m.IdViaEmpresa = "rda.";
    m.IdPobEmpresa = "POBLE-09990";
    r.IdPob = "ALTRE-09991";
    // Stored directly, without the form. Then Campo1 and IdVia are changed in the table: Campo1
    // must come through a second save untouched, and IdVia must be looked up again.
    QVERIFY(GrabarProyectoMarcha(1));
    QVERIFY(Db::exec("UPDATE Marcha SET Campo1 = 'vell', IdVia = 'x.' WHERE IdProyecto = 1"));
    // Snapshots of both rows to compare with after the unchanged save.
    const auto before1 = storedRow("Marcha", 1);
    const auto before2 = storedRow("Marcha2", 1);

    Accion = AccionModificar;
    // Tells openForm which stored project to load.
    NumProyecto = 1;
    FormDriver f(openForm());
    QVERIFY(f.form()->windowTitle().endsWith(" -MODIFICACIÓ-"));
    QCOMPARE(f.find<QLabel>("lbNum")->text(), QString("1"));
    QCOMPARE(f.text("txtEmpresa"), QString("Agent Desat"));
    QCOMPARE(f.text("txtPoblacion"), QString("Poble Desat"));
    QCOMPARE(f.find<QComboBox>("cboViaEmp")->currentText(), QString("Ronda"));
    QVERIFY(f.find<QRadioButton>("optVerificacio")->isChecked());
    QVERIFY(f.find<QRadioButton>("optGNC")->isChecked());
    QCOMPARE(f.find<QComboBox>("cboTitular")->currentText(), QString("Anna Puig"));
    // The stored site, its street type included, over the customer's.
    QCOMPARE(f.find<QComboBox>("cboVia")->currentText(), QString("Ronda"));
    QCOMPARE(f.text("txtNif"), QString("desat"));
    QCOMPARE(f.text("txtPoblacio"), QString("Poble del Titular"));
    QCOMPARE(f.at<QComboBox>("tipus", 3)->currentText(), QString("QQ9"));
    // A quantity or power of 0 is shown as an empty cell.
    QCOMPARE(f.at<QLineEdit>("quantitat", 3)->text(), QString());
    QCOMPARE(f.at<QLineEdit>("potencia", 3)->text(), QString("2,5"));
    QCOMPARE(f.at<QLineEdit>("quantitat", 5)->text(), QString("4"));
    QCOMPARE(f.at<QLineEdit>("potencia", 5)->text(), QString());

    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    QCOMPARE(rowCount("Marcha", 1), 1);
    // The site's street code is looked up again; everything else, Campo1
    // included, is as it was.
    auto after1 = storedRow("Marcha", 1);
    auto expected1 = before1;
    // Only IdVia is expected to change: from "x." back to the code looked up for "Ronda".
    for (auto& [name, value] : expected1)
        if (name == "IdVia")
            value = "rda.";
    QCOMPARE(after1, expected1);
    QCOMPARE(storedRow("Marcha2", 1), before2);
}

// The number cells drop nothing typed (a full stop in a power is its comma);
// what is no number the row's member holds is refused by Acceptar, naming the
// cell, and nothing is stored. Nothing can be typed into a type list.
void TestMarchaForm::rowsRefuseWhatIsNoNumber_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("refused"); // or the column saved, with its value
    QTest::addColumn<double>("value");
    QTest::newRow("quantity with a letter") << "quantitat" << 2 << "3a,2"
                                            << "3a,2"
                                            << "quantitat de la línia 3" << 0.0;
    // 40000 is above 32767, the largest value of a signed 16-bit quantity, which is the edge that
    // the next row keeps.
    QTest::newRow("quantity above 16 bits") << "quantitat" << 0 << "40000"
                                            << "40000"
                                            << "quantitat de la línia 1" << 0.0;
    QTest::newRow("quantity of 16 bits") << "quantitat" << 0 << "32767"
                                         << "32767"
                                         << "Cantidad1" << 32767.0;
    // Every full stop turns into a comma as it is typed, so "2.5,1,7x" shows as "2,5,1,7x" and
    // still holds too many separators.
    QTest::newRow("power with two separators") << "potencia" << 0 << "2.5,1,7x"
                                               << "2,5,1,7x"
                                               << "potència (kW) de la línia 1" << 0.0;
    QTest::newRow("power with the keypad's stop") << "potencia" << 0 << "2.5"
                                                  << "2,5"
                                                  << "Potencia1" << 2.5;
}

void TestMarchaForm::rowsRefuseWhatIsNoNumber() {
    QFETCH(QString, cell);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, refused);
    QFETCH(double, value);
    FormDriver f(openForm());
    fillForm(f);
    f.typeAt(cell, row, typed);
    QCOMPARE(f.at<QLineEdit>(cell, row)->text(), shown);
    const bool saved = !refused.contains(' ');
    // An empty name tells NumberRefusal to expect a save; a name tells it to expect a refusal that
    // names that cell.
    NumberRefusal::accept(m_bench, f, saved ? QString() : refused, "Marcha");
    // Skipped once the acceptance has already failed, so a failed save is not also reported as a
    // wrong value.
    if (saved && !QTest::currentTestFailed())
        QCOMPARE(stored("Marcha2", refused).toDouble(), value);
}

void TestMarchaForm::limitsOfTheOtherBoxes() {
    FormDriver f(openForm());
    QComboBox* tipus = f.at<QComboBox>("tipus", 2);
    // The type list cannot be edited, so typed keys leave it empty.
    QTest::keyClicks(tipus, "AB");
    QCOMPARE(tipus->currentText(), QString());
    // ENAC and the maker's box each take at most 50 characters, so 60 typed characters are cut to
    // 50.
    f.type("txtENAC", QString(60, QChar('e')));
    QCOMPARE(f.text("txtENAC").size(), 50);
    f.type("txtFabricant", QString(60, QChar('f')));
    QCOMPARE(f.text("txtFabricant").size(), 50);
}

// The company window's registry number, at its longest, shows whole in the
// agent's box.
void TestMarchaForm::registryNumberShowsWhole() {
    // 16 digits: the longest registry number used here.
    QVERIFY(Db::exec("UPDATE Empresa SET registro = '1234567890123456'"));
    FormDriver f(openForm());
    // Whether the text shows whole can only be measured once the window has really been laid out
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(f.form()));
    QCOMPARE(f.text("txtReic"), QString("1234567890123456"));
    QVERIFY(f.showsWhole("txtReic"));
}

void TestMarchaForm::infoShowsTheCombustionRanges() {
    FormDriver f(openForm());
    f.click("cmdInfo1");
    QWidget* info = nullptr;
    // The info dialog is modal, so the test waits until it becomes the active modal widget.
    QTRY_VERIFY((info = QApplication::activeModalWidget()) != nullptr);
    QCOMPARE(info->objectName(), QString("frmInfo3"));
    QCOMPARE(info->windowTitle(), QString("Informació"));
    QStringList texts;
    for (QLabel* l : info->findChildren<QLabel*>())
        texts << l->text();
    for (const char* expected : {"Rangs òptims d'operació", "GAS L.P.", "11,5", ">= FABRICANT",
                                 "[CO] NO DILUÏT = [CO] MESURAT * EXCÉS D'AIRE CORREGIT"})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    info->close();
    // Showing the info box raises no message box.
    QVERIFY(m_bench.messages().requests().isEmpty());
}

QTEST_MAIN(TestMarchaForm)
#include "tst_marcha_form.moc"
