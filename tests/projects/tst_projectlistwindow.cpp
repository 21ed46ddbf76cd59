// The project list driven as a user drives it: type in the search box, pick
// an option, click a row, accept; the scripted messages answer the questions.
#include "../reports/CountingPrinter.h"
#include "../reports/ReportTestTools.h"
#include "OtherProgram.h"
#include "ProjectFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"
#include "projects/ProjectBatchCommands.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectListWindow.h"
#include "projects/ProjectRegistrations.h"
#include "reports/ProjectSheetsWindow.h"
#include "reports/ReportEngine.h"
#include "reports/ReportWindow.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Caption that openStandInForm gives each form it builds, before its tag; each test sets it before
// registering the factory, so the title the list leaves on the opened form can be compared with an
// expected string.
QString dataFormCaption;
// Counts the calls of openStandInChooser; init sets it back to 0, so a test can check that
// choosing a project asked for a technician exactly once, or never.
int technicianChoosersOpened = 0;

// A stand-in data form: its design caption with the modify tag, as the real
// forms give themselves, and the holder label.
QWidget* openStandInForm() {
    // The form has no parent, so it is a top-level widget: the tests find it by its object name
    // among QApplication::topLevelWidgets(), and cleanup closes it while it is visible.
    auto* form = new QWidget;
    form->setObjectName("standInForm");
    form->setWindowTitle(dataFormCaption + " -MODIFICACIÓ-");
    // The label starts as "Titular"; openCaption reads it back, so the rows expecting "Titular"
    // show that the list left it alone and the others show it was rewritten.
    auto* label = new QLabel("Titular", form);
    label->setObjectName("lbTitular");
    return form;
}

// Only the count records the call; returning nullptr means no chooser window ever appears for a
// test to close.
QWidget* openStandInChooser() {
    ++technicianChoosersOpened;
    return nullptr;
}

} // namespace

// Each private slot is a Qt Test function run between init and cleanup; a slot ending in _data
// fills the rows that the slot of the same name runs once each.
class TestProjectListWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void searchSelectAndOpen();
    void optionsRequeryAtOnce();
    void aFailedQueryIsReported();
    void openCaption_data();
    void openCaption();
    void deleteAsksAndObeys_data();
    void deleteAsksAndObeys();
    void printModeSelectsSeveral();
    void selectAllTakesRowsNotYetRead();
    void inspectionShowsItsMarker();
    void viewShowsTheSheetsAndEnds();
    void viewHoldsEverySheetInOneWindow();
    void viewPrintsAndWritesTheSheetsShown();
    void viewOfAProjectDeletedDuringTheQuestion_data();
    void viewOfAProjectDeletedDuringTheQuestion();
    void copyWithNothingToCopyStaysOpen_data();
    void copyWithNothingToCopyStaysOpen();
    void copyRunsAndCloses();
    void aProjectAnotherProgramDeletedOpensNothing_data();
    void aProjectAnotherProgramDeletedOpensNothing();

private:
    // Sets the global Accion before opening, so the window that WindowRegistry builds for `tipo`
    // is made for that action; qobject_cast yields null when the registry returns no
    // ProjectListWindow, and QVERIFY(openList(...)) then fails the test.
    ProjectListWindow* openList(int accion, int tipo);
    // Looks a control up by object name inside the current list; when the list is already gone or
    // has no such control it logs "no control" with the name and returns null.
    template <typename T> T* child(const char* name) {
        T* widget = m_list ? m_list->findChild<T*>(QString::fromUtf8(name)) : nullptr;
        if (!widget)
            qWarning() << "no control" << name;
        return widget;
    }
    QTableView* view() { return child<QTableView>("ListView1"); }
    // Column 0 of each model row, in the order shown: the project numbers, so with the default
    // order the four fixture projects read {"4", "3", "2", "1"}.
    QStringList listedNumbers();
    // Only visible top-level ProjectSheetsWindow instances count, so a viewer that was closed but
    // not yet deleted is left out.
    static QList<ProjectSheetsWindow*> shownViewers();
    ProjectSheetsWindow* viewProjectOne(const QString& campo1, int declaration);
    // Clicks the centre of the column-1 cell through the viewport, so the selection goes through
    // the view's own mouse handling as a user's click would.
    void clickRow(int row);
    void accept() { QTest::mouseClick(child<QPushButton>("cmdAcceptar"), Qt::LeftButton); }

    // Program folder that holds the test database; cleanup resets it only after Db::close.
    std::unique_ptr<TestProgramFolder> m_folder;
    // No real dialog may ever block a test.
    std::unique_ptr<ScopedScriptedMessages> m_messages;
    // Named MDIfrmMain and registered as the main window; the tests read its enabled state to see
    // whether the list, a form or a viewer still holds the program.
    std::unique_ptr<QWidget> m_main;
    // A QPointer turns null when the list window is destroyed, so `!m_list` tells that the list
    // closed itself and QTRY_VERIFY can wait for it.
    QPointer<ProjectListWindow> m_list;
};

