// The two LPG data forms driven as a user would: the accept checks in order,
// the number boxes, saving and reopening, and one certificate from
// the main window's menu to its PDF sheets.

#include "../CertificateFixture.h"
#include "../FormBench.h"
#include "../FormDriver.h"
#include "../NumberRefusal.h"
#include "ShownWindows.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/CertificateTypeList.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"
#include "shell/MainWindow.h"
#include "shell/Registrations.h"
#include "shell/TypeChooser.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace CertificateFixture;

namespace {

// The save confirmation text, used below to tell the question case from the error cases.
const QString kSaveQuestion = QStringLiteral("Vol guardar el Projecte Actual?");

// Seeds one town for postal code 09990, client 1 "Anna Puig" with that code and province Girona,
// and company 1; the forms' holder box lists this client.
void seedReferenceRows() {
    QVERIFY(Db::exec("INSERT INTO Poblaciones (IdCodigoPostal, Poblacion, Nombre) VALUES "
                     "('09990', 'POBLE-09990', 'Poble de Prova')"));
    QVERIFY(
        Db::exec("INSERT INTO Clientes (IdCliente, titular, dni, tipusvia, direccion, numero, "
                 "codigopostal, poblacion, telefono, provincia) VALUES "
                 "(1, 'Anna Puig', '12345678Z', 'av.', 'Major', '3', '09990', 'Poble del Client', "
                 "'930000000', 'Girona')"));
    QVERIFY(Db::exec("INSERT INTO Empresa (IdEmpresa, nombre, dni) VALUES "
                     "(1, 'Gas Prova SL', 'B12345678')"));
}

} // namespace

class TestGlpForms : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ownUseAcceptChecksInOrder_data();
    void ownUseAcceptChecksInOrder();
    void ownUseInitialZerosStoreZero();
    void numberBoxesRefuseWhatIsNoNumber_data();
    void numberBoxesRefuseWhatIsNoNumber();
    void dateRule_data();
    void dateRule();
    void tankAcceptChecksInOrder_data();
    void tankAcceptChecksInOrder();
    void tankSaveAndReopen();
    void menuToPdf();

private:
    QWidget* openForm(int tipo);

    FormBench m_bench;
};

// Each test starts with a fresh bench, the seeded rows and create mode.
void TestGlpForms::init() {
    QVERIFY(m_bench.open());
    seedReferenceRows();
    Accion = AccionCrear;
}

void TestGlpForms::cleanup() {
    m_bench.close();
}

// Sets the global certificate type as well as opening that type's data form.
QWidget* TestGlpForms::openForm(int tipo) {
    TipoCertificado = tipo;
    return WindowRegistry::open(tipo, WindowRegistry::Kind::DataForm);
}

void TestGlpForms::ownUseAcceptChecksInOrder_data() {
    QTest::addColumn<QStringList>("steps"); // what the user does before "Acceptar"
    QTest::addColumn<QString>("message");
    auto row = [](const char* name, QStringList steps, const char* message) {
        QTest::newRow(name) << steps << QString::fromUtf8(message);
    };
    // Even with every box emptied, the holder is reported first: it is checked before any box.
    row("everything empty", {"empty:txtPresionMaxima", "empty:txtNumeroEnvases"},
        "Falta seleccionar el titular.");
    row("works", {"holder"},
        "Falta marcar alguna de les opcions: Nova, Modificació, Ampliació, Revisió.");
    row("pressure", {"holder", "works", "empty:txtPresionMaxima", "empty:txtCapacidadEnvases"},
        "Falta indicar la pressió màxima.");
    // A lone comma counts as no pressure given.
    row("lone comma", {"holder", "works", "type:txtPresionMaxima:,"},
        "Falta indicar la pressió màxima.");
    row("cylinders", {"holder", "works", "empty:txtNumeroEnvases", "empty:txtCapacidadEnvases"},
        "Falta indicar el nombre total d'envasos.");
    row("capacity", {"holder", "works", "empty:txtCapacidadEnvases"},
        "Falta indicar la capacitat unitària dels envasos.");
    // The boxes start at 0 and that passes, so only the save question is shown.
    row("initial zeros pass", {"holder", "works"}, "Vol guardar el Projecte Actual?");
}

