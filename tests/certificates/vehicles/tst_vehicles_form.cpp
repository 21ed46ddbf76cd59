// The two vehicle data forms driven as a user would.

#include "../FormBench.h"
#include "../FormDriver.h"
#include "../NumberRefusal.h"

#include "certificates/shared/OptionGroup.h"
#include "certificates/vehicles/RegVehiclesEsbarjo.h"
#include "common/Globals.h"
#include "masterdata/DatosTecnico.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// The last question a complete Acceptar asks before saving.
const QString kSaveQuestion = QStringLiteral("Vol guardar el Projecte Actual?");

// Customer 1 has every field filled and customer 2 only a name. Switching from 1 to 2 shows
// whether anything of the first customer stays on the form.
void seedCustomers() {
    QVERIFY(Db::exec("INSERT INTO Poblaciones (IdCodigoPostal, Poblacion, Nombre) VALUES "
                     "('09990', 'POBLE-09990', 'Poble de Prova')"));
    // Customer 1's street type is stored as 'av.'. The forms show and save it as "Avinguda".
    QVERIFY(Db::exec(
        "INSERT INTO Clientes (IdCliente, titular, dni, tipusvia, direccion, numero, escalera, "
        "piso, puerta, codigopostal, poblacion, telefono, movil, email, web) VALUES "
        "(1, 'Anna Puig', '87654321X', 'av.', 'Major', '3', 'A', '2', '3', '09990', "
        "'Poble del Client', '930000000', '600000000', 'anna@puig.cat', 'puig.cat')"));
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular) VALUES (2, 'Bernat Vila')"));
}

// Each radio button's parent is its OptionGroup. Clearing the group leaves none of its options
// ticked, undoing the form's default tick.
void clearGroup(const FormDriver& f, const QString& option) {
    qobject_cast<OptionGroup*>(f.find<QRadioButton>(option)->parentWidget())->clear();
}

// Everything "Acceptar" asks for on the installation's form, less `omit`.
void fillInstallation(const FormDriver& f, const QStringList& omit) {
    // Holder, appliances and pressures are filled unless omitted. Works and vehicle are ticked
    // when the form opens, so omitting them means clearing their groups.
    if (!omit.contains("holder"))
        f.choose("cmbCliNom", "Anna Puig");
    if (omit.contains("works"))
        clearGroup(f, "optRealitzat");
    if (omit.contains("vehicle"))
        clearGroup(f, "optCaravana");
    if (!omit.contains("appliances")) {
        // Row 0's appliance list takes typed text, so its name is set as edit text rather than
        // picked.
        f.at<QComboBox>("cmbDecAparell", 0)->setEditText("Cuina");
        f.typeAt("txtDecPotNom", 0, "2,5");
        f.typeAt("txtDecQuantitat", 0, "1");
    }
    if (!omit.contains("supply"))
        f.choose("cmbDecPressio", "0,03 bar");
    if (!omit.contains("test"))
        f.choose("cmbCerPressio", "0,05 bar");
}

// The review form's Acceptar checks only holder, vehicle type and gas. Vehicle and gas are ticked
// on a new form, so omitting them clears them.
void fillReview(const FormDriver& f, const QStringList& omit) {
    if (!omit.contains("holder"))
        f.choose("cmbCliNom", "Anna Puig");
    if (omit.contains("vehicle"))
        clearGroup(f, "optCaravana");
    if (omit.contains("gas"))
        clearGroup(f, "optGN");
}

// Every vehicle row, ordered by ProId.
Db::Rows stored() {
    return Db::query("SELECT * FROM VehiclesEsbarjo ORDER BY ProId");
}

} // namespace

class TestVehiclesForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newFormsOpenAsDesigned_data();
    void newFormsOpenAsDesigned();
    void acceptChecksInOrder_data();
    void acceptChecksInOrder();
    void acceptStoresTheDesignPowerOfTheRowsAsTheyStand();
    void sumarShowsTheNoteAndReportsAPowerWithoutQuantity();
    void aHolderWithoutDataShowsNothingOfThePreviousOne();
    void reopenedInstallationShowsWhatIsStored();
    void reopenedReviewWithUnknownCodesAsksForThem();
    void rowsRefuseWhatIsNoNumber_data();
    void rowsRefuseWhatIsNoNumber();
    void typedListTextIsStoredAsTyped_data();
    void typedListTextIsStoredAsTyped();