void TestProjectListWindow::init() {
    // Created first, so every message raised while the database opens or the windows register is
    // already answered by the script.
    m_messages = std::make_unique<ScopedScriptedMessages>();
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    QVERIFY(ProjectFixture::requireTables());
    m_main = std::make_unique<QWidget>();
    m_main->setObjectName("MDIfrmMain");
    // The list disables this widget while it is open; the tests check that from its isEnabled.
    RegistrarVentanaPrincipal(m_main.get());
    // Clearing before registerProjectWindows leaves only the project windows, on top of which each
    // test adds its own data forms and chooser.
    WindowRegistry::clear();
    registerProjectWindows();
    technicianChoosersOpened = 0;
    // The same three types whose tables openCaption updates: 1 Individual, 6 Revision and 8
    // Inspeccion.
    for (const int tipo : {1, 6, 8})
        QVERIFY(ProjectFixture::insertPeople(tipo));
}

void TestProjectListWindow::cleanup() {
    // A test that fails midway may leave the list open; deleting it here keeps it from reaching
    // the next test.
    if (m_list)
        delete m_list;
    // Forms and viewers a test opened are closed as well; the main widget is skipped because
    // m_main owns it and resets it below.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_main.get() && w->isVisible())
            w->close();
    // Unregistered before m_main is destroyed, so the registration never points at a deleted
    // widget.
    RegistrarVentanaPrincipal(nullptr);
    m_main.reset();
    WindowRegistry::clear();
    ProjectCopies::clear();
    // The database closes before m_folder is reset, since its file lies in that folder.
    Db::close();
    m_folder.reset();
    // Reset last, so any message raised while the windows close is still answered by the script.
    m_messages.reset();
}

ProjectListWindow* TestProjectListWindow::openList(int accion, int tipo) {
    Accion = accion;
    m_list = qobject_cast<ProjectListWindow*>(
        WindowRegistry::open(tipo, WindowRegistry::Kind::ProjectList));
    return m_list;
}

QStringList TestProjectListWindow::listedNumbers() {
    QStringList numbers;
    const QAbstractItemModel* model = view()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        numbers << model->index(row, 0).data().toString();
    return numbers;
}

QList<ProjectSheetsWindow*> TestProjectListWindow::shownViewers() {
    QList<ProjectSheetsWindow*> viewers;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<ProjectSheetsWindow*>(w); v && v->isVisible())
            viewers << v;
    return viewers;
}

// Views individual project 1, stored with the mark `campo1`, answering the
// declaration question `declaration`: the one viewer shown once the list has
// closed; none when the list stays or more viewers are shown.
ProjectSheetsWindow* TestProjectListWindow::viewProjectOne(const QString& campo1, int declaration) {
    (*m_messages)->answer(declaration);
    // Either step failing returns null at once, and the caller's QVERIFY(viewer) fails; the mark
    // decides which sheets the viewer gets, for example "nova" gives sheet 1 alone.
    if (!ProjectFixture::run("UPDATE Individual SET Campo1 = ? WHERE IdProyecto = 1", {campo1}) ||
        !openList(AccionVisualizar, TipoIndividual))
        return nullptr;
    // Newest first, {4, 3, 2, 1}: row 3 is project 1.
    clickRow(3); // project 1
    accept();
    // qWaitFor polls with the event loop running, up to its default 5 seconds, until the QPointer
    // turns null, that is, until the list has closed.
    if (!QTest::qWaitFor([this] { return !m_list; }))
        return nullptr;
    const QList<ProjectSheetsWindow*> viewers = shownViewers();
    // Null when several viewers are shown, so a test can never pass on the wrong window.
    return viewers.size() == 1 ? viewers.first() : nullptr;
}

void TestProjectListWindow::clickRow(int row) {
    QTableView* v = view();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                      v->visualRect(v->model()->index(row, 1)).center());
}