void TestGlpForms::ownUseAcceptChecksInOrder() {
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    FormDriver f(openForm(TipoGLPPropio));
    for (const QString& step : steps) {
        // Steps are "holder", "works", "empty:box" or "type:box:text"; splitting on ':' means a
        // typed text with a colon would be cut.
        const QStringList parts = step.split(':');
        if (step == "holder")
            f.choose("cboTitular", "Anna Puig");
        else if (step == "works")
            f.click("optAmpliacion");
        else if (parts[0] == "empty")
            f.type(parts[1], "");
        else
            f.type(parts[1], parts[2]);
    }
    m_bench.messages().clear();
    // No to the save question keeps the form open with nothing stored, so every row ends the same
    // way.
    m_bench.messages().answer(MsgAnswer::vbNo);
    f.click("cmdAcceptar");
    const auto& requests = m_bench.messages().requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].text, message);
    const bool question = message == kSaveQuestion;
    // The question and the error messages carry different styles and titles.
    QCOMPARE(requests[0].style, question ? 20 : 16);
    QCOMPARE(requests[0].title, QString(question ? "Info" : "Error"));
    QVERIFY(f.isOpen());
    QCOMPARE(rowCount("GLPPropio", 1), 0);
}

void TestGlpForms::ownUseInitialZerosStoreZero() {
    FormDriver f(openForm(TipoGLPPropio));
    // The label shows 1, the number the new project is stored under.
    QCOMPARE(f.find<QLabel>("lbNum")->text(), QString("1"));
    for (const char* box : {"txtPresionMaxima", "txtNumeroEnvases", "txtCapacidadEnvases"})
        QCOMPARE(f.text(box), QString("0"));
    f.choose("cboTitular", "Anna Puig");
    // Choosing the holder fills province and town from the client row.
    QCOMPARE(f.text("txtProvincia"), QString("Girona"));
    QCOMPARE(f.text("txtPoblacio"), QString("Poble del Client"));
    f.click("optNueva");
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    const Db::Rows row = Db::query("SELECT * FROM GLPPropio WHERE IdProyecto = 1");
    QCOMPARE(row.count(), 1);
    for (const char* column : {"PresionMaxima", "NumeroEnvases", "CapacidadEnvases"}) {
        // The initial zeros are stored as 0, not as NULL.
        QVERIFY(!row.value(column).isNull());
        QCOMPARE(row.value(column).toDouble(), 0.0);
    }
    // The chosen option is stored as -1.
    QCOMPARE(row.value("Nueva").toInt(), -1);
    QCOMPARE(row.value("IdCliente").toInt(), 1);
    QCOMPARE(row.value("Provincia").toString(), QString("Girona"));
    // IdPob is the Poblacion of the seeded town row whose postal code, 09990, the client has.
    QCOMPARE(row.value("IdPob").toString(), QString("POBLE-09990"));
    QCOMPARE(row.value("Campo1").toString(), QString(""));
    QVERIFY(m_bench.main()->isEnabled());
}

// The number boxes drop nothing typed or pasted (a full stop is the comma:
// "17.5" bar was stored as 175); Acceptar refuses what is no number its
// member holds, naming the box, or the type's own check does.
void TestGlpForms::numberBoxesRefuseWhatIsNoNumber_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index"); // -1: a single box
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted"); // "" when nothing is pasted
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message"); // or, saved, "table.column=value"
    // Builds the refusal text that names the box by its label.
    const auto refused = [](const char* label) {
        return NumberRefusal::message(QString::fromUtf8(label));
    };
    // Two commas get the type's own missing-pressure message, not the naming refusal.
    QTest::newRow("two commas") << int(TipoGLPPropio) << "txtPresionMaxima" << -1 << "1,2,3"
                                << ""
                                << "1,2,3"
                                << "Falta indicar la pressió màxima.";
    QTest::newRow("negative pressure") << int(TipoGLPPropio) << "txtPresionMaxima" << -1 << "-7"
                                       << ""
                                       << "-7" << refused("Pressió màxima d'operació (MOP)");
    // The typed stop is shown as a comma and the value stored as 2.5.
    QTest::newRow("cylinders typed with the stop")
        << int(TipoGLPPropio) << "txtNumeroEnvases" << -1 << "2.5"
        << ""
        << "2,5"
        << "GLPPropio.NumeroEnvases=2.5";
    // Pasted letters are kept after the typed 7, giving "7abc", and the capacity check then
    // refuses it.
    QTest::newRow("pasted text kept") << int(TipoGLPPropio) << "txtCapacidadEnvases" << -1 << "7"
                                      << "abc"
                                      << "7abc"
                                      << "Falta indicar la capacitat unitària dels envasos.";
    // Index 4 is named "línia 5" in the refusal, as lines count from 1.
    QTest::newRow("tank cell, two commas") << int(TipoGLPDepositos) << "txtVolumen" << 4 << "2,5,1"
                                           << ""
                                           << "2,5,1" << refused("Volum (m3) de la línia 5");
    QTest::newRow("design pressure typed with the stop")
        << int(TipoGLPDepositos) << "txtPresionDisenyo" << 0 << "17.5"
        << ""
        << "17,5"
        << "GLPDepositos2.PresionDisenyo1=17.5";
    // The stop becomes a comma even after a letter: "x,2.7" shows "x,2,7".
    QTest::newRow("letter before the comma")
        << int(TipoGLPDepositos) << "txtPresionPrueba" << 1 << "x,2.7"
        << ""
        << "x,2,7" << refused("Pressió prova (bar) de la línia 2");
    QTest::newRow("year with a letter")
        << int(TipoGLPDepositos) << "txtAnyoFabricacion" << 0 << "20a6"
        << ""
        << "20a6" << refused("Any fabricació de la línia 1");
    QTest::newRow("year") << int(TipoGLPDepositos) << "txtAnyoInstalacion" << 2 << "2016"
                          << ""
                          << "2016"
                          << "GLPDepositos2.AnyoInstalacion3=2016";
    QTest::newRow("extinguishers with a letter")
        << int(TipoGLPDepositos) << "txtCantidadExtintores" << 1 << "3a"
        << ""
        << "3a" << refused("Quantitat de la línia 2");
    // Pasting "1,2,3" after "3" appends, giving "31,2,3".
    QTest::newRow("total capacity pasted")
        << int(TipoGLPDepositos) << "txtCapacidadTotal" << -1 << "3"
        << "1,2,3"
        << "31,2,3"
        << "Falta indicar la capacitat total.";
}