private:
    // Sets the globals the form reads when it opens, then opens the type's data form. A number of
    // 0 is used for new projects.
    QWidget* open(int tipo, int accion, std::int32_t number = 0);

    ScriptedMessages& messages() { return m_bench.messages(); }

    FormBench m_bench;
};

void TestVehiclesForm::init() {
    QVERIFY(m_bench.open());
    seedCustomers();
    IdTecnico = 3;
    RegTecnico.NombreTecnico = "Pere Serra";
    RegTecnico.NifTecnico = "11111111H";
}

void TestVehiclesForm::cleanup() {
    m_bench.close();
}

QWidget* TestVehiclesForm::open(int tipo, int accion, std::int32_t number) {
    Accion = accion;
    TipoCertificado = tipo;
    NumProyecto = number;
    return WindowRegistry::open(tipo, WindowRegistry::Kind::DataForm);
}

// The options each type's new form must open ticked.
void TestVehiclesForm::newFormsOpenAsDesigned_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("ticked");
    QTest::newRow("installation") << int(TipoVehiclesEsbarjo)
                                  << QStringList{"optRealitzat", "optCaravana"};
    QTest::newRow("review") << int(TipoRevisionGLPVehicles) << QStringList{"optCaravana", "optGN"};
}

void TestVehiclesForm::newFormsOpenAsDesigned() {
    QFETCH(int, tipo);
    QFETCH(QStringList, ticked);
    FormDriver f(open(tipo, AccionCrear));
    QVERIFY(f.isOpen());
    // A new form shows number 0 until it is saved.
    QCOMPARE(f.find<QLabel>("lblProId")->text(), QString("0"));
    QCOMPARE(f.text("txtProData"), QDate::currentDate().toString("dd/MM/yyyy"));
    QCOMPARE(f.text("txtCliNif"), QString("B88888888B"));
    QCOMPARE(f.find<QComboBox>("cmbCliNom")->currentText(), QString());
    // Compared in upper case, so only the default street type's letters matter, not their case.
    QCOMPARE(f.find<QComboBox>("cmbDirVia")->currentText().toUpper(), QString("CARRER"));
    for (const QString& option : ticked)
        QVERIFY2(f.find<QRadioButton>(option)->isChecked(), qPrintable(option));
    // The customer-number list is visible on the review form only.
    QCOMPARE(f.find<QComboBox>("cmbCliId")->isVisible(), tipo == TipoRevisionGLPVehicles);
    // The postal code box holds its ten characters; the town takes the room.
    QVERIFY(QTest::qWaitForWindowExposed(f.form()));
    // Ten characters are typed into the postal code, and the whole text must stay visible.
    f.type("txtDirCP", "0123456789");
    QVERIFY(f.showsWhole("txtDirCP"));
    QVERIFY(f.find<QWidget>("txtDirPoblacio")->width() > 2 * f.find<QWidget>("txtDirCP")->width());
    // The main window stays disabled while the data form is open. After the form closes it is
    // enabled again (see acceptStoresTheDesignPowerOfTheRowsAsTheyStand).
    QVERIFY(!m_bench.main()->isEnabled());
    QVERIFY(messages().requests().isEmpty());
}