void TestProjectListWindow::searchSelectAndOpen() {
    ScopedScriptedMessages& messages = *m_messages;
    dataFormCaption = "CERTIFICAT D'INSTAL·LACIÓ INDIVIDUAL DE GAS";
    // Type 1 opens openStandInForm; kAnyType makes every type ask openStandInChooser for a
    // technician.
    WindowRegistry::add(1, WindowRegistry::Kind::DataForm, openStandInForm);
    WindowRegistry::add(WindowRegistry::kAnyType, WindowRegistry::Kind::TechnicianChooser,
                        openStandInChooser);
    QVERIFY(openList(AccionModificar, TipoIndividual));
    // While the list is open the main window stays disabled.
    QVERIFY(!m_main->isEnabled());
    QCOMPARE(NumProyecto, 0);
    QCOMPARE(m_list->windowTitle(), QString("Llista de Projectes"));
    QVERIFY(child<QPushButton>("cmdAcceptar")->isVisible());
    // In modify mode the print button and the copy progress bar stay hidden; other modes show them
    // (see printModeSelectsSeveral and copyWithNothingToCopyStaysOpen).
    QVERIFY(!child<QPushButton>("cmdImprimir")->isVisible());
    QVERIFY(!child<QProgressBar>("pgbCopia")->isVisible());
    // Newest first, nothing chosen.
    QCOMPARE(listedNumbers(), (QStringList{"4", "3", "2", "1"}));
    QVERIFY(view()->selectionModel()->selectedRows().isEmpty());
    // The numbers are shown whole.
    QVERIFY(view()->columnWidth(0) >=
            view()->sizeHintForIndex(view()->model()->index(0, 0)).width());

    // Each typed key requeries: "an" leaves projects 3 and 1, still newest first, and the filter
    // clears any selection.
    QTest::keyClicks(child<QLineEdit>("txtBusqueda"), "an");
    QCOMPARE(listedNumbers(), (QStringList{"3", "1"}));
    QVERIFY(view()->selectionModel()->selectedRows().isEmpty());
    // Accepting with nothing chosen only shows the box with style 16 titled "Info"; the list stays
    // open.
    accept();
    QCOMPARE(messages->lastMessage().text, QString("No ha seleccionat cap Projecte"));
    QCOMPARE(messages->lastMessage().style, 16);
    QCOMPARE(messages->lastMessage().title, QString("Info"));
    QVERIFY(m_list);

    // Row 1 of the filtered {"3", "1"} is project 1.
    clickRow(1);
    accept();
    // NumProyecto holds the chosen project once Acceptar has run, before the list has finished
    // closing.
    QCOMPARE(NumProyecto, 1);
    QTRY_VERIFY(!m_list);
    QWidget* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "standInForm")
            opened = w;
    QVERIFY(opened);
    // The form was built with " -MODIFICACIÓ-" after this caption; for an individual project the
    // tag is gone once it opens.
    QCOMPARE(opened->windowTitle(), QString("CERTIFICAT D'INSTAL·LACIÓ INDIVIDUAL DE GAS"));
    QCOMPARE(technicianChoosersOpened, 1);
    // The data form enables the main window when it closes.
    QVERIFY(!m_main->isEnabled());
}

void TestProjectListWindow::optionsRequeryAtOnce() {
    QVERIFY(openList(AccionModificar, TipoIndividual));
    // Under the default option "major" matches nothing.
    QTest::keyClicks(child<QLineEdit>("txtBusqueda"), "major");
    QCOMPARE(listedNumbers(), QStringList{});
    // Clicking the option requeries at once, with no Acceptar: the same text now finds project 1.
    QTest::mouseClick(child<QRadioButton>("OptAdreça"), Qt::LeftButton);
    QCOMPARE(listedNumbers(), QStringList{"1"});
    child<QLineEdit>("txtBusqueda")->clear();
    // With the text cleared the ascending order lists every project, oldest first.
    QTest::mouseClick(child<QRadioButton>("OptAscendent"), Qt::LeftButton);
    QCOMPARE(listedNumbers(), (QStringList{"1", "2", "3", "4"}));
}

// A table the query cannot read: an empty list without headers, the standard
// error box titled with the window's caption, and the window stays open.
void TestProjectListWindow::aFailedQueryIsReported() {
    ScopedScriptedMessages& messages = *m_messages;
    // Without the Revision table the query for TipoRevisionPeriodica cannot run.
    QVERIFY(ProjectFixture::run("DROP TABLE Revision"));
    QVERIFY(openList(AccionModificar, TipoRevisionPeriodica));
    // No columns as well as no rows, so the grid shows no headers.
    QCOMPARE(view()->model()->columnCount(), 0);
    QCOMPARE(view()->model()->rowCount(), 0);
    QCOMPARE(messages->lastMessage().title, QString("Llista de Projectes"));
    QVERIFY(messages->lastMessage().text.startsWith("Se ha producido el siguiente error:"));
    QVERIFY(m_list->isVisible());
}