void TestGlpForms::numberBoxesRefuseWhatIsNoNumber() {
    QFETCH(int, tipo);
    QFETCH(QString, box);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    FormDriver f(openForm(tipo));
    f.choose("cboTitular", "Anna Puig");
    f.click("optNueva");
    // The tank form's number boxes are on its second tab.
    if (tipo == TipoGLPDepositos)
        f.find<QTabWidget>("TabStrip1")->setCurrentIndex(1);
    // Index -1 finds a single box by name; otherwise the box at that index in the named set.
    QLineEdit* edit = index < 0 ? f.find<QLineEdit>(box) : f.at<QLineEdit>(box, index);
    f.type(edit, typed);
    if (!pasted.isEmpty()) {
        // The cursor is put at the end so the paste appends to the typed text.
        edit->setCursorPosition(edit->text().size());
        QApplication::clipboard()->setText(pasted);
        edit->paste();
    }
    QCOMPARE(edit->text(), shown);
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    const QString table = tipo == TipoGLPPropio ? "GLPPropio" : "GLPDepositos";
    // An '=' in the expected text marks a row that should save.
    if (message.contains('=')) {
        QTRY_VERIFY(!f.isOpen());
        // "GLPDepositos2.PresionDisenyo1=17.5" splits into table, column, "17", "5"; the value is
        // taken whole with section('=', 1), since its own stop is split too.
        const QStringList saved = message.split(QRegularExpression("[.=]"));
        // No WHERE: the fresh database holds only the one saved row.
        QCOMPARE(Db::query("SELECT " + saved[1] + " FROM " + saved[0]).value(saved[1]).toString(),
                 message.section('=', 1));
        return;
    }
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{message});
    QVERIFY(f.isOpen());
    // A refused Acceptar leaves no row in the type's main table.
    QCOMPARE(Db::query("SELECT * FROM " + table).count(), 0);
}

void TestGlpForms::dateRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // A short date is stored with two-digit day and month; a text that is no date is stored as
    // typed.
    QTest::newRow("short date") << "7/2/2025"
                                << "07/02/2025";
    QTest::newRow("not a date kept") << "dilluns"
                                     << "dilluns";
}

void TestGlpForms::dateRule() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    FormDriver f(openForm(TipoGLPPropio));
    f.type("txtData", typed);
    f.choose("cboTitular", "Anna Puig");
    f.click("optRevision");
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());
    // The table holds only this test's row, so no WHERE is needed.
    QCOMPARE(Db::query("SELECT Fecha FROM GLPPropio").value("Fecha").toString(), stored);
}