// Each row omits the item under test plus one checked later, so only the first failing check may
// speak. Style is the message box style of that one request, 16 unless given.
void TestVehiclesForm::acceptChecksInOrder_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("omit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("style");
    const int installation = TipoVehiclesEsbarjo, review = TipoRevisionGLPVehicles;
    auto row = [](const char* name, int tipo, QStringList omit, const char* message,
                  int style = 16) {
        QTest::newRow(name) << tipo << omit << QString::fromUtf8(message) << style;
    };
    row("holder", installation, {"holder", "works", "supply"}, "Falta seleccionar el Titular.");
    row("works", installation, {"works", "vehicle"},
        "Falta marcar alguna de les opcions: Haver realitzat, Modificat, Ampliat o Revisat.");
    row("vehicle", installation, {"vehicle", "appliances"}, "Falta marcar el tipus de Vehicle.");
    // The no-appliance question is answered No. The supply pressure, also omitted, is then never
    // checked.
    row("no appliance asks", installation, {"appliances", "supply"},
        "No hi ha cap aparell, vol continuar?", 324);
    row("supply pressure", installation, {"supply", "test"}, "Falta la pressió d'alimentació.");
    row("test pressure", installation, {"test"},
        "Falta la pressió de les proves de resistència mecànica i estanquitat.");
    // The complete rows end at the save question, also answered No, so nothing is stored.
    row("installation complete", installation, {}, "Vol guardar el Projecte Actual?", 20);
    row("review holder", review, {"holder", "vehicle"}, "Falta seleccionar el Titular.");
    row("review vehicle", review, {"vehicle", "gas"}, "Falta marcar el tipus de Vehicle.");
    row("review gas", review, {"gas"}, "Falta marcar el tipus de Gas.");
    row("review complete", review, {}, "Vol guardar el Projecte Actual?", 20);
}

void TestVehiclesForm::acceptChecksInOrder() {
    QFETCH(int, tipo);
    QFETCH(QStringList, omit);
    QFETCH(QString, message);
    QFETCH(int, style);
    FormDriver f(open(tipo, AccionCrear));
    if (tipo == TipoVehiclesEsbarjo)
        fillInstallation(f, omit);
    else
        fillReview(f, omit);
    // Requests made while filling the form are cleared so only Acceptar's are counted.
    messages().clear();
    messages().answer(MsgAnswer::vbNo); // to a question, if one comes
    f.click("cmdAcceptar");
    const auto& requests = messages().requests();
    // Exactly one request: Acceptar stops at the first check that fails or question answered No.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].text, message);
    QCOMPARE(requests[0].style, style);
    QVERIFY(f.isOpen());
    // Nothing reaches the table in any row.
    QCOMPARE(stored().count(), 0);
}

// The design power box may be empty or show an earlier sum: the accept
// stores the sum of the rows as they are.
void TestVehiclesForm::acceptStoresTheDesignPowerOfTheRowsAsTheyStand() {
    FormDriver f(open(TipoVehiclesEsbarjo, AccionCrear));
    fillInstallation(f, {});
    // At this point only row 0 (1 × 2,5) is filled, so the sum shows 2,5.
    f.click("cmdSumarPotencies");
    QCOMPARE(f.text("txtDecPotDiss"), QString("2,5"));
    // Three more rows are typed into rows 3 to 5 after the sum, so the box still shows the earlier
    // 2,5 when Acceptar runs.
    const QList<QPair<QString, QString>> more = {{"1", "12"}, {"1", "5,5"}, {"1", "20"}};
    for (int i = 0; i < more.size(); ++i) {
        f.typeAt("txtDecQuantitat", i + 3, more[i].first);
        f.typeAt("txtDecPotNom", i + 3, more[i].second);
    }
    messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    QVERIFY(m_bench.main()->isEnabled());
    const Db::Rows row = stored();
    QCOMPARE(row.count(), 1);
    // 20 + 12 + (5,5 + 2,5) / 2 = 36, above 30: x 1,1.
    QCOMPARE(row.value("DecPotDiss").toDouble(), 39.6);
    QCOMPARE(row.value("EsCertGLP").toInt(), 0);
    QCOMPARE(row.value("CliNom").toString(), QString("Anna Puig"));
    QCOMPARE(row.value("CliTelefon").toString(), QString("930000000"));
    // The customer's 'av.' is stored as "Avinguda".
    QCOMPARE(row.value("CliDirTipus").toString(), QString("Avinguda"));
    // The floor is built from the customer's staircase 'A', floor '2' and door '3' as "A 2-3".
    QCOMPARE(row.value("CliDirPis").toString(), QString("A 2-3"));
    QCOMPARE(row.value("TecId").toInt(), 3);
    QCOMPARE(row.value("TecNomCognom").toString(), QString("Pere Serra"));
    // Both are 1 from the options ticked by default, optRealitzat and optCaravana.
    QCOMPARE(row.value("DecHaver").toInt(), 1);
    QCOMPARE(row.value("DecVehicle").toInt(), 1);
    QCOMPARE(row.value("DecPressio").toString(), QString("0,03 bar"));
    const Db::Rows rows = Db::query("SELECT DecPosicio, DecAparell, DecPotNom, DecQuantitat FROM "
                                    "VehiclesEsbarjoAparells ORDER BY DecPosicio");
    // Four appliance rows: row 0 and rows 3 to 5 keep their positions, so the fourth result is
    // position 5 with 20 kW.
    QCOMPARE(rows.count(), 4);
    QCOMPARE(rows.value(0, "DecAparell").toString(), QString("Cuina"));
    QCOMPARE(rows.value(3, "DecPosicio").toInt(), 5);
    QCOMPARE(rows.value(3, "DecPotNom").toDouble(), 20.0);
    // The save question is the only message, so none of the checks objected.
    QCOMPARE(messages().messageTexts(), QStringList{kSaveQuestion});
}