void TestProjectListWindow::openCaption_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QVariant>("mark");
    QTest::addColumn<QString>("formCaption");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("holderLabel");
    QTest::addColumn<int>("formType");
    const QString ind = "CERTIFICAT D'INSTAL·LACIÓ INDIVIDUAL DE GAS";
    // Mark "nova" on an individual project: the caption gains " - NOVA EDIFICACIÓ" and the holder
    // label reads as promoter of the new building.
    QTest::newRow("new building") << 1 << QVariant("nova") << ind << ind + " - NOVA EDIFICACIÓ"
                                  << "Titular-Promotor de la nova edificació" << 1;
    // "NOVA" in capitals changes nothing, so the mark is compared with its case.
    QTest::newRow("mark in other case") << 1 << QVariant("NOVA") << ind << ind << "Titular" << 1;
    // Inspection with mark "Receptora5": form type 9 opens, and its caption keeps " -MODIFICACIÓ-"
    // and gains the receptora suffix with the pressure text.
    QTest::newRow("above 5 bar") << 8 << QVariant("Receptora5") << "INFORME"
                                 << "INFORME -MODIFICACIÓ- - INSTAL·LACIÓ RECEPTORA - PRESSIÓ "
                                    "MÀXIMA > 5 BAR"
                                 << "Titular" << 9; // the common inspection's form
    // An invalid QVariant binds NULL, so the row has no mark: form type 8 opens with the receptora
    // suffix alone.
    QTest::newRow("up to 5 bar") << 8 << QVariant() << "INFORME"
                                 << "INFORME -MODIFICACIÓ- - INSTAL·LACIÓ RECEPTORA"
                                 << "Titular" << 8;
    // For a review the caption is replaced whole.
    QTest::newRow("review") << 6 << QVariant() << "CERTIFICAT DE REVISIÓ PERIÒDICA CANALITZATS"
                            << "CERTIFICAT DE REVISIÓ PERIÒDICA DE GAS"
                            << "Titular" << 6;
}

void TestProjectListWindow::openCaption() {
    QFETCH(int, tipo);
    QFETCH(QVariant, mark);
    QFETCH(QString, formCaption);
    QFETCH(QString, expected);
    QFETCH(QString, holderLabel);
    QFETCH(int, formType);
    ScopedScriptedMessages& messages = *m_messages;
    dataFormCaption = formCaption;
    WindowRegistry::add(formType, WindowRegistry::Kind::DataForm, openStandInForm);
    // The table follows tipo: 8 updates Inspeccion, 6 Revision, anything else Individual.
    QVERIFY(ProjectFixture::run(QString("UPDATE %1 SET Campo1 = ? WHERE IdProyecto = 2")
                                    .arg(tipo == 8   ? "Inspeccion"
                                         : tipo == 6 ? "Revision"
                                                     : "Individual"),
                                {mark}));
    // Both globals start contrary to the stored mark, so a row passes only if opening the project
    // sets them from the row itself.
    EsNova = !mark.isValid();
    EsReceptora5 = !mark.isValid();
    QVERIFY(openList(AccionModificar, tipo));
    // Newest first, {4, 3, 2, 1}: row 2 is project 2.
    clickRow(2); // project 2
    accept();
    QTRY_VERIFY(!m_list);
    QWidget* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "standInForm" && w->isVisible())
            opened = w;
    QVERIFY(opened);
    QCOMPARE(opened->windowTitle(), expected);
    QCOMPARE(opened->findChild<QLabel*>("lbTitular")->text(), holderLabel);
    // The form opens without any message.
    QVERIFY(messages->messageTexts().isEmpty());
}

void TestProjectListWindow::deleteAsksAndObeys_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("remaining");
    // Answering No keeps one row of project 3 in each table; Yes keeps none.
    QTest::newRow("no") << int(MsgAnswer::vbNo) << 1;
    QTest::newRow("yes") << int(MsgAnswer::vbYes) << 0;
}

