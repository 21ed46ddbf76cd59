/*
 * Runs the sketch windows end to end from the main window's actions, against a fresh folder and
 * database for each test. init seeds a company, a technician and a customer, installs scripted
 * message boxes, registers every window again and shows the main window. cleanup deletes the other
 * top-level windows first, then the main window, messages, database and folder. Tests trigger
 * actions by object name, find opened windows with topLevel and answer dialogs through the
 * scripted messages. The QTRY macros wait for windows that open or close once the event loop runs.
 */
#include "../../reports/ReportTestTools.h"
#include "../FormDriver.h"
#include "ShownWindows.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"
#include "database/Db.h"
#include "shell/MainWindow.h"
#include "shell/Registrations.h"
#include "shell/TypeChooser.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Counts all stored sketches, to check copies and deletions.
int sketches() {
    return Db::query("SELECT COUNT(*) AS n FROM Croquis").value("n").toInt();
}

} // namespace

// The sketches driven as a user would, from the main window's menu: a new
// sheet with its technician and picture, then the sketch list's operations.
class TestCroquisMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fromTheMenuToThePdf();
    void listModifiesCopiesAndDeletes();
    void viewNeedsAReadablePicture();

private:
    QTableView* openList(const char* item);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
    std::unique_ptr<MainWindow> m_main;
    QTemporaryDir m_files;
};

void TestCroquisMenu::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    QVERIFY(Db::exec("INSERT INTO Empresa (IdEmpresa, nombre, dni) VALUES (1, 'Gas Prova SL', "
                     "'B12345678')"));
    QVERIFY(Db::exec("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, Carnet) VALUES "
                     "(1, 'Pere', 'Soler', '11111111H', 'C-77')"));
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular, dni, direccion, numero) VALUES "
                     "(1, 'Anna Puig', '12345678Z', 'Major', '5')"));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    // The registry is emptied and filled again so each test starts with the same set of windows.
    WindowRegistry::clear();
    registerAllWindows();
    m_main = std::make_unique<MainWindow>();
    m_main->show();
}

void TestCroquisMenu::cleanup() {
    // QPointer entries turn null when a window goes with another's deletion, so qDeleteAll deletes
    // nothing twice.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_main.get() && !w->parentWidget())
            windows << w;
    qDeleteAll(windows);
    m_main.reset();
    m_messages.reset();
    // The database is closed before its folder is dropped.
    Db::close();
    m_folder.reset();
}

// Returns the table of the sketch list the action opened, or nullptr when no list window appeared.
QTableView* TestCroquisMenu::openList(const char* item) {
    m_main->findChild<QAction*>(item)->trigger();
    QWidget* list = topLevel("frmListaCroquis");
    return list ? list->findChild<QTableView*>("ListView1") : nullptr;
}

void TestCroquisMenu::fromTheMenuToThePdf() {
    // A real 120 x 80 picture on disk so the PDF has an image to embed.
    const QString picture = m_files.filePath("planta.jpg");
    QImage plan(120, 80, QImage::Format_RGB32);
    plan.fill(Qt::blue);
    QVERIFY(plan.save(picture));

    // The create action opens the sheet together with the technician chooser, and the sheet stays
    // disabled until the chooser is accepted.
    m_main->findChild<QAction*>("ImpresCroquisCre")->trigger();
    QTRY_VERIFY(topLevel("frmCroquisInstalacion"));
    QTRY_VERIFY(topLevel("frmTecnicos"));
    FormDriver form(topLevel("frmCroquisInstalacion"));
    FormDriver chooser(topLevel("frmTecnicos"));
    QVERIFY(!form.form()->isEnabled());
    chooser.click("cmdAcceptar");
    QTRY_VERIFY(form.form()->isEnabled());
    form.click("optEscomesa");
    form.choose("cboTitular", "Anna Puig");
    form.find<QPlainTextEdit>("txtDesc")->setPlainText("Escomesa soterrada de PE 32");
    (**m_messages).answerFile(picture);
    form.click("cmdImatge");
    form.click("cmdAcceptar");
    QTRY_VERIFY(!form.isOpen());
    QVERIFY(m_main->isEnabled());
    QCOMPARE((**m_messages).messageTexts(), QStringList{"Croquis guardat correctament"});
    const Db::Rows row = Db::query("SELECT * FROM Croquis");
    QCOMPARE(row.count(), 1);
    // The accepted technician and the company row seeded by init are written into the sketch.
    QCOMPARE(row.value("NombreTecnico").toString(), QString("Pere Soler"));
    QCOMPARE(row.value("NombreEmpresa").toString(), QString("Gas Prova SL"));

    QTableView* view = openList("ImpresCroquisImp");
    QVERIFY(view);
    QCOMPARE(view->window()->windowTitle(),
             QString("Llista de Projectes Imprès Croquis -IMPRIMIR-"));
    // The open list keeps the main window disabled.
    QVERIFY(!m_main->isEnabled());
    QTRY_COMPARE(view->model()->rowCount(), 1);
    QWidget* list = view->window();
    view->selectAll();
    QTemporaryDir out;
    (**m_messages).answerFolder(out.path());
    list->findChild<QPushButton*>("cmdPDF")->click();
    const QString pdf = out.filePath("1_Croquis.pdf");
    QTRY_VERIFY(QFile::exists(pdf));
    const QString text = ReportTestTools::pdfText(pdf);
    QVERIFY(text.contains("Anna Puig"));
    QVERIFY(text.contains("Escomesa soterrada de PE 32"));
    // pdfimages lists the images in the file, so a line naming an image shows the picture was
    // embedded.
    QVERIFY(ReportTestTools::run("pdfimages", {"-list", pdf}).count("image") >= 1);
    QTRY_VERIFY(!topLevel("frmListaCroquis"));
    QVERIFY(m_main->isEnabled());
}