void TestGlpForms::tankAcceptChecksInOrder_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message");
    auto row = [](const char* name, QStringList steps, const char* message) {
        QTest::newRow(name) << steps << QString::fromUtf8(message);
    };
    // With only the capacity emptied, the missing holder is still reported first.
    row("holder first", {"empty capacity"}, "Falta seleccionar el titular.");
    row("works", {"holder", "empty capacity"},
        "Falta marcar alguna de les opcions: Nova, Modificació, Ampliació, Revisió.");
    row("capacity", {"holder", "works", "empty capacity"}, "Falta indicar la capacitat total.");
    row("initial zero passes", {"holder", "works"}, "Vol guardar el Projecte Actual?");
}

void TestGlpForms::tankAcceptChecksInOrder() {
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    FormDriver f(openForm(TipoGLPDepositos));
    // The total capacity starts at "0".
    QCOMPARE(f.text("txtCapacidadTotal"), QString("0"));
    if (steps.contains("holder"))
        f.choose("cboTitular", "Anna Puig");
    if (steps.contains("works"))
        f.click("optModificacion");
    if (steps.contains("empty capacity"))
        f.type("txtCapacidadTotal", "");
    m_bench.messages().clear();
    m_bench.messages().answer(MsgAnswer::vbNo);
    f.click("cmdAcceptar");
    const auto& requests = m_bench.messages().requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].text, message);
    QVERIFY(f.isOpen());
    QCOMPARE(rowCount("GLPDepositos", 1), 0);
}

void TestGlpForms::tankSaveAndReopen() {
    FormDriver f(openForm(TipoGLPDepositos));
    f.choose("cboTitular", "Anna Puig");
    f.click("optNueva");
    // Set indexes count from 0 and columns from 1: box 2 is Pruebas3, box 6 is Docs7.
    f.at<QCheckBox>("chkPruebas", 2)->setChecked(true);
    f.at<QCheckBox>("chkDocs", 6)->setChecked(true);
    // Spaces around the text are trimmed on save, as PruebasOtras1 reads back.
    f.type("txtOtras1", "  Prova de gas  ");
    f.find<QTabWidget>("TabStrip1")->setCurrentIndex(1);
    f.type("txtCapacidadTotal", "8,5");
    f.click("chkEmpPatio");
    f.typeAt("txtVolumen", 4, "2,45");
    f.typeAt("txtFabricante", 0, "Fabricant u");
    f.typeAt("txtNumFabricacion", 0, "NF-1");
    f.typeAt("txtCantidadExtintores", 1, "3");
    // A typed 0 in this box reopens empty, as checked below.
    f.typeAt("txtLongAerea", 2, "0");
    f.find<QPlainTextEdit>("txtNotas")->setPlainText("Notes del dipòsit");
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    QTRY_VERIFY(!f.isOpen());

    // The form saves into three tables: the sheet, the tanks and the lines.
    const Db::Rows sheet = Db::query("SELECT * FROM GLPDepositos WHERE IdProyecto = 1");
    const Db::Rows tanks = Db::query("SELECT * FROM GLPDepositos2 WHERE IdProyecto = 1");
    const Db::Rows lines = Db::query("SELECT * FROM GLPDepositos3 WHERE IdProyecto = 1");
    QCOMPARE(sheet.value("Pruebas3").toInt(), 1);
    QCOMPARE(sheet.value("Docs7").toInt(), 1);
    QCOMPARE(sheet.value("PruebasOtras1").toString(), QString("Prova de gas"));
    QCOMPARE(sheet.value("CapacidadTotal").toDouble(), 8.5);
    QCOMPARE(sheet.value("EmpPatio").toInt(), 1);
    QCOMPARE(tanks.value("Volumen5").toDouble(), 2.45);
    QCOMPARE(tanks.value("Volumen1").toDouble(), 0.0);
    QCOMPARE(tanks.value("Fabricante1").toString(), QString("Fabricant u"));
    QCOMPARE(tanks.value("NumFabricacion1").toString(), QString("NF-1"));
    QCOMPARE(lines.value("CantidadExtintores2").toInt(), 3);
    QCOMPARE(lines.value("Notas").toString(), QString("Notes del dipòsit"));

    // Modify mode with project 1 makes the reopened form load the saved rows.
    Accion = AccionModificar;
    NumProyecto = 1;
    FormDriver again(openForm(TipoGLPDepositos));
    QCOMPARE(again.find<QLabel>("lbNum")->text(), QString("1"));
    QVERIFY(again.find<QRadioButton>("optNueva")->isChecked());
    QVERIFY(again.at<QCheckBox>("chkPruebas", 2)->isChecked());
    QVERIFY(!again.at<QCheckBox>("chkPruebas", 1)->isChecked());
    QVERIFY(again.find<QCheckBox>("chkEmpPatio")->isChecked());
    QCOMPARE(again.text("txtCapacidadTotal"), QString("8,5"));
    QCOMPARE(again.at<QLineEdit>("txtVolumen", 4)->text(), QString("2,45"));
    QCOMPARE(again.at<QLineEdit>("txtVolumen", 0)->text(), QString());
    QCOMPARE(again.at<QLineEdit>("txtLongAerea", 2)->text(), QString());
    QCOMPARE(again.at<QLineEdit>("txtCantidadExtintores", 1)->text(), QString("3"));
    QCOMPARE(again.at<QLineEdit>("txtFabricante", 0)->text(), QString("Fabricant u"));
    QCOMPARE(again.text("txtProvincia"), QString("Girona"));

    // Saved again unchanged, every row stays as it was.
    const auto before = storedRow("GLPDepositos3", 1);
    m_bench.messages().answer(MsgAnswer::vbYes);
    again.click("cmdAcceptar");
    QTRY_VERIFY(!again.isOpen());
    QCOMPARE(storedRow("GLPDepositos3", 1), before);
}