void TestProjectListWindow::deleteAsksAndObeys() {
    QFETCH(int, answer);
    QFETCH(int, remaining);
    ScopedScriptedMessages& messages = *m_messages;
    // A second-table row for project 3, so the test sees whether deleting also reaches
    // Individual2.
    QVERIFY(ProjectFixture::run("INSERT INTO Individual2 (IdProyecto) VALUES (3)"));
    QVERIFY(openList(AccionEliminar, TipoIndividual));
    // The answer is queued before the click, since the question comes up while Acceptar runs.
    messages->answer(answer);
    clickRow(1); // project 3
    accept();
    // One question only: no message follows the delete or the refusal.
    QCOMPARE(messages->requests().size(), 1);
    QCOMPARE(messages->lastMessage().text,
             QString("Està segur que vol eliminar el Certificat d'Individual Núm.: 3"));
    QCOMPARE(messages->lastMessage().style, 324);
    QCOMPARE(messages->lastMessage().title, QString("Info"));
    // Yes or no, the list closes and gives the main window back.
    QTRY_VERIFY(!m_list);
    QVERIFY(m_main->isEnabled());
    QCOMPARE(ProjectFixture::count("Individual", "IdProyecto = 3"), remaining);
    QCOMPARE(ProjectFixture::count("Individual2", "IdProyecto = 3"), remaining);
    // Individual starts with four projects: 4 rows remain after No and 3 after Yes.
    QCOMPARE(ProjectFixture::count("Individual"), 3 + remaining);
}

// The list reads its rows as it is scrolled; selecting all still means all.
void TestProjectListWindow::selectAllTakesRowsNotYetRead() {
    // Adds rows 100 to 1099, 1004 in all with the four fixture projects: more than the list reads
    // at first.
    for (int n = 100; n < 1100; ++n)
        QVERIFY(ProjectFixture::run(
            QString("INSERT INTO Individual (IdProyecto, Cliente) VALUES (%1, 'C')").arg(n)));
    QList<std::int32_t> received;
    // The PDF command receives the list and the chosen numbers; this lambda keeps the numbers and
    // closes the list, as the real command would leave it.
    ProjectBatchCommands::set(ProjectBatchCommands::Kind::PDF,
                              [&](QWidget* list, const QList<std::int32_t>& numbers) {
                                  received = numbers;
                                  list->close();
                              });
    QVERIFY(openList(AccionImprimir, TipoIndividual));
    const int total = ProjectFixture::count("Individual");
    // Fewer rows are read than stored, so Ctrl+A must also take the unread ones for the count to
    // match.
    QVERIFY(view()->model()->rowCount() < total);
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_A, Qt::ControlModifier);
    QTest::mouseClick(child<QPushButton>("cmdPDF"), Qt::LeftButton);
    QCOMPARE(received.size(), total);
    // Cleared so the captured `received`, which dies with this function, is never reached by the
    // command again.
    ProjectBatchCommands::set(ProjectBatchCommands::Kind::PDF, {});
}

void TestProjectListWindow::printModeSelectsSeveral() {
    QList<std::int32_t> received;
    ProjectBatchCommands::set(ProjectBatchCommands::Kind::PDF,
                              [&](QWidget* list, const QList<std::int32_t>& numbers) {
                                  received = numbers;
                                  list->close();
                              });
    QVERIFY(openList(AccionImprimir, TipoIndividual));
    // Print mode swaps Acceptar for the batch buttons and shows Label1.
    QVERIFY(!child<QPushButton>("cmdAcceptar")->isVisible());
    QVERIFY(child<QPushButton>("cmdFirmar")->isVisible());
    QVERIFY(child<QLabel>("Label1")->isVisible());
    // A double click in print mode does nothing.
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {},
                       view()->visualRect(view()->model()->index(3, 1)).center());
    QVERIFY(m_list);
    // Row 0 is project 4; Ctrl-clicking row 2 adds project 2, so the command gets {4, 2} in the
    // order shown.
    clickRow(0);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      view()->visualRect(view()->model()->index(2, 1)).center());
    QTest::mouseClick(child<QPushButton>("cmdPDF"), Qt::LeftButton);
    QCOMPARE(received, (QList<std::int32_t>{4, 2}));
    QTRY_VERIFY(!m_list);
    QVERIFY(m_main->isEnabled());
    ProjectBatchCommands::set(ProjectBatchCommands::Kind::PDF, {});

    // The signed batch is for the types 1 to 3 only.
    QVERIFY(openList(AccionImprimir, TipoRevisionPeriodica));
    QVERIFY(!child<QPushButton>("cmdFirmar")->isVisible());
}