void TestVehiclesForm::sumarShowsTheNoteAndReportsAPowerWithoutQuantity() {
    FormDriver f(open(TipoVehiclesEsbarjo, AccionCrear));
    QCOMPARE(f.find<QLabel>("Label2")->text(), QString("Suma = "));
    const QList<QPair<QString, QString>> rows = {{"1", "20"}, {"1", "12"}, {"2", "5"}};
    for (int i = 0; i < rows.size(); ++i) {
        f.typeAt("txtDecQuantitat", i, rows[i].first);
        f.typeAt("txtDecPotNom", i, rows[i].second);
    }
    f.click("cmdSumarPotencies");
    // 20 + 12 whole plus half of 2 × 5 gives 37, above 30, so 37 × 1,1 = 40,7. The note keeps the
    // 37.
    QCOMPARE(f.find<QLabel>("Label2")->text(), QString("37 x 1,1 (Pot > 30Kw)"));
    QCOMPARE(f.text("txtDecPotDiss"), QString("40,7"));
    QVERIFY(messages().requests().isEmpty());

    // Row 8 gets a power but no quantity. The sum reports an error and leaves the earlier 40,7 in
    // the box.
    f.typeAt("txtDecPotNom", 8, "50");
    f.click("cmdSumarPotencies");
    QCOMPARE(f.text("txtDecPotDiss"), QString("40,7"));
    QCOMPARE(messages().requests().size(), 1);
    QVERIFY(messages().lastMessage().text.startsWith("Se ha producido el siguiente error:"));
}

// Choosing a customer fills the holder boxes and record members. Switching to one with only a name
// must clear them, not keep customer 1's values.
void TestVehiclesForm::aHolderWithoutDataShowsNothingOfThePreviousOne() {
    FormDriver f(open(TipoRevisionGLPVehicles, AccionCrear));
    f.choose("cmbCliNom", "Anna Puig");
    QCOMPARE(f.text("txtCliNif"), QString("87654321X"));
    QCOMPARE(f.text("txtDirPis"), QString("A 2-3"));
    QCOMPARE(f.text("txtDirPoblacio"), QString("Poble del Client"));
    QCOMPARE(f.find<QComboBox>("cmbDirVia")->currentText(), QString("Avinguda"));
    f.choose("cmbCliNom", "Bernat Vila");
    for (const char* box : {"txtCliNif", "txtDirNom", "txtDirNum", "txtDirCP", "txtDirPoblacio"})
        QVERIFY2(f.text(box).isEmpty(), box);
    // With staircase, floor and door all empty, the floor box shows just the separators, " -".
    QCOMPARE(f.text("txtDirPis"), QString(" -"));
    // The street type falls back to Carrer, the new form's default.
    QCOMPARE(f.find<QComboBox>("cmbDirVia")->currentText(), QString("Carrer"));
    QCOMPARE(RegVehiclesEsbarjo.CliTelefon, QString());
    QCOMPARE(RegVehiclesEsbarjo.CliWeb, QString());
    QVERIFY(messages().requests().isEmpty());
}

