/*
 * Drives the periodic review's two data forms through FormBench and FormDriver, with a seeded
 * database and scripted answers to message boxes. init opens the bench, inserts the reference rows
 * and sets the globals for creating a review; each test then opens a form through openForm, which
 * sets TipoRevision before asking WindowRegistry for the data form. The tests check the order of
 * Acceptar's validation messages, that a stored variant reopens in the form that saved it, and the
 * distributor block's copy, look-up and length limits. They also check the accreditation
 * category's stored code and shown text, and that reopening an untouched review and accepting it
 * leaves its row equal.
 */
#include "../CertificateFixture.h"
#include "../FormBench.h"
#include "../FormDriver.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/CertificateTypeList.h"
#include "certificates/revision/ProyectoRevision.h"
#include "certificates/shared/RegProyecto.h"
#include "certificates/shared/StoredVariant.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace CertificateFixture;

namespace {

// Acceptar asks this only once every check has passed, so a test compares against this text to
// tell the question from an error.
const QString kSaveQuestion = QStringLiteral("Vol guardar el Projecte Actual?");

// Rows the forms read: a postcode with its town, client 1 that the holder combo offers, and
// company 1 that cmdCopiarEmpresa copies. A failing QVERIFY here returns from this helper only;
// the failure is recorded but the caller goes on.
void seedReferenceRows() {
    QVERIFY(Db::exec("INSERT INTO Poblaciones (IdCodigoPostal, Poblacion, Nombre) VALUES "
                     "('09990', 'POBLE-09990', 'Poble de Prova')"));
    // This row's tipusvia becomes the stored IdVia, and its codigopostal leads to the postcode's
    // Poblacion value as IdPob, as distributorBlock checks.
    QVERIFY(Db::exec(
        "INSERT INTO Clientes (IdCliente, titular, dni, tipusvia, direccion, numero, escalera, "
        "piso, puerta, codigopostal, poblacion, telefono) VALUES "
        "(1, 'Anna Puig', '12345678Z', 'av.', 'Major', '3', 'A', '2', '1', '09990', "
        "'Poble del Client', '930000000')"));
    // The company's poblacion differs from the postcode's Nombre, so distributorBlock can tell
    // which one the copy takes.
    QVERIFY(Db::exec("INSERT INTO Empresa (IdEmpresa, nombre, dni, calle, numero, escalera, "
                     "piso, puerta, codigopostal, poblacion) VALUES (1, 'Gas Prova SL', "
                     "'B12345678', 'Indústria', '14', 'B', '1r', '3a', '09990', 'Granollers')"));
}

// The column name is spliced into the SQL text, so it goes through Db::ident; the id is bound.
// Reads the Revision row whose IdProyecto is `id`.
QVariant storedValue(const QString& column, int id = 1) {
    return Db::query("SELECT " + Db::ident(column) + " FROM Revision WHERE IdProyecto = ?", {id})
        .value(column);
}

// Everything "Acceptar" asks for, less what `omit` names.
void fillForm(const FormDriver& f, const QStringList& omit = {}) {
    if (!omit.contains("holder"))
        f.choose("cboTitular", "Anna Puig");
    if (!omit.contains("gas"))
        f.click("optGLP");
    // The supply choice is clicked only on frmRevision; frmRevision2 is filled without one.
    if (!omit.contains("supply") && f.form()->objectName() == "frmRevision")
        f.click("optGranel");
    if (!omit.contains("une"))
        f.click("chkUne60670");
}

} // namespace

// init and cleanup run around every test row, so each row starts from a freshly opened bench with
// reseeded reference rows.
class TestRevisionForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void acceptChecksInOrder_data();
    void acceptChecksInOrder();
    void savedVariantReopensItsForm_data();
    void savedVariantReopensItsForm();
    void distributorBlock();
    void categoryThroughTheForm_data();
    void categoryThroughTheForm();
    void reopenAndSaveChangesNothing_data();
    void reopenAndSaveChangesNothing();

private:
    QWidget* openForm(int tipoRevision);

    // Gives the tests their database and the scripted message boxes whose requests they inspect
    // and whose answers they set.
    FormBench m_bench;
};

void TestRevisionForm::init() {
    QVERIFY(m_bench.open());
    seedReferenceRows();
    // A test row starts in create mode for a periodic review. EsNova is reset so that no
    // new-building mark carries over from an earlier row.
    Accion = AccionCrear;
    TipoCertificado = TipoRevisionPeriodica;
    EsNova = false;
}

void TestRevisionForm::cleanup() {
    m_bench.close();
}

// The form of a variant, as the project list chooses it.
QWidget* TestRevisionForm::openForm(int tipoRevision) {
    // Set before the open because the form takes its variant here. savedVariantReopensItsForm
    // changes TipoRevision after the open and still expects the form's own variant to be saved.
    TipoRevision = tipoRevision;
    return WindowRegistry::open(TipoRevisionPeriodica, WindowRegistry::Kind::DataForm);
}