void TestProjectListWindow::inspectionShowsItsMarker() {
    QVERIFY(
        ProjectFixture::run("UPDATE Inspeccion SET Campo1 = 'Receptora5' WHERE IdProyecto = 4"));
    QVERIFY(openList(AccionModificar, TipoInspeccion));
    // Column 8 is the >5 bar column; its header carries the asterisk that Label6 explains.
    QCOMPARE(view()->model()->headerData(8, Qt::Horizontal).toString(), QString(">5Bar *"));
    // Row 0 is project 4, the newest, so its mark shows as the padded "    X".
    QCOMPARE(view()->model()->index(0, 8).data().toString(), QString("    X"));
    QVERIFY(view()->columnWidth(8) > 0);
    QVERIFY(child<QLabel>("Label6")->isVisible());
    QCOMPARE(child<QLabel>("Label6")->text(),
             QString("* Instal·lació receptora de pressió màxima operació >5 bar"));
}

void TestProjectListWindow::viewShowsTheSheetsAndEnds() {
    ScopedScriptedMessages& messages = *m_messages;
    ProjectSheetsWindow* viewer = viewProjectOne("nova", MsgAnswer::vbNo);
    QVERIFY(viewer);
    QCOMPARE(messages->messageTexts(),
             (QStringList{"Vol visualitzar la Declaració Responsable?",
                          "Fi de la visualització. Premi ACCEPTAR per continuar"}));
    // The declaration question has style 36; the end message has style 64.
    QCOMPARE(messages->requests().first().style, 36);
    QCOMPARE(messages->lastMessage().style, 64);
    // The global is set from the mark "nova" stored on project 1.
    QVERIFY(EsNova);
    // One viewer holds the sheets: a new building has sheet 1 alone.
    QCOMPARE(viewer->sheetCount(), 1);
    QVERIFY(viewer->viewer(0));
    // The sheets are held by the ProjectSheetsWindow; no separate frmRptIndividual report window
    // is loaded.
    QVERIFY(!ReportWindow::loaded("frmRptIndividual"));
    viewer->close();
    // Closing the viewer enables the main window again.
    QVERIFY(m_main->isEnabled());
}

// Sheets 1 and 2 and the three declaration sheets: one viewer window, one tab
// each, opening on the first, with page navigation.
void TestProjectListWindow::viewHoldsEverySheetInOneWindow() {
    // No mark and Yes to the declaration: sheets 1 and 2 plus three declaration sheets, five tabs.
    ProjectSheetsWindow* viewer = viewProjectOne("", MsgAnswer::vbYes);
    QVERIFY(viewer);
    // Each tab is named after its sheet.
    const QStringList names = {"Full 1", "Full 2", "Declaració responsable 1",
                               "Declaració responsable 2", "Declaració responsable 3"};
    QCOMPARE(viewer->sheetCount(), names.size());
    QCOMPARE(viewer->currentSheet(), 0);
    for (int i = 0; i < viewer->sheetCount(); ++i) {
        QVERIFY(viewer->viewer(i));
        QCOMPARE(viewer->sheetName(i), names[i]);
    }
    // The Seguent and Anterior actions move one tab forward and back.
    viewer->findChild<QAction*>("actSeguent")->trigger();
    QCOMPARE(viewer->currentSheet(), 1);
    viewer->findChild<QAction*>("actAnterior")->trigger();
    QCOMPARE(viewer->currentSheet(), 0);
    viewer->close();
}

// The viewer prints and writes the sheets it shows, as they were read:
// another program that deletes the project once they are shown gets no blank
// sheet out of it.
void TestProjectListWindow::viewPrintsAndWritesTheSheetsShown() {
    ScopedScriptedMessages& messages = *m_messages;
    ProjectSheetsWindow* viewer = viewProjectOne("", MsgAnswer::vbNo);
    QVERIFY(viewer);
    // No mark and No to the declaration leave sheets 1 and 2.
    QCOMPARE(viewer->sheetCount(), 2);
    // A second connection on the same database file deletes project 1 after its sheets are shown.
    OtherProgram other(RutaBD);
    QVERIFY2(other.run("DELETE FROM Individual WHERE IdProyecto = 1"), qPrintable(other.error()));
    // Cleared so that only the messages of printing and writing are checked below.
    messages->clear();

    QList<int> rows;
    // Every printer the engine asks for records into `rows`; the expected {1, 1} must come from
    // the sheets as they were read, since the row is gone.
    ReportEngine::setPrinterFactory([&rows](int) { return std::make_unique<RowsPrinter>(&rows); });
    // Resets the factory on any exit, a failed QCOMPARE included, so no later test prints into the
    // dead `rows`.
    const auto printSystem = qScopeGuard([] { ReportEngine::setPrinterFactory(nullptr); });
    viewer->findChild<QAction*>("actImprimir")->trigger();
    QCOMPARE(rows, (QList<int>{1, 1}));
    QCOMPARE(messages->messageTexts(), QStringList{"Documentació enviada a l'impressora"});

    // The directory and its PDFs are removed when `out` goes out of scope.
    QTemporaryDir out;
    // The folder question of the PDF action is answered with the temporary path.
    messages->answerFolder(out.path());
    viewer->findChild<QAction*>("actPdf")->trigger();
    QCOMPARE(messages->lastMessage().text,
             "Documentació generada correctament a la carpeta: " + out.path());
    QCOMPARE(ReportTestTools::filesIn(out.path()),
             (QStringList{"1_Individual1.pdf", "1_Individual2.pdf"}));
    const QString sheet1 = ReportTestTools::pdfText(out.filePath("1_Individual1.pdf"));
    // The holder and address of the deleted row are still in the PDF, read before the delete.
    QVERIFY2(sheet1.contains("Joan Pérez") && sheet1.contains("Carrer Major"), qPrintable(sheet1));
}