// A stored certificate whose holder is no longer a customer: its own NIF,
// address and street type (one the list lacks) are shown, its rows as
// stored, and a holder is asked for.
void TestVehiclesForm::reopenedInstallationShowsWhatIsStored() {
    // The holder 99 is no customer. The row stores its own NIF, the street type 'Rambla', work
    // code 7, vehicle code 0, CerCroquis -1 and a NULL TipGas.
    QVERIFY(Db::exec(
        "INSERT INTO VehiclesEsbarjo (ProId, ProData, CliId, CliNom, CliNif, CliTelefon, CliMobil, "
        "CliEmail, CliWeb, CliDirTipus, CliDirNom, CliDirNum, CliDirPis, CliDirCP, "
        "CliDirPoblacio, EmpId, EmpNom, EmpNif, EmpTelefon, EmpEmail, EmpDirTipus, EmpDirNom, "
        "EmpDirNum, EmpDirPis, EmpDirCP, EmpDirPoblacio, TecId, TecNomCognom, TecNif, DecHaver, "
        "DecVehicle, DecCat, DecMat, DecBas, DecFab, DecMod, DecCon, DecDen, DecPressio, "
        "DecPotDiss, CerPressio, CerCroquis, CerAltra, CerAltraText, TipGas, EsCertGLP) VALUES "
        "(5, '02/03/2025', 99, 'Esborrat', '55555555K', '', '', '', '', 'Rambla', 'Nova', '8', "
        "'', '09990', 'Vila', 0, 'Empresa', '', '', '', '', '', '', '', '', '', 1, 'Pere', '', "
        "7, 0, 'M1', '1234-ABC', 'VIN', 'Fab', 'Mod', 'e1', 'Den', '0,03 bar', 12.5, '4 bar', "
        "-1, 0, '', NULL, 0)"));
    QVERIFY(Db::exec("INSERT INTO VehiclesEsbarjoAparells (ProId, DecPosicio, DecAparell, "
                     "DecPotNom, DecEnvas, DecQuantitat) VALUES (5, 3, 'Forn', 2.5, 'Butà', 1)"));
    FormDriver f(open(TipoVehiclesEsbarjo, AccionModificar, 5));
    QVERIFY(f.form()->windowTitle().endsWith(" -MODIFICACIÓ-"));
    QCOMPARE(f.find<QLabel>("lblProId")->text(), QString("5"));
    // The holder list shows nothing, since 99 is not among its customers.
    QCOMPARE(f.find<QComboBox>("cmbCliNom")->currentText(), QString());
    QCOMPARE(f.text("txtCliNif"), QString("55555555K"));
    QCOMPARE(f.find<QComboBox>("cmbDirVia")->currentText(), QString("Rambla"));
    QCOMPARE(f.text("txtDirPoblacio"), QString("Vila"));
    QVERIFY(f.find<QRadioButton>("optAmpliat")->isChecked());  // 7 is no work code
    QVERIFY(f.find<QRadioButton>("optCaravana")->isChecked()); // 0 is no vehicle
    QCOMPARE(f.text("txtDecPotDiss"), QString("12,5"));
    QCOMPARE(f.at<QComboBox>("cmbDecAparell", 3)->currentText(), QString("Forn"));
    QCOMPARE(f.text("txtDecMat"), QString("1234-ABC"));
    QCOMPARE(f.find<QComboBox>("cmbCerPressio")->currentText(), QString("4 bar"));
    QVERIFY(f.find<QCheckBox>("chkCerCroquis")->isChecked());
    QVERIFY(messages().requests().isEmpty());
    f.click("cmdAcceptar");
    // The stored holder is not accepted: Acceptar stops at the holder check.
    QCOMPARE(messages().messageTexts(), QStringList{"Falta seleccionar el Titular."});

    // With a holder chosen it is saved under its own number.
    f.choose("cmbCliNom", "Anna Puig");
    messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    const Db::Rows row = stored();
    QCOMPARE(row.count(), 1);
    QCOMPARE(row.value("ProId").toInt(), 5);
    // Work code 7 was shown as optAmpliat, and that option saves as 3.
    QCOMPARE(row.value("DecHaver").toInt(), 3);
    // The company stored with the certificate is saved again unchanged.
    QCOMPARE(row.value("EmpNom").toString(), QString("Empresa")); // the stored company
    QCOMPARE(
        Db::query("SELECT DecPosicio FROM VehiclesEsbarjoAparells").value("DecPosicio").toInt(), 3);
}