void TestRevisionForm::acceptChecksInOrder_data() {
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("omit");
    QTest::addColumn<QString>("message");
    // Each row names the skipped steps and the single message Acceptar must show. Rows that skip
    // two steps pin the order of the checks: holder, then gas, then supply (frmRevision only),
    // then UNE.
    auto row = [](const char* name, int variant, QStringList omit, const char* message) {
        QTest::newRow(name) << variant << omit << QString::fromUtf8(message);
    };
    for (int variant : {1, 2}) {
        const QByteArray form = variant == 1 ? "frmRevision: " : "frmRevision2: ";
        auto name = [&form](const char* what) { return (form + what).constData(); };
        row(name("holder"), variant, {"holder"}, "Falta seleccionar el Titular.");
        row(name("gas"), variant, {"gas"}, "Falta marcar el tipus de gas.");
        row(name("une"), variant, {"une"}, "Falta marcar les normes UNE.");
        row(name("holder before une"), variant, {"une", "holder"}, "Falta seleccionar el Titular.");
        row(name("gas before une"), variant, {"une", "gas"}, "Falta marcar el tipus de gas.");
        // With nothing skipped, the only message is the save question.
        row(name("complete"), variant, {}, "Vol guardar el Projecte Actual?");
    }
    row("frmRevision: supply", 1, {"supply"}, "Falta marcar el tipus de subministrament.");
    row("frmRevision: gas before supply", 1, {"supply", "gas"}, "Falta marcar el tipus de gas.");
    row("frmRevision: supply before une", 1, {"une", "supply"},
        "Falta marcar el tipus de subministrament.");
}

// Because the save question is answered vbNo, every row, the complete one included, ends with the
// form still open and no Revision row for project 1.
void TestRevisionForm::acceptChecksInOrder() {
    QFETCH(int, variant);
    QFETCH(QStringList, omit);
    QFETCH(QString, message);
    FormDriver f(openForm(variant));
    QCOMPARE(f.form()->objectName(), QString(variant == 1 ? "frmRevision" : "frmRevision2"));
    fillForm(f, omit);
    // Drops whatever filling the form may have asked, so that only Acceptar's messages are
    // counted.
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbNo);
    f.click("cmdAcceptar");
    const auto& requests = m_bench.messages().requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].text, message);
    const bool question = message == kSaveQuestion;
    // The style and title separate the save question (20, "Info") from an error (16, "Error").
    QCOMPARE(requests[0].style, question ? 20 : 16);
    QCOMPARE(requests[0].title, QString(question ? "Info" : "Error"));
    QVERIFY(f.isOpen());
    QCOMPARE(rowCount("Revision", 1), 0);
}

void TestRevisionForm::savedVariantReopensItsForm_data() {
    // A stored value of -1 means that no row exists before the test. In rows where leftOver
    // differs from openedAs, the save has to ignore the current TipoRevision.
    QTest::addColumn<int>("stored"); // Tipo of the row before; -1: a new review
    QTest::addColumn<int>("openedAs");
    QTest::addColumn<int>("leftOver"); // TipoRevision when the form opens
    QTest::addColumn<int>("saved");
    QTest::newRow("create in the first, 0 left over") << -1 << 1 << 0 << 1;
    QTest::newRow("create in the first, 5 left over") << -1 << 1 << 5 << 1;
    QTest::newRow("create in the second, 1 left over") << -1 << 2 << 1 << 2;
    QTest::newRow("create in the second, 0 left over") << -1 << 2 << 0 << 2;
    QTest::newRow("modify variant 3 keeps it") << 3 << 3 << 3 << 3;
    QTest::newRow("modify variant 0 keeps it") << 0 << 0 << 0 << 0;
    QTest::newRow("modify variant 1") << 1 << 1 << 1 << 1;
}