void TestProjectListWindow::viewOfAProjectDeletedDuringTheQuestion_data() {
    QTest::addColumn<QStringList>("tables");
    // Only the Individual row is deleted, or the rows of both tables.
    QTest::newRow("main row") << QStringList{"Individual"};
    QTest::newRow("every row") << QStringList{"Individual", "Individual2"};
}

// Project 1 is chosen, then another program deletes it while the
// declaration is asked: no viewer opens, the list says so and stays open
// without it.
void TestProjectListWindow::viewOfAProjectDeletedDuringTheQuestion() {
    QFETCH(QStringList, tables);
    ScopedScriptedMessages& messages = *m_messages;
    // A second-table row for project 1, so "every row" has two rows to delete.
    QVERIFY(ProjectFixture::run("INSERT INTO Individual2 (IdProyecto) VALUES (1)"));
    QVERIFY(openList(AccionVisualizar, TipoIndividual));
    OtherProgram other(RutaBD);
    // The deletes run while the next message, the declaration question, is open, so the project
    // vanishes between the choice and the reading.
    messages->whileNextOpen([&] {
        for (const QString& table : tables)
            QVERIFY2(other.run("DELETE FROM " + table + " WHERE IdProyecto = 1"),
                     qPrintable(other.error()));
    });
    // Yes asks for the declaration sheets as well, which read Individual2.
    messages->answer(MsgAnswer::vbYes); // with the declaration

    clickRow(3); // project 1
    accept();
    QCOMPARE(messages->messageTexts(),
             (QStringList{"Vol visualitzar la Declaració Responsable?",
                          "El projecte 1 ja no existeix: l'ha esborrat un altre programa."}));
    // The message has style 48 and title "Info"; the question before it had asked nothing more.
    QCOMPARE(messages->lastMessage().style, 48);
    QCOMPARE(messages->lastMessage().title, QString("Info"));
    QVERIFY(shownViewers().isEmpty());
    QVERIFY(m_list && m_list->isVisible());
    // The list requeries and no longer shows project 1, with nothing selected.
    QCOMPARE(listedNumbers(), (QStringList{"4", "3", "2"}));
    QVERIFY(view()->selectionModel()->selectedRows().isEmpty());
    // The list stays, so the main window stays disabled.
    QVERIFY(!m_main->isEnabled());
}

void TestProjectListWindow::copyWithNothingToCopyStaysOpen_data() {
    QTest::addColumn<QString>("answer");
    // Four answers that leave nothing to copy: cancel (empty text), zero, a negative number and
    // text that is no number.
    QTest::newRow("cancel") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-3";
    QTest::newRow("text") << "dues";
}

void TestProjectListWindow::copyWithNothingToCopyStaysOpen() {
    QFETCH(QString, answer);
    ScopedScriptedMessages& messages = *m_messages;
    QVERIFY(openList(AccionCopiar, TipoIndividual));
    // Copy mode shows the progress bar and Label4.
    QVERIFY(child<QProgressBar>("pgbCopia")->isVisible());
    QVERIFY(child<QLabel>("Label4")->isVisible());
    messages->answerInput(answer);
    // Row 0 is project 4, the number the question names.
    clickRow(0);
    accept();
    QCOMPARE(messages->requests().size(), 1);
    QCOMPARE(messages->requests().first().text,
             QString("Indiqui el nombre de còpies que vol del Certificat Núm.: 4"));
    QCOMPARE(messages->requests().first().title, QString("Nombre de còpies"));
    // The copies box proposes 1.
    QCOMPARE(messages->requests().first().defaultText, QString("1"));
    QVERIFY(m_list);
    QVERIFY(!m_main->isEnabled());
    // Still the four fixture projects: nothing was copied.
    QCOMPARE(ProjectFixture::count("Individual"), 4);
}