void TestVehiclesForm::reopenedReviewWithUnknownCodesAsksForThem() {
    // A review stored with vehicle code 2, gas code 5 and an empty street type for customer 1.
    QVERIFY(Db::exec("INSERT INTO VehiclesEsbarjo (ProId, ProData, CliId, CliNom, CliNif, "
                     "CliTelefon, CliMobil, CliEmail, CliWeb, CliDirTipus, CliDirNom, CliDirNum, "
                     "CliDirPis, CliDirCP, CliDirPoblacio, EmpId, EmpNom, EmpNif, EmpTelefon, "
                     "EmpEmail, EmpDirTipus, EmpDirNom, EmpDirNum, EmpDirPis, EmpDirCP, "
                     "EmpDirPoblacio, TecId, TecNomCognom, TecNif, DecHaver, DecVehicle, DecCat, "
                     "DecMat, DecBas, DecFab, DecMod, DecCon, DecDen, DecPressio, DecPotDiss, "
                     "CerPressio, CerCroquis, CerAltra, CerAltraText, TipGas, EsCertGLP) VALUES "
                     "(6, '02/03/2025', 1, 'Anna Puig', '', '', '', '', '', '', '', '', '', '', "
                     "'', 0, '', '', '', '', '', '', '', '', '', '', 1, '', '', 0, 2, '', '', '', "
                     "'', '', '', '', '', 0, '', -1, 0, '', 5, -1)"));
    FormDriver f(open(TipoRevisionGLPVehicles, AccionModificar, 6));
    // Vehicle code 2 ticks optAutocaravana. Gas code 5 ticks neither gas option, so Acceptar must
    // ask for the gas.
    QVERIFY(f.find<QRadioButton>("optAutocaravana")->isChecked());
    QVERIFY(!f.find<QRadioButton>("optGN")->isChecked());
    QVERIFY(!f.find<QRadioButton>("optGLP")->isChecked());
    QCOMPARE(f.find<QComboBox>("cmbCliNom")->currentText(), QString("Anna Puig"));
    f.click("cmdAcceptar");
    QCOMPARE(messages().messageTexts(), QStringList{"Falta marcar el tipus de Gas."});
    f.click("optGLP");
    messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    // Ticking optGLP saves gas code 2.
    QCOMPARE(stored().value("TipGas").toInt(), 2);
    // The empty stored street type comes back as customer 1's "Avinguda".
    QCOMPARE(stored().value("CliDirTipus").toString(), QString("Avinguda"));
}

// Quantity and power cells that held no number were stored as 0 (a cell of
// twenty digits, digits of another script) and a typed full stop was dropped
// (2.5 kW stored as 25); now the row's cell is named and nothing is stored,
// or the number is stored as meant.
void TestVehiclesForm::rowsRefuseWhatIsNoNumber_data() {
    // The cell's name, the row it is in, the pasted text, the label a refusal must name, and the
    // power expected in the row when the save goes through.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");    // pasted whole
    QTest::addColumn<QString>("refused"); // the label, or "" when saved
    QTest::addColumn<double>("value");    // stored in row 2 when saved
    // Rows are counted from 0 here but from 1 in the label, so row 1 is "línia 2".
    QTest::newRow("quantity of twenty digits") << "txtDecQuantitat" << 1 << "12345678901234567890"
                                               << "Quantitat de la línia 2" << 0.0;
    QTest::newRow("quantity in another script")
        << "txtDecQuantitat" << 1 << QString::fromUtf8("\u0663") << "Quantitat de la línia 2"
        << 0.0;
    QTest::newRow("power in another script")
        << "txtDecPotNom" << 1 << QString::fromUtf8("\u0662,\u0665")
        << "Potència nominal de la línia 2" << 0.0;
    QTest::newRow("power with its unit") << "txtDecPotNom" << 1 << "10 kW"
                                         << "Potència nominal de la línia 2" << 0.0;
    // The full stop counts as a decimal separator: 1.5 is stored as 1.5, not 15.
    QTest::newRow("power with the keypad's stop") << "txtDecPotNom" << 1 << "1.5"
                                                  << "" << 1.5;
}