// A review reopens in the form that saved it, whatever TipoRevision held
// before: a variant flip would drop the distributor or the supply.
void TestRevisionForm::savedVariantReopensItsForm() {
    QFETCH(int, stored);
    QFETCH(int, openedAs);
    QFETCH(int, leftOver);
    QFETCH(int, saved);
    // For a stored row, the review is saved with that Tipo and then read as the list reads it.
    // LeerVarianteProyecto must set TipoRevision back to the stored Tipo.
    if (stored >= 0) {
        InicializarVariablesRevision();
        gIdCliente = 1;
        TipoRevision = stored;
        QVERIFY(GrabarProyectoRevision(1));
        Accion = AccionModificar;
        NumProyecto = 1;
        QVERIFY(LeerVarianteProyecto(TipoRevisionPeriodica, 1));
        QCOMPARE(TipoRevision, stored);
    }
    FormDriver f(openForm(openedAs));
    // Overwrites the variant after the form has opened, as a later certificate could.
    TipoRevision = leftOver;
    // In every row the number label reads 1: either the first new project or the stored one.
    QCOMPARE(f.find<QLabel>("lbNum")->text(), QString("1"));
    fillForm(f);
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    // Tipo follows the form's variant and not leftOver; for example, opening as 2 with 1 left over
    // still stores 2.
    QCOMPARE(storedValue("Tipo").toInt(), saved);

    // Opened again through the list's reading of the row.
    TipoRevision = 99;
    QVERIFY(LeerVarianteProyecto(TipoRevisionPeriodica, 1));
    Accion = AccionModificar;
    NumProyecto = 1;
    FormDriver again(WindowRegistry::open(TipoRevisionPeriodica, WindowRegistry::Kind::DataForm));
    // Only openedAs 1 expects frmRevision; variants 0, 2 and 3 all expect frmRevision2.
    QCOMPARE(again.form()->objectName(), QString(openedAs == 1 ? "frmRevision" : "frmRevision2"));
}

void TestRevisionForm::distributorBlock() {
    FormDriver f(openForm(2));
    // The street type is chosen before the copy and is expected to survive it.
    f.choose("cboViaDist", "Ronda");
    // Fills the distributor fields from company row 1.
    f.click("cmdCopiarEmpresa");
    QCOMPARE(f.text("txtNomDist"), QString("Gas Prova SL"));
    QCOMPARE(f.text("txtNifDist"), QString("B12345678"));
    QCOMPARE(f.text("txtAdrecaDist"), QString("Indústria"));
    QCOMPARE(f.text("txtNumDist"), QString("14"));
    QCOMPARE(f.text("txtPisDist"), QString("1r"));
    QCOMPARE(f.text("txtPostalDist"), QString("09990"));
    // The company's own town wins over the postcode's.
    QCOMPARE(f.text("txtPoblacioDist"), QString("Granollers"));
    QCOMPARE(f.find<QComboBox>("cboViaDist")->currentText(), QString("Ronda"));
    // The distributor's own postcode look-up.
    f.type("txtPostalDist", "0999");
    f.type("txtPoblacioDist", "");
    QTest::keyClicks(f.find<QLineEdit>("txtPostalDist"), "0");
    QCOMPARE(f.text("txtPostalDist"), QString("09990"));
    QCOMPARE(f.text("txtPoblacioDist"), QString("Poble de Prova"));
    // The accreditation boxes stop at their columns' 50 characters.
    const QString longText(60, QLatin1Char('x'));
    f.type("txtNumAcredita", longText);
    f.type("txtExpedAcredita", longText);
    QLineEdit* category = f.find<QComboBox>("cboCatAcredita")->lineEdit();
    f.type(category, longText);
    QCOMPARE(f.text("txtNumAcredita").size(), 50);
    QCOMPARE(f.text("txtExpedAcredita").size(), 50);
    QCOMPARE(category->text().size(), 50);

    // The blanks around the name are expected to be trimmed on save.
    f.type("txtNomDist", "  Distribuidora SA ");
    fillForm(f);
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    QCOMPARE(storedValue("NombreDist").toString(), QString("Distribuidora SA"));
    // Fifty x's match no category item, so they are stored as typed.
    QCOMPARE(storedValue("CatAcredita").toString(), QString(50, QLatin1Char('x')));
    // The stored town is the one from the postcode look-up, not the one the company copy gave.
    QCOMPARE(storedValue("PoblacionDist").toString(), QString("Poble de Prova"));
    // From fillForm: GLP checked stores -1, the unchosen supply stores 0, and the UNE checkbox
    // stores 1.
    QCOMPARE(storedValue("Envasat").toInt(), 0);
    QCOMPARE(storedValue("GLP").toInt(), -1);
    QCOMPARE(storedValue("Une60670").toInt(), 1);
    QCOMPARE(storedValue("Une60620").toInt(), 0);
    // The client id, IdPob and IdVia come from the holder's client row, not from the distributor
    // block.
    QCOMPARE(storedValue("IdCliente").toInt(), 1);
    QCOMPARE(storedValue("IdPob").toString(), QString("POBLE-09990"));
    QCOMPARE(storedValue("IdVia").toString(), QString("av."));
}