void TestProjectListWindow::copyRunsAndCloses() {
    ScopedScriptedMessages& messages = *m_messages;
    QList<std::int32_t> saved;
    // The copy routine of TipoIndividual; its last function gets each new id by reference and here
    // only records it.
    ProjectCopies::add(TipoIndividual, {"CrearCopiasIndividual", "Individual", "Individual",
                                        "IdProyecto", [] {}, [](std::int32_t) { return true; },
                                        [&](std::int32_t& id) {
                                            saved << id;
                                            return true;
                                        }});
    QVERIFY(openList(AccionCopiar, TipoIndividual));
    // "2" copies of project 2: the ids 5 and 6 follow the highest existing project, 4.
    messages->answerInput("2");
    clickRow(2); // project 2
    accept();
    QTRY_VERIFY(!m_list);
    QCOMPARE(saved, (QList<std::int32_t>{5, 6}));
    // The global keeps the count the user typed.
    QCOMPARE(NumCopias, 2);
    QCOMPARE(messages->lastMessage().text,
             QString("La còpia ha finalitzat correctament. Premi ACCEPTAR per continuar."));
    QCOMPARE(messages->lastMessage().style, 64);
    QVERIFY(m_main->isEnabled());
}

void TestProjectListWindow::aProjectAnotherProgramDeletedOpensNothing_data() {
    QTest::addColumn<int>("accion");
    // The four actions that open, view, delete or copy a chosen project.
    QTest::newRow("modify") << int(AccionModificar);
    QTest::newRow("view") << int(AccionVisualizar);
    QTest::newRow("delete") << int(AccionEliminar);
    QTest::newRow("copy") << int(AccionCopiar);
}

// Project 3 is listed, then another program deletes it: choosing it says so,
// asks nothing, opens nothing, and the list shows it no more.
void TestProjectListWindow::aProjectAnotherProgramDeletedOpensNothing() {
    QFETCH(int, accion);
    ScopedScriptedMessages& messages = *m_messages;
    dataFormCaption = "CERTIFICAT D'INSTAL·LACIÓ INDIVIDUAL DE GAS";
    WindowRegistry::add(1, WindowRegistry::Kind::DataForm, openStandInForm);
    WindowRegistry::add(WindowRegistry::kAnyType, WindowRegistry::Kind::TechnicianChooser,
                        openStandInChooser);
    // A copy routine is registered, so the copy row would have something to run.
    ProjectCopies::add(TipoIndividual,
                       {"CrearCopiasIndividual", "Individual", "Individual", "IdProyecto", [] {},
                        [](std::int32_t) { return true; }, [](std::int32_t&) { return true; }});
    QVERIFY(openList(accion, TipoIndividual));
    QCOMPARE(listedNumbers(), (QStringList{"4", "3", "2", "1"}));
    OtherProgram other(RutaBD);
    // The delete happens after the list has read its rows, so project 3 is still shown.
    QVERIFY2(other.run("DELETE FROM Individual WHERE IdProyecto = 3"), qPrintable(other.error()));
    // Were anything asked, it would be answered yes and 2 copies.
    messages->answer(MsgAnswer::vbYes);
    messages->answerInput("2");

    // Newest first, {4, 3, 2, 1}: row 1 is project 3.
    clickRow(1); // project 3
    accept();
    // The only message is the warning: neither the yes nor the "2" queued above is used.
    QCOMPARE(messages->messageTexts(),
             QStringList{"El projecte 3 ja no existeix: l'ha esborrat un altre programa."});
    QCOMPARE(messages->lastMessage().style, 48);
    QCOMPARE(messages->lastMessage().title, QString("Info"));
    QVERIFY(m_list);
    // The list requeries without project 3 and selects nothing.
    QCOMPARE(listedNumbers(), (QStringList{"4", "2", "1"}));
    QVERIFY(view()->selectionModel()->selectedRows().isEmpty());
    // NumProyecto stays 0, since no project was chosen.
    QCOMPARE(NumProyecto, 0);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QVERIFY(w->objectName() != "standInForm");
        QVERIFY(!qobject_cast<ProjectSheetsWindow*>(w));
    }
    QCOMPARE(technicianChoosersOpened, 0);
    // Only the other program's delete: three projects remain, none copied or removed.
    QCOMPARE(ProjectFixture::count("Individual"), 3);
    QVERIFY(!m_main->isEnabled());
}

// QTEST_MAIN makes the QApplication and runs the slots; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestProjectListWindow)
#include "tst_projectlistwindow.moc"