void TestVehiclesForm::rowsRefuseWhatIsNoNumber() {
    QFETCH(QString, cell);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QFETCH(double, value);
    FormDriver f(open(TipoVehiclesEsbarjo, AccionCrear));
    fillInstallation(f, {});
    // The row gets a valid quantity and power first, so only the replaced cell can make it fail.
    f.typeAt("txtDecQuantitat", row, "2");
    f.typeAt("txtDecPotNom", row, "3");
    QLineEdit* box = f.at<QLineEdit>(cell, row);
    // Clearing and inserting puts the text in whole, as a paste would, rather than key by key.
    box->clear();
    box->insert(text);
    // An empty label means the save must go through; otherwise the row's cell must be named and
    // nothing stored.
    NumberRefusal::accept(m_bench, f, refused, "VehiclesEsbarjo");
    // The stored power is read only when the save was meant to succeed and no check has failed
    // yet.
    if (refused.isEmpty() && !QTest::currentTestFailed())
        QCOMPARE(
            Db::query("SELECT DecPotNom FROM VehiclesEsbarjoAparells WHERE DecPosicio = ?", {row})
                .value("DecPotNom")
                .toDouble(),
            value);
}

// What is typed into a list that takes text is stored as typed: nothing
// completes it into an item that starts the same way. An item picked from the
// opened list after typing is stored as the item.
void TestVehiclesForm::typedListTextIsStoredAsTyped_data() {
    QTest::addColumn<QString>("list");   // the list's name; the appliance list of row 0
    QTest::addColumn<QString>("typed");  // typed over what the list showed
    QTest::addColumn<QString>("picked"); // then picked from the opened list, if anything
    QTest::addColumn<QString>("kept");
    auto row = [](const char* name, const char* list, const char* typed, const char* picked,
                  const char* kept) {
        QTest::newRow(name) << QString(list) << QString(typed) << QString(picked) << QString(kept);
    };
    // Each row types text that starts one or more list items, and expects the typed text kept
    // rather than completed into the item.
    row("test 0,5 starts 0,56 bar", "cmbCerPressio", "0,5", "", "0,5");
    row("test 0,0 starts three items", "cmbCerPressio", "0,0", "", "0,0");
    row("supply 1 starts 1,1 bar", "cmbDecPressio", "1", "", "1");
    row("supply 0,06 starts 0,065 bar", "cmbDecPressio", "0,06", "", "0,06");
    row("supply 4 bar, an item typed whole", "cmbDecPressio", "4 bar", "", "4 bar");
    row("supply 0,5 then 0,56 bar picked", "cmbDecPressio", "0,5", "0,56 bar", "0,56 bar");
    row("appliance Cuina starts Cuina forn", "cmbDecAparell", "Cuina", "", "Cuina");
    row("appliance c starts an item", "cmbDecAparell", "c", "", "c");
    row("appliance R then Radiador mural picked", "cmbDecAparell", "R", "Radiador mural",
        "Radiador mural");
}

void TestVehiclesForm::typedListTextIsStoredAsTyped() {
    QFETCH(QString, list);
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QString, kept);
    FormDriver f(open(TipoVehiclesEsbarjo, AccionCrear));
    fillInstallation(f, {});
    // The appliance list is looked up as row 0's list; the pressure lists by name.
    const bool appliance = list == "cmbDecAparell";
    auto* combo = appliance ? f.at<QComboBox>(list, 0) : f.find<QComboBox>(list);
    // Typed keys reach the box as they do a user's only in the active window.
    f.form()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form()));
    combo->setFocus();
    // Selecting the shown text first means the typed keys replace it.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, typed);
    if (!picked.isEmpty())
        f.pick(combo, picked);
    // Leaving the box with Tab is where a completion would replace the typed text, so the check
    // comes after it.
    QTest::keyClick(combo, Qt::Key_Tab);
    QCOMPARE(combo->currentText(), kept);
    messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    // Appliance text is read from the lowest-positioned appliance row, row 0's. Pressures are read
    // from the vehicle row's matching column.
    if (appliance)
        QCOMPARE(Db::query("SELECT DecAparell FROM VehiclesEsbarjoAparells ORDER BY DecPosicio")
                     .value("DecAparell")
                     .toString(),
                 kept);
    else
        QCOMPARE(stored().value(list == "cmbCerPressio" ? "CerPressio" : "DecPressio").toString(),
                 kept);
}

QTEST_MAIN(TestVehiclesForm)
#include "tst_vehicles_form.moc"