void TestCroquisMenu::listModifiesCopiesAndDeletes() {
    const QString picture = m_files.filePath("planta.jpg");
    QVERIFY(QImage(10, 10, QImage::Format_RGB32).save(picture));
    // Sketch 7 has a customer and a picture, and sketch 12 neither. The list shows them in
    // descending order, so row 1 is sketch 7.
    QVERIFY(Db::exec("INSERT INTO Croquis (IdProyecto, tipocomuna, IdCliente, Cliente, Imagen) "
                     "VALUES (7, -1, 1, 'Anna Puig', ?), (12, -1, NULL, 'Altre', NULL)",
                     {picture}));

    // Acceptar with nothing chosen.
    QTableView* view = openList("ImpresCroquisMod");
    QTRY_COMPARE(view->model()->rowCount(), 2);
    QVERIFY(view->selectionModel()->selectedRows().isEmpty());
    view->window()->findChild<QPushButton*>("cmdAcceptar")->click();
    QCOMPARE((**m_messages).messageTexts(), QStringList{"No ha seleccionat cap Croquis"});
    // Modify: the list closes, the sheet opens on sketch 7 with the technician chooser.
    view->selectRow(1);
    view->window()->findChild<QPushButton*>("cmdAcceptar")->click();
    QTRY_VERIFY(!topLevel("frmListaCroquis"));
    QTRY_VERIFY(topLevel("frmCroquisInstalacion"));
    QVERIFY(topLevel("frmTecnicos"));
    FormDriver form(topLevel("frmCroquisInstalacion"));
    QCOMPARE(form.text("txtImatge"), picture);
    QVERIFY(!m_main->isEnabled());
    // Cancelling the technician chooser closes the sheet as well and gives the main window back.
    FormDriver(topLevel("frmTecnicos")).click("cmdCancelar");
    QTRY_VERIFY(!form.isOpen());
    QTRY_VERIFY(m_main->isEnabled());

    // Copy: three copies of 7 after 12 are 13, 14 and 15.
    (**m_messages).clear();
    view = openList("ImpresCroquisCop");
    QTRY_COMPARE(view->model()->rowCount(), 2);
    auto* bar = view->window()->findChild<QProgressBar*>("pgbCopia");
    QVERIFY(bar->isVisibleTo(view->window()));
    view->selectRow(1);
    (**m_messages).answerInput("3");
    view->window()->findChild<QPushButton*>("cmdAcceptar")->click();
    QCOMPARE((**m_messages).requests().first().text,
             QString("Indiqui el nombre de còpies que vol del Croquis Núm.: 7"));
    // The bar ends full, at its maximum of 4.
    QCOMPARE(bar->maximum(), 4);
    QCOMPARE(bar->value(), 4);
    QCOMPARE(sketches(), 5);
    // The last copy carries sketch 7's customer.
    QCOMPARE(Db::query("SELECT Cliente FROM Croquis WHERE IdProyecto = 15").value("Cliente"),
             QVariant("Anna Puig"));
    QTRY_VERIFY(!topLevel("frmListaCroquis"));

    // Delete: the row goes, its picture stays.
    (**m_messages).clear();
    view = openList("ImpresCroquisEli");
    QTRY_COMPARE(view->model()->rowCount(), 5);
    view->selectRow(4); // descending: 7 is last
    (**m_messages).answer(MsgAnswer::vbYes);
    view->window()->findChild<QPushButton*>("cmdAcceptar")->click();
    QCOMPARE((**m_messages).messageTexts(),
             QStringList({"Està segur que vol eliminar el Croquis Núm.: 7 ?",
                          "Croquis eliminat correctament"}));
    // The confirmation offers Yes and No, with No as the default button.
    QCOMPARE((**m_messages).requests().first().style,
             MsgStyle::vbYesNo + MsgStyle::vbInformation + MsgStyle::vbDefaultButton2);
    QCOMPARE(sketches(), 4);
    QVERIFY(QFile::exists(picture));
    QTRY_VERIFY(!topLevel("frmListaCroquis"));
    QVERIFY(m_main->isEnabled());
}

// A sketch without picture is shown; one whose picture has gone is not, the
// message says why, and the list closes all the same.
void TestCroquisMenu::viewNeedsAReadablePicture() {
    const QString gone = m_files.filePath("ja-no-hi-és.jpg");
    QVERIFY(Db::exec("INSERT INTO Croquis (IdProyecto, Cliente, Imagen) VALUES (1, 'Sense', ''), "
                     "(2, 'Mogut', ?)",
                     {gone}));
    // The list closes after each attempt, so it is opened again each time. Descending order puts
    // sketch 2, whose file is missing, at row 0 and sketch 1, with an empty path, at row 1.
    for (const int row : {0, 1}) {
        (**m_messages).clear();
        QTableView* view = openList("ImpresCroquisVis");
        QTRY_COMPARE(view->model()->rowCount(), 2);
        view->selectRow(row); // descending: 2, then 1
        view->window()->findChild<QPushButton*>("cmdAcceptar")->click();
        QTRY_VERIFY(!topLevel("frmListaCroquis"));
        if (row == 0) {
            QCOMPARE((**m_messages).messageTexts(),
                     QStringList{"Ruta de la imatge incorrecta\n" + gone + ": no existeix"});
            QVERIFY(!topLevel("frmVisorProjecte"));
        } else {
            QVERIFY((**m_messages).messageTexts().isEmpty());
            QTRY_VERIFY(topLevel("frmVisorProjecte"));
        }
    }
}

QTEST_MAIN(TestCroquisMenu)
#include "tst_croquis_menu.moc"