// From the main window's menu to the stored rows and on to the PDF sheets,
// as a user would go.
void TestGlpForms::menuToPdf() {
    // A technician row is needed for the technician form the menu opens; the saved name joins
    // Nombre and Apellidos.
    QVERIFY(Db::exec("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, Carnet) VALUES "
                     "(1, 'Pere', 'Soler', '11111111H', 'C-77')"));
    // The bench's main window is dropped and every window registered, so the real main window's
    // menu opens the real forms.
    m_bench.dropMain();
    WindowRegistry::clear();
    registerAllWindows();
    MainWindow main;
    main.show();

    // The menu action opens the data form and the technician form, which must be accepted before
    // the data form is enabled.
    main.findChild<QAction*>("GLPDepositosCre")->trigger();
    QTRY_VERIFY(topLevel("frmGLPDepositos"));
    QTRY_VERIFY(topLevel("frmTecnicos"));
    FormDriver form(topLevel("frmGLPDepositos"));
    FormDriver(topLevel("frmTecnicos")).click("cmdAcceptar");
    QTRY_VERIFY(form.form()->isEnabled());
    form.choose("cboTitular", "Anna Puig");
    form.click("optAmpliacion");
    form.find<QTabWidget>("TabStrip1")->setCurrentIndex(1);
    form.typeAt("txtNumSerie", 1, "SER-22");
    form.typeAt("txtPresionPrueba", 1, "26,5");
    m_bench.messages().answer(MsgAnswer::vbYes);
    form.click("cmdAcceptar");
    QTRY_VERIFY(!form.isOpen());
    QVERIFY(main.isEnabled());
    QCOMPARE(Db::query("SELECT NombreTecnico FROM GLPDepositos WHERE IdProyecto = 1")
                 .value("NombreTecnico")
                 .toString(),
             QString("Pere Soler"));

    // The print action opens the project list, whose table should show the one saved project.
    main.findChild<QAction*>("GLPDepositosImp")->trigger();
    QWidget* list = nullptr;
    // The assignment in the condition keeps the window once it appears.
    QTRY_VERIFY((list = topLevel("frmListaProyectos")) != nullptr);
    auto* view = list->findChild<QTableView*>("ListView1");
    QTRY_COMPARE(view->model()->rowCount(), 1);
    view->selectAll();
    QTemporaryDir out;
    // Answers in order: the output folder, then No to the declaration.
    m_bench.messages().answerFolder(out.path());
    m_bench.messages().answer(MsgAnswer::vbNo); // no declaration
    list->findChild<QPushButton*>("cmdPDF")->click();
    // Without signing, each sheet is written as its own file.
    const QStringList files = QDir(out.path()).entryList(QDir::Files);
    QCOMPARE(files,
             QStringList({"1_GLP_Diposits.pdf", "1_GLP_Diposits2.pdf", "1_GLP_Diposits3.pdf"}));
    QProcess text;
    // pdftotext writes to standard output ("-"), where the typed serial, pressure and holder are
    // looked for.
    text.start("pdftotext", {"-enc", "UTF-8", out.filePath("1_GLP_Diposits3.pdf"), "-"});
    QVERIFY(text.waitForFinished());
    const QString sheet3 = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(sheet3.contains("SER-22") && sheet3.contains("26,5") && sheet3.contains("Anna Puig"),
             qPrintable(sheet3));
}

QTEST_MAIN(TestGlpForms)
#include "tst_glp_forms.moc"