void TestRevisionForm::categoryThroughTheForm_data() {
    QTest::addColumn<QString>("entered");
    // A category is either picked from the list or typed. It is stored as storedCode and shown
    // again as shownAgain.
    QTest::addColumn<bool>("chosen"); // picked from the list, else typed
    QTest::addColumn<QString>("storedCode");
    QTest::addColumn<QString>("shownAgain");
    // A list item is stored as its code. A typed known code is shown again as the full item, while
    // a code in another case matches nothing and stays as typed. Blanks are trimmed and empty
    // stays empty.
    QTest::newRow("item") << "IG-B (fins a 5 Bar)" << true << "IG-B"
                          << "IG-B (fins a 5 Bar)";
    QTest::newRow("code typed") << "IG-C" << false << "IG-C"
                                << "IG-C (fins a 0,4 Bar)";
    QTest::newRow("other case typed") << "ig-a" << false << "ig-a"
                                      << "ig-a";
    QTest::newRow("blanks around") << "  IG-X  " << false << "IG-X"
                                   << "IG-X";
    QTest::newRow("empty") << "" << false << ""
                           << "";
}

void TestRevisionForm::categoryThroughTheForm() {
    QFETCH(QString, entered);
    QFETCH(bool, chosen);
    QFETCH(QString, storedCode);
    QFETCH(QString, shownAgain);
    {
        FormDriver f(openForm(2));
        auto* combo = f.find<QComboBox>("cboCatAcredita");
        // The category list has three items and starts empty.
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentText(), QString());
        if (chosen)
            f.choose("cboCatAcredita", entered);
        else
            f.type(combo->lineEdit(), entered);
        fillForm(f);
        m_bench.messages().answer(MsgAnswer::vbYes);
        f.click("cmdAcceptar");
        QTRY_VERIFY(!f.isOpen());
    }
    QCOMPARE(storedValue("CatAcredita").toString(), storedCode);
    // Reopened in modify mode the way the list does it, after LeerVarianteProyecto.
    Accion = AccionModificar;
    NumProyecto = 1;
    QVERIFY(LeerVarianteProyecto(TipoRevisionPeriodica, 1));
    FormDriver f(WindowRegistry::open(TipoRevisionPeriodica, WindowRegistry::Kind::DataForm));
    QCOMPARE(f.find<QComboBox>("cboCatAcredita")->currentText(), shownAgain);
}

void TestRevisionForm::reopenAndSaveChangesNothing_data() {
    QTest::addColumn<int>("variant");
    QTest::newRow("frmRevision") << 1;
    QTest::newRow("frmRevision2") << 2;
}

// A stored review opened and accepted untouched is stored again byte for
// byte, the new-building mark and texts the boxes would not take included.
void TestRevisionForm::reopenAndSaveChangesNothing() {
    QFETCH(int, variant);
    {
        // The first save also checks the second UNE box. In variant 2 it adds the company copy, an
        // accreditation number and a category, so the distributor columns are exercised too.
        FormDriver f(openForm(variant));
        fillForm(f);
        f.click("chkUne60620");
        if (variant == 2) {
            f.click("cmdCopiarEmpresa");
            f.type("txtNumAcredita", "A-77");
            f.choose("cboCatAcredita", "IG-A (totes pressions)");
        }
        m_bench.messages().answer(MsgAnswer::vbYes);
        f.click("cmdAcceptar");
        QTRY_VERIFY(!f.isOpen());
    }
    // Writes values the form would not produce: the new-building mark in Campo1, a free-text
    // number, and a 60-character phone number longer than the box takes.
    QVERIFY(Db::exec("UPDATE Revision SET Campo1 = 'nova', Num = '12-14 bis', Telefono = ? "
                     "WHERE IdProyecto = 1",
                     {QString(60, QLatin1Char('9'))}));
    // The row as stored before the reopen, so it can be compared after saving again.
    const auto row = storedRow("Revision", 1);

    Accion = AccionModificar;
    NumProyecto = 1;
    // Cleared so that the new-building wording can only come from the row's Campo1.
    EsNova = false;
    QVERIFY(LeerVarianteProyecto(TipoRevisionPeriodica, 1));
    m_bench.messages().clear();
    FormDriver f(WindowRegistry::open(TipoRevisionPeriodica, WindowRegistry::Kind::DataForm));
    // In modify mode the title gets the modification suffix.
    QVERIFY(f.form()->windowTitle().endsWith(" -MODIFICACIÓ-"));
    // The holder label switches to its new-building wording because the row carries the mark.
    QCOMPARE(f.find<QLabel>("lbTitular")->text(),
             QString("Titular-Promotor de la nova edificació"));
    QVERIFY(f.find<QRadioButton>("optGLP")->isChecked());
    QVERIFY(f.find<QCheckBox>("chkUne60620")->isChecked());
    QCOMPARE(f.text("txtNum"), QString("12-14 bis"));
    // Opening the form must not ask anything.
    QVERIFY(m_bench.messages().requests().isEmpty());
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    // Accepting asks only the save question.
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{kSaveQuestion});
    // The row must be identical, including Campo1, Num and the over-long Telefono the box would
    // have cut.
    QCOMPARE(storedRow("Revision", 1), row);
}

QTEST_MAIN(TestRevisionForm)
#include "tst_revision_form.moc"
