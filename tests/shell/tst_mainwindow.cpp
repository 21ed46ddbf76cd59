/*
 * Tests the program's main window under QtTest, with every window it would open replaced by fake
 * widgets registered in the window registry. init builds a fresh program folder and database,
 * scripts message-box answers through ScopedScriptedMessages, resets the shared globals and
 * registers the fakes. Each test then drives menu actions, toolbar buttons or the type chooser. It
 * checks the live globals (Accion, TipoCertificado, the flags) against the snapshot each fake took
 * in g_opened when its factory ran. cleanup undoes init in reverse, so the database is closed
 * before its folder goes away.
 */
#include "LoopbackListener.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/Programs.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"
#include "database/Db.h"
#include "shell/DeclarationPagesWindow.h"
#include "shell/MainWindow.h"
#include "shell/TypeChooser.h"
#include "shell/UpdateWindowHook.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

using WindowRegistry::Kind;

namespace {

// What each certificate type's entries are called and open, as the user sees
// them.
struct TypeCase {
    // Start of the action's object name; an OperationCase suffix is appended to it, as in "Marcha"
    // + "Eli" = "MarchaEli".
    const char* prefix;
    // Value TipoCertificado must hold after the item runs; the fake windows for this type are
    // named form<tipo> and list<tipo>.
    int tipo;
    // Words appended to the list caption for every operation but copy; an empty value leaves the
    // caption bare, as for tipo 0.
    const char* listWords;
    // Whether creating this type also opens the technician chooser after the data form.
    bool technician;
};

// One row per certificate type. operationItems_data crosses it with kOperationCases to build 6 ×
// 12 = 72 rows.
const TypeCase kTypeCases[] = {
    {"InstalacionIndividual", 1, " Individual", true},
    {"InstalacionComuna", 2, " Comuna", true},
    {"EscomesaInterior", 3, " Escomesa Interior", true},
    {"Marcha", 7, " Posada en Marxa", false},
    {"GLPPropio", 10, " Envasos GLP per a Ús Propi", true},
    {"GLPDepositos", 11, " Emmagatzematge GLP en Dipòsits", true},
    {"VehiclesEsbarjo", 12, " Vehicles d'Esbarjo", true},
    {"CorreccionAnomalias", 13, " Correcció d'anomalies", false},
    {"InspeccionComuna", 9,
     " - Informe Anomalies i Certificat d'Inspecció Periòdica - Instal·lació Comuna", true},
    {"InspeccionReceptora", 8,
     " Informe Anomalies i Certificat d'Inspecció Periòdica - Instal·lació Receptora", true},
    {"ImpresCroquis", 0, "", true},
    {"VehiclesEsbarjoGLP", 14, " GLP Vehicles d'Esbarjo", true},
};

// One menu operation: the action name suffix, the Accion value it must set, and the tag added to
// the list caption.
struct OperationCase {
    const char* suffix;
    int accion;
    const char* tag;
};

// Create opens a data form, so its empty tag is never used. The other five open the type's list
// with the tag appended, except copy (see operationItems_data).
const OperationCase kOperationCases[] = {
    {"Cre", 1, ""},
    {"Mod", 2, " -MODIFICAR-"},
    {"Eli", 3, " -ELIMINAR-"},
    {"Vis", 4, " -VISUALITZAR-"},
    {"Imp", 5, " -IMPRIMIR-"},
    {"Cop", 6, " -COPIAR-"},
};

// Every tipo that appears in kTypeCases, so registerFakes gives each of them both a form and a
// list.
const int kAllTypes[] = {0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14};

// The fake windows opened through the window table, with the globals they
// found when they opened.
struct Opened {
    // Guarded pointer, so it reads null once the main window's code has deleted the fake;
    // openedNames and the modal tests rely on that.
    QPointer<QWidget> window;
    // This field and the three below are snapshots of the globals taken when the factory ran, not
    // when the test checks them.
    int accion;
    int tipo;
    bool receptora5;
    bool novaAtOpen;
};
// Fakes in the order they were opened. Tests read first() for the window the item itself opened
// and last() for the latest one.
QList<Opened> g_opened;

// Creates a parentless, unshown widget, records it with the current globals, and hands it to
// whoever called the registry factory.
QWidget* openFake(const QString& name, const QString& caption) {
    auto* window = new QWidget;
    window->setObjectName(name);
    window->setWindowTitle(caption);
    g_opened << Opened{window, Accion, TipoCertificado, EsReceptora5, EsNova};
    return window;
}

// Base caption of a list window; tipo 0 is the only type with the "Croquis" caption.
QString listCaption(int tipo) {
    return tipo == 0 ? QStringLiteral("Llista de Croquis") : QStringLiteral("Llista de Projectes");
}

// Clears first so registrations left over from a test never leak into the next. Each type gets a
// data form and a project list, and three type-independent windows are added under kAnyType.
void registerFakes() {
    WindowRegistry::clear();
    for (const int tipo : kAllTypes) {
        WindowRegistry::add(tipo, Kind::DataForm, [tipo] {
            return openFake(QStringLiteral("form%1").arg(tipo),
                            QStringLiteral("Form %1").arg(tipo));
        });
        WindowRegistry::add(tipo, Kind::ProjectList, [tipo] {
            return openFake(QStringLiteral("list%1").arg(tipo), listCaption(tipo));
        });
    }
    WindowRegistry::add(WindowRegistry::kAnyType, Kind::TechnicianChooser,
                        [] { return openFake("frmTecnicos", "Tècnics"); });
    WindowRegistry::add(WindowRegistry::kAnyType, Kind::CustomerWindow,
                        [] { return openFake("frmClientes", "Clients"); });
    WindowRegistry::add(WindowRegistry::kAnyType, Kind::CompanyWindow,
                        [] { return openFake("frmEmpresa", "Empresa"); });
}

// Deleted fakes show as "(closed)" instead of dropping out, so positions in the list still match
// g_opened.
QStringList openedNames() {
    QStringList names;
    for (const Opened& opened : std::as_const(g_opened))
        names << (opened.window ? opened.window->objectName() : QStringLiteral("(closed)"));
    return names;
}

// Closes every fake still alive, forgets them all, then flushes pending deferred deletions so
// guarded pointers are settled before the next step.
void closeFakes() {
    for (const Opened& opened : std::as_const(g_opened)) {
        if (opened.window)
            opened.window->close();
    }
    g_opened.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The create, modify and other items are found by name. The tipo 14 modify action carries an
// irregular name that the table cannot build, so it is returned as it stands.
QString itemName(const TypeCase& type, const OperationCase& operation) {
    if (type.tipo == 14 && operation.accion == 2)
        return QStringLiteral("VehiclesEsbarjoGLPmOD");
    return QLatin1String(type.prefix) + QLatin1String(operation.suffix);
}

// Runs `step` once the next modal window is up, then closes that window.
void whenModalShows(std::function<void(QWidget*)> step) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        step(modal);
        if (modal->isVisible())
            modal->close();
    });
    timer->start();
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void freshFolderShowsTheMainWindow();
    void bulletinsFolder_data();
    void bulletinsFolder();

    void menuLayout();
    void toolbarButtons();
    void operationItems_data();
    void operationItems();
    void receivingInspectionQuestion_data();
    void receivingInspectionQuestion();
    void createResetsTheFlags();
    void toolbarShowsTheChooser_data();
    void toolbarShowsTheChooser();
    void chooserCancelAndSecondClick();
    void unregisteredWindowsDisableTheirEntries();
    void windowsThatCannotOpen();

    void customersAreModal();
    void companyOpensModeless();
    void versionAndSmallWindows();
    void externalPrograms();
    void updateButton();
    void declarationPages();
    void exitClosesEveryWindow();

private:
    // Creates and shows a new main window for the current test and keeps it in m_main for cleanup.
    MainWindow* shownMainWindow();

    // Temporary program folder holding the database, vesk.ini and any scripts a test writes.
    std::unique_ptr<TestProgramFolder> m_folder;
    // Scripted message boxes: answers are queued with answer(), and each box asked for is recorded
    // in requests().
    std::unique_ptr<ScopedScriptedMessages> m_msgs;
    // Guarded, so a window that closed itself through Sortir reads null and cleanup's delete does
    // nothing.
    QPointer<MainWindow> m_main;
};

// A failed QVERIFY here aborts the test before any window is built.
void TestMainWindow::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_msgs = std::make_unique<ScopedScriptedMessages>();
    registerFakes();
    // The globals are shared by the main window and the fakes, so each test starts from the same
    // values whatever the previous one left.
    Accion = 0;
    TipoCertificado = -1;
    TotsElsProjectes = false;
}

// Fakes are closed before the main window is deleted. The hooks are reset because tests install
// lambdas that capture their locals by reference. Chooser windows are top-level, so any left open
// are deleted here. The database is closed before its folder is removed.
void TestMainWindow::cleanup() {
    closeFakes();
    delete m_main;
    setUpdateWindowOpener({});
    setDocumentOpener({});
    WindowRegistry::clear();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<TypeChooser*>(window))
            delete window;
    }
    m_msgs.reset();
    Db::close();
    m_folder.reset();
}

// Not waited for exposure; tests that need the window on screen wait themselves.
MainWindow* TestMainWindow::shownMainWindow() {
    m_main = new MainWindow;
    m_main->show();
    return m_main;
}

void TestMainWindow::freshFolderShowsTheMainWindow() {
    MainWindow* main = shownMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QCOMPARE(main->objectName(), QString("MDIfrmMain"));
    // The window opens maximized, and loading it creates the "butlletins" folder in the program
    // folder.
    QVERIFY(main->windowState() & Qt::WindowMaximized);
    QCOMPARE(main->windowTitle(), QString("Vesk   v 3.44"));
    QVERIFY(QFileInfo(m_folder->file("butlletins")).isDir());
    // On failure, prints the texts of every unexpected message box.
    QVERIFY2((*m_msgs)->requests().isEmpty(), qPrintable((*m_msgs)->messageTexts().join('|')));
    // The shared link returns the same window, and other windows switch it on and off through that
    // link.
    QCOMPARE(VentanaPrincipal(), main);
    // Other windows disable and enable it through the link.
    HabilitarVentanaPrincipal(false);
    QVERIFY(!main->isEnabled());
    HabilitarVentanaPrincipal(true);
    QVERIFY(main->isEnabled());
    // Showing it again does not load it again.
    main->hide();
    main->show();
    QCOMPARE(main->windowTitle(), QString("Vesk   v 3.44"));
}

// Three starting states for "butlletins": a folder already there, a plain file of that name, and a
// program folder that does not exist.
void TestMainWindow::bulletinsFolder_data() {
    QTest::addColumn<QString>("present");
    QTest::addColumn<bool>("isDir");
    QTest::addColumn<bool>("errorBox");
    QTest::newRow("existing folder kept") << "folder" << true << false;
    QTest::newRow("a file of that name counts") << "file" << false << false;
    QTest::newRow("cannot be created") << "gone" << false << true;
}

// VESK_HOME is pointed at a missing folder only while the window is built, then restored so the
// checks read the real test folder.
void TestMainWindow::bulletinsFolder() {
    QFETCH(QString, present);
    QFETCH(bool, isDir);
    QFETCH(bool, errorBox);
    const QByteArray home = qgetenv("VESK_HOME");
    if (present == "folder")
        m_folder->write("butlletins/keep.pdf", "x");
    else if (present == "file")
        m_folder->write("butlletins", "not a folder");
    else // the program folder is gone once the database is open
        qputenv("VESK_HOME", m_folder->file("gone").toUtf8());
    MainWindow* main = shownMainWindow();
    qputenv("VESK_HOME", home);
    // In the file row, the plain file stays in place and no error box is shown.
    QCOMPARE(QFileInfo(m_folder->file("butlletins")).isDir(), isDir);
    if (present == "folder")
        QVERIFY(QFile::exists(m_folder->file("butlletins/keep.pdf")));
    // Only the row whose folder cannot be created shows a box, and only one.
    QCOMPARE((*m_msgs)->requests().size(), errorBox ? 1 : 0);
    if (errorBox) {
        // Shown once, after the caption has its version.
        const auto box = (*m_msgs)->lastMessage();
        QCOMPARE(box.title, QString("Vesk   v 3.44"));
        QVERIFY(box.text.startsWith("Se ha producido el siguiente error:\r\n75, "));
        QCOMPARE(main->windowTitle(), QString("Vesk   v 3.44"));
    }
}

// The first two menu bar entries are the menus checked by title below, so only the remaining three
// are compared by name and text.
void TestMainWindow::menuLayout() {
    MainWindow* main = shownMainWindow();
    QStringList top;
    for (QAction* action : main->menuBar()->actions())
        top << action->objectName() + "=" + action->text();
    // Menu actions carry their menu's name on the menu itself.
    QCOMPARE(main->findChild<QMenu*>("gestion")->title(), QString("Gestió"));
    QCOMPARE(main->findChild<QMenu*>("proyectos")->title(), QString("Projectes"));
    QCOMPARE(top.mid(2), (QStringList{"version=Versió", "info=Info", "Sortir=Sortir"}));

    QStringList gestion;
    for (QAction* action : main->findChild<QMenu*>("gestion")->actions())
        gestion << action->objectName() + "=" + action->text();
    QCOMPARE(gestion, (QStringList{"empresa=Empresa", "clientes=Clients"}));

    QStringList proyectos;
    for (QAction* action : main->findChild<QMenu*>("proyectos")->actions())
        proyectos << (action->isSeparator() ? QString("-")
                      : action->menu()      ? action->menu()->objectName() + "=" + action->text()
                                            : action->objectName() + "=" + action->text());
    QCOMPARE(proyectos,
             (QStringList{"CrearProyecto=Crear", "ModificarProyecto=Modificar",
                          "EliminarProyecto=Eliminar", "VistaPreliminarProyecto=Visualitzar",
                          "ImprimirProyecto=Imprimir", "-", "CopiarProjecte=Copiar Projecte", "-",
                          "Croquis=Disseny Croquis"}));

    // Each of the six operation submenus must list these twelve captions in this order.
    const QStringList captions{"Instal·lació Individual",
                               "Instal·lació Comuna",
                               "Escomesa Interior",
                               "Posada en Marxa",
                               "Envasos GLP ús Propi",
                               "Emmagatzematge GLP Dipòsits",
                               "Vehicles d'Esbarjo",
                               "Correcció d'anomalies",
                               "Informe d'Anomalies Comuna",
                               "Informe d'Anomalies Receptora",
                               "Imprès Croquis",
                               "Certificat GLP Vehicles Esbarjo"};
    for (const char* submenu : {"CrearProyecto", "ModificarProyecto", "EliminarProyecto",
                                "VistaPreliminarProyecto", "ImprimirProyecto", "CopiarProjecte"}) {
        QStringList items;
        for (QAction* action : main->findChild<QMenu*>(submenu)->actions())
            items << action->text();
        QCOMPARE(items, captions);
    }
}

// Each toolbar action carries its key in data() and must have an icon. These keys are the ones
// later passed to botonBarra.
void TestMainWindow::toolbarButtons() {
    MainWindow* main = shownMainWindow();
    QStringList buttons;
    for (QAction* action : main->findChild<QToolBar*>("Toolbar1")->actions()) {
        buttons << action->data().toString() + "|" + action->text() + "|" + action->toolTip();
        QVERIFY(!action->icon().isNull());
    }
    QVERIFY(!main->windowIcon().isNull());
    QCOMPARE(buttons,
             (QStringList{"GestioClients|Clients|Clients", "CrearProjecte|Crear|Crear Projecte",
                          "VisualitzarProjecte|Veure|Visualitzar Projecte",
                          "ImprimirProjecte|Imprimir|Imprimir Projecte",
                          "croquis|Croquis|V-Croquis", "Remoto|Remota|Assistència Remota",
                          "Actualitzar|Actualitzar|Comprovar Actualitzacions",
                          "CanalEmpresa|Canal Empresa|Tramitar des de Canal Empresa",
                          "TramitGremis|Tràmit Gremis|Tramitar des dels Gremis",
                          "Sortir|Sortir|Sortir"}));
    QCOMPARE(main->findChild<QToolBar*>("Toolbar1")->toolButtonStyle(),
             Qt::ToolButtonTextUnderIcon);
}

// Builds the expected result of every menu item. Create rows expect form<tipo>, then frmTecnicos
// when the type needs a technician; types 9 and 8 get a suffix on the form caption. Other
// operations expect list<tipo> with caption base + listWords + tag. For example, MarchaEli expects
// {"list7"} captioned "Llista de Projectes Posada en Marxa -ELIMINAR-". For copy, ImpresCroquisCop
// keeps "Llista de Croquis", while VehiclesEsbarjoCop gets "Llista de Projectes -COPIAR-".
void TestMainWindow::operationItems_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("accion");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<QString>("caption");
    for (const OperationCase& operation : kOperationCases) {
        for (const TypeCase& type : kTypeCases) {
            const QString name = itemName(type, operation);
            QStringList windows;
            QString caption;
            if (operation.accion == 1) {
                windows << QString("form%1").arg(type.tipo);
                if (type.technician)
                    windows << "frmTecnicos";
                caption = QString("Form %1").arg(type.tipo);
                if (type.tipo == 9)
                    caption += " - INSTAL·LACIÓ COMUNA";
                if (type.tipo == 8)
                    caption += " - INSTAL·LACIÓ RECEPTORA"; // answered No below
            } else {
                windows << QString("list%1").arg(type.tipo);
                caption = listCaption(type.tipo);
                // A copy list keeps its caption, but for the vehicle types'
                // tag alone.
                if (operation.accion != 6)
                    caption += QString::fromUtf8(type.listWords) + operation.tag;
                else if (type.tipo == 12 || type.tipo == 14)
                    caption += " -COPIAR-";
            }
            QTest::newRow(qPrintable(name))
                << name << operation.accion << type.tipo << windows << caption;
        }
    }
}

// No is queued for every row, but only the tipo 8 create row asks a question; the last check
// counts the requests to prove it.
void TestMainWindow::operationItems() {
    QFETCH(QString, item);
    QFETCH(int, accion);
    QFETCH(int, tipo);
    QFETCH(QStringList, windows);
    QFETCH(QString, caption);
    MainWindow* main = shownMainWindow();
    QAction* action = main->findChild<QAction*>(item);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    (*m_msgs)->answer(MsgAnswer::vbNo);
    action->trigger();
    // All three globals are checked after the trigger; TotsElsProjectes must be false only for
    // tipo 0.
    QCOMPARE(Accion, accion);
    QCOMPARE(TipoCertificado, tipo);
    QCOMPARE(TotsElsProjectes, tipo != 0);
    QCOMPARE(openedNames(), windows);
    QCOMPARE(g_opened.first().window->windowTitle(), caption);
    // The windows found the globals already set when they opened.
    QCOMPARE(g_opened.first().accion, accion);
    QCOMPARE(g_opened.first().tipo, tipo);
    // The chooser never showed and is unloaded again.
    QTRY_VERIFY(!main->selectorTipos());
    const int questions = accion == 1 && tipo == 8 ? 1 : 0;
    QCOMPARE((*m_msgs)->requests().size(), questions);
}

// The three answers to the question asked when creating a receiving inspection. Yes opens form9
// with the over-5-bar caption, No opens form8, and Cancel opens nothing.
void TestMainWindow::receivingInspectionQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("receptora5");
    QTest::newRow("yes") << int(MsgAnswer::vbYes) << QStringList{"form9", "frmTecnicos"}
                         << "Form 9 - INSTAL·LACIÓ RECEPTORA - PRESSIÓ MÀXIMA > 5 BAR" << true;
    QTest::newRow("no") << int(MsgAnswer::vbNo) << QStringList{"form8", "frmTecnicos"}
                        << "Form 8 - INSTAL·LACIÓ RECEPTORA" << false;
    QTest::newRow("cancel") << int(MsgAnswer::vbCancel) << QStringList{} << "" << true;
}

// EsReceptora5 starts true, so the No row shows the code clearing it and the Cancel row shows it
// left alone.
void TestMainWindow::receivingInspectionQuestion() {
    QFETCH(int, answer);
    QFETCH(QStringList, windows);
    QFETCH(QString, caption);
    QFETCH(bool, receptora5);
    MainWindow* main = shownMainWindow();
    EsReceptora5 = true;
    (*m_msgs)->answer(answer);
    // Calls the toolbar handler directly with the button key, bypassing the action.
    main->Toolbar1_ButtonClick("CrearProjecte");
    TypeChooser* chooser = main->selectorTipos();
    QVERIFY(chooser && chooser->isVisible());
    QTest::mouseClick(chooser->findChild<QPushButton*>("cmdInspeccioReceptora"), Qt::LeftButton);
    const auto question = (*m_msgs)->lastMessage();
    QCOMPARE(question.text, QString("La pressió màxima d'operació és superior a 5 bar?"));
    QCOMPARE(question.title, QString("Informe Anomalies Instal·lació Receptora"));
    QCOMPARE(question.style, int(MsgStyle::vbYesNoCancel));
    QCOMPARE(openedNames(), windows);
    QCOMPARE(EsReceptora5, receptora5);
    // TipoCertificado stays 8 for every answer, even when Yes opens the tipo 9 form.
    QCOMPARE(TipoCertificado, 8);
    if (windows.isEmpty()) {
        // Cancel: the chooser stays as it was, caption and all, and can be
        // used again.
        QVERIFY(chooser->isVisible());
        QCOMPARE(chooser->windowTitle(), QString("Certificats -CREAR-"));
        // The same chooser still works after Cancel: another type opens its form and technician
        // chooser as usual.
        QTest::mouseClick(chooser->findChild<QPushButton*>("cmdComuna"), Qt::LeftButton);
        QCOMPARE(openedNames(), (QStringList{"form2", "frmTecnicos"}));
    } else {
        QCOMPARE(g_opened.first().window->windowTitle(), caption);
        // The form found the flag set when it loaded.
        QCOMPARE(g_opened.first().receptora5, receptora5);
    }
    QTRY_VERIFY(!main->selectorTipos());
}

// EsNova is set before each create to show that the create path clears it before the form opens,
// not only afterwards.
void TestMainWindow::createResetsTheFlags() {
    MainWindow* main = shownMainWindow();
    for (const char* item :
         {"InstalacionIndividualCre", "InstalacionComunaCre", "EscomesaInteriorCre"}) {
        EsNova = true;
        main->findChild<QAction*>(item)->trigger();
        QVERIFY(!EsNova);
        QVERIFY(!g_opened.first().novaAtOpen);
        closeFakes();
    }
    EsReceptora5 = true;
    // Creating a common-installation inspection likewise clears EsReceptora5 before its form
    // opens.
    main->findChild<QAction*>("InspeccionComunaCre")->trigger();
    QVERIFY(!EsReceptora5);
    QVERIFY(!g_opened.first().receptora5);
    closeFakes();
    // Other operations leave the flags to the list.
    EsNova = true;
    main->findChild<QAction*>("InstalacionIndividualMod")->trigger();
    QVERIFY(EsNova);
}

// Rows pair a toolbar key with the Accion it sets, the chooser caption, the chooser button
// clicked, and the fake and caption that should result.
void TestMainWindow::toolbarShowsTheChooser_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("accion");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<QString>("opened");
    QTest::newRow("Crear") << "CrearProjecte" << 1 << "Certificats -CREAR-"
                           << "cmdMarxa" << QStringList{"form7"} << "Form 7";
    QTest::newRow("Veure") << "VisualitzarProjecte" << 4 << "Certificats -VISUALITZAR-"
                           << "cmdGLPDepositos" << QStringList{"list11"}
                           << "Llista de Projectes Emmagatzematge GLP en Dipòsits -VISUALITZAR-";
    QTest::newRow("Imprimir") << "ImprimirProjecte" << 5 << "Certificats -IMPRIMIR-"
                              << "cmdImpresCroquis" << QStringList{"list0"}
                              << "Llista de Croquis -IMPRIMIR-";
}

// The toolbar opens a modeless chooser named frmPrincipal, keeps the main window enabled, and puts
// focus on the cancel button. One click then opens the chosen window and unloads the chooser.
void TestMainWindow::toolbarShowsTheChooser() {
    QFETCH(QString, key);
    QFETCH(int, accion);
    QFETCH(QString, caption);
    QFETCH(QString, button);
    QFETCH(QStringList, windows);
    QFETCH(QString, opened);
    MainWindow* main = shownMainWindow();
    main->botonBarra(key)->trigger();
    QCOMPARE(Accion, accion);
    TypeChooser* chooser = main->selectorTipos();
    QVERIFY(chooser);
    QVERIFY(QTest::qWaitForWindowExposed(chooser));
    QCOMPARE(chooser->objectName(), QString("frmPrincipal"));
    QCOMPARE(chooser->windowTitle(), caption);
    QVERIFY(!chooser->isModal());
    QVERIFY(main->isEnabled());
    QCOMPARE(chooser->focusWidget(), chooser->findChild<QPushButton*>("cmdCancelar"));
    QTest::mouseClick(chooser->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(openedNames(), windows);
    QCOMPARE(g_opened.first().window->windowTitle(), opened);
    // A later trigger builds a new chooser, whose caption must start over from the base caption
    // instead of keeping the tag.
    QTRY_VERIFY(!main->selectorTipos());
    // The next use starts again from the design caption.
    main->botonBarra(key)->trigger();
    QCOMPARE(main->selectorTipos()->windowTitle(), caption);
}

// A second toolbar click on an open chooser appends its own tag to the caption and overwrites
// Accion, here with 4.
void TestMainWindow::chooserCancelAndSecondClick() {
    MainWindow* main = shownMainWindow();
    main->botonBarra("CrearProjecte")->trigger();
    main->botonBarra("VisualitzarProjecte")->trigger();
    TypeChooser* chooser = main->selectorTipos();
    QCOMPARE(chooser->windowTitle(), QString("Certificats -CREAR- -VISUALITZAR-"));
    QCOMPARE(Accion, 4);
    // A menu item chosen meanwhile runs on that same chooser and closes it.
    main->findChild<QAction*>("MarchaEli")->trigger();
    QCOMPARE(openedNames(), QStringList{"list7"});
    QTRY_VERIFY(!main->selectorTipos());

    // Cancel opens nothing and asks nothing; g_opened still holds only list7.
    main->botonBarra("ImprimirProjecte")->trigger();
    chooser = main->selectorTipos();
    QTest::mouseClick(chooser->findChild<QPushButton*>("cmdCancelar"), Qt::LeftButton);
    QTRY_VERIFY(!main->selectorTipos());
    QCOMPARE(openedNames(), QStringList{"list7"});
    QVERIFY((*m_msgs)->requests().isEmpty());
}

// With only three factories registered, an entry is enabled only when every window it would open
// exists. MarchaCre needs only form7, InstalacionIndividualCre also needs frmTecnicos, and
// InstalacionComunaMod needs only list2.
void TestMainWindow::unregisteredWindowsDisableTheirEntries() {
    WindowRegistry::clear();
    WindowRegistry::add(1, Kind::DataForm, [] { return openFake("form1", "Form 1"); });
    WindowRegistry::add(7, Kind::DataForm, [] { return openFake("form7", "Form 7"); });
    WindowRegistry::add(2, Kind::ProjectList, [] { return openFake("list2", "Llista"); });
    MainWindow* main = shownMainWindow();
    auto enabled = [main](const char* name) {
        return main->findChild<QAction*>(name)->isEnabled();
    };
    // The commissioning form opens alone; the individual form needs the
    // technician chooser too.
    QVERIFY(enabled("MarchaCre"));
    QVERIFY(!enabled("InstalacionIndividualCre"));
    QVERIFY(enabled("InstalacionComunaMod"));
    QVERIFY(!enabled("InstalacionComunaCre"));
    QVERIFY(!enabled("MarchaMod"));
    QVERIFY(!enabled("clientes"));
    QVERIFY(!enabled("empresa"));
    QVERIFY(!main->botonBarra("GestioClients")->isEnabled());
    QVERIFY(!main->botonBarra("Actualitzar")->isEnabled());

    WindowRegistry::add(WindowRegistry::kAnyType, Kind::TechnicianChooser,
                        [] { return openFake("frmTecnicos", "Tècnics"); });
    // Availability is worked out again only when actualizarDisponibles runs, not when the registry
    // changes.
    main->actualizarDisponibles();
    QVERIFY(enabled("InstalacionIndividualCre"));
    // The receiving inspection may open either inspection form.
    WindowRegistry::add(8, Kind::DataForm, [] { return openFake("form8", "Form 8"); });
    main->actualizarDisponibles();
    // Still off even with form8, since a Yes answer would open form9, which is not registered.
    QVERIFY(!enabled("InspeccionReceptoraCre"));

    // Chooser buttons follow the current operation: under create the form-backed types are
    // enabled, and after the view click on the same chooser the list-backed ones are.
    main->botonBarra("CrearProjecte")->trigger();
    TypeChooser* chooser = main->selectorTipos();
    QVERIFY(chooser->findChild<QPushButton*>("cmdIndividual")->isEnabled());
    QVERIFY(chooser->findChild<QPushButton*>("cmdMarxa")->isEnabled());
    QVERIFY(!chooser->findChild<QPushButton*>("cmdComuna")->isEnabled());
    QVERIFY(!chooser->findChild<QPushButton*>("cmdInspeccioReceptora")->isEnabled());
    main->botonBarra("VisualitzarProjecte")->trigger();
    QVERIFY(chooser->findChild<QPushButton*>("cmdComuna")->isEnabled());
    QVERIFY(!chooser->findChild<QPushButton*>("cmdIndividual")->isEnabled());
}

// The test relies on these later registrations taking the place of the tipo 3 fakes from init, so
// both of its factories return null.
void TestMainWindow::windowsThatCannotOpen() {
    WindowRegistry::add(3, Kind::ProjectList, []() -> QWidget* { return nullptr; });
    WindowRegistry::add(3, Kind::DataForm, []() -> QWidget* { return nullptr; });
    MainWindow* main = shownMainWindow();
    // A list that cannot open: one box titled as the chooser, which unloads.
    main->findChild<QAction*>("EscomesaInteriorMod")->trigger();
    QCOMPARE((*m_msgs)->requests().size(), 1);
    QCOMPARE((*m_msgs)->lastMessage().title, QString("Certificats"));
    QVERIFY((*m_msgs)->lastMessage().text.startsWith("Se ha producido el siguiente error:\r\n"));
    QTRY_VERIFY(!main->selectorTipos());
    // A data form that cannot open: nothing is said, no technician chooser
    // opens for a form that is not there, and the chooser unloads all the same.
    main->findChild<QAction*>("EscomesaInteriorCre")->trigger();
    // The count is still 1 from the list case: a missing data form shows no box and opens no
    // technician chooser.
    QCOMPARE((*m_msgs)->requests().size(), 1);
    QVERIFY(g_opened.isEmpty());
    QTRY_VERIFY(!main->selectorTipos());
}

// Runs once from the menu and once from the toolbar. The watcher is set up before each trigger
// because the trigger blocks until the window closes.
void TestMainWindow::customersAreModal() {
    MainWindow* main = shownMainWindow();
    for (const bool fromToolbar : {false, true}) {
        bool wasModal = false;
        QString shown;
        whenModalShows([&](QWidget* modal) {
            wasModal = modal->windowModality() == Qt::ApplicationModal;
            shown = modal->objectName();
        });
        if (fromToolbar)
            main->botonBarra("GestioClients")->trigger();
        else
            main->findChild<QAction*>("clientes")->trigger();
        // The handler returned only after the window closed.
        QVERIFY(wasModal);
        QCOMPARE(shown, QString("frmClientes"));
        // By the time trigger returns, the customers window has been deleted, so its guarded
        // pointer is null.
        QVERIFY(!g_opened.last().window);
    }
}

// The company window opens as a plain modeless window, and trigger returns at once.
void TestMainWindow::companyOpensModeless() {
    MainWindow* main = shownMainWindow();
    main->findChild<QAction*>("empresa")->trigger();
    QCOMPARE(openedNames(), QStringList{"frmEmpresa"});
    QCOMPARE(g_opened.first().window->windowModality(), Qt::NonModal);

    // A factory that cannot open its window gets the error box.
    WindowRegistry::add(WindowRegistry::kAnyType, Kind::CompanyWindow,
                        []() -> QWidget* { return nullptr; });
    // Calls the handler directly once the factory returns null; the error box takes the main
    // window's caption as its title.
    main->empresa_Click();
    QCOMPARE((*m_msgs)->lastMessage().title, main->windowTitle());
    QVERIFY((*m_msgs)->lastMessage().text.startsWith("Se ha producido el siguiente error:\r\n"));
}

// The version window shows a date label and a version label, and a click at (2, 2) on its
// background closes it from inside the modal loop.
void TestMainWindow::versionAndSmallWindows() {
    MainWindow* main = shownMainWindow();
    QString data;
    QString versio;
    QString title;
    whenModalShows([&](QWidget* modal) {
        title = modal->windowTitle();
        data = modal->findChild<QLabel*>("lbData")->text();
        versio = modal->findChild<QLabel*>("lbVersio")->text();
        // A click on the background closes it.
        QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!modal->isVisible());
    });
    main->findChild<QAction*>("version")->trigger();
    QCOMPARE(title, QString("Versió del Vesk"));
    QCOMPARE(data, QString("15/05/19"));
    QCOMPARE(versio, QString("v 3.44"));

    // Two information windows, one opened from the menu and one from the toolbar; both are modal
    // and captioned "Informació".
    const QList<QPair<QString, QString>> windows{{"info", "frmInformacion"},
                                                 {"TramitGremis", "frmTramiteGremios"}};
    for (const auto& [trigger, name] : windows) {
        QStringList texts;
        QString shown;
        whenModalShows([&](QWidget* modal) {
            shown = modal->objectName() + "|" + modal->windowTitle();
            for (QLabel* label : modal->findChildren<QLabel*>())
                texts << label->text();
        });
        if (trigger == "info")
            main->findChild<QAction*>("info")->trigger();
        else
            main->botonBarra(trigger)->trigger();
        QCOMPARE(shown, name + "|Informació");
        if (trigger == "info") {
            QVERIFY(texts.contains("Inspecció periòdica reglamentària"));
            QVERIFY(texts.contains("Cada 5 anys / Prova de pressió pneumàtica cada 15 anys"));
        } else {
            QVERIFY(texts.contains("Presentació Declaració Responsable des dels Gremis"));
            QVERIFY(texts.contains("     que us facilitarà el vostre gremi o bé portar-los "
                                   "personalment"));
        }
    }
}

// First case: no ini entries and no program files. Each button shows exactly one error box under
// the main window's caption.
void TestMainWindow::externalPrograms() {
    // Unset programs that are nowhere to be found: the standard error box.
    MainWindow* main = shownMainWindow();
    for (const char* key : {"croquis", "Remoto"}) {
        (*m_msgs)->clear();
        main->botonBarra(key)->trigger();
        QCOMPARE((*m_msgs)->requests().size(), 1);
        QCOMPARE((*m_msgs)->lastMessage().title, QString("Vesk   v 3.44"));
        QVERIFY((*m_msgs)->lastMessage().text.startsWith(
            "Se ha producido el siguiente error:\r\n53, "));
    }

    // Configured programs start with their argument list.
    const QString sketch =
        m_folder->write("bin/editor", "#!/bin/sh\nprintf '%s|' \"$@\" > croquis.txt\n");
    const QString remote = m_folder->write("Remota", "#!/bin/sh\necho remota > remota.txt\n");
    // Without the owner execute bit the scripts could not be started.
    for (const QString& script : {sketch, remote})
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    // Only the sketch editor is configured in vesk.ini; the remote program is found by its file
    // name in the folder.
    m_folder->write("vesk.ini", "[PROGRAMES]\r\nCroquis=bin/editor\r\n");
    (*m_msgs)->clear();
    main->findChild<QAction*>("Croquis")->trigger();
    main->botonBarra("croquis")->trigger();
    main->botonBarra("Remoto")->trigger();
    QVERIFY((*m_msgs)->requests().isEmpty());
    // Programs start without blocking, so the files are waited for.
    QTRY_VERIFY(QFile::exists(m_folder->file("croquis.txt")));
    QTRY_VERIFY(QFile::exists(m_folder->file("remota.txt")));
    const auto written = [this] {
        QFile out(m_folder->file("croquis.txt"));
        return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
    };
    // "VESK|" means a single argument, VESK. Both sketch launches write the same text, so it does
    // not matter which one wrote last.
    QTRY_COMPARE(written(), QByteArray("VESK|"));
}

// The update button stays disabled until an update-window hook is installed and availability is
// recomputed. The hook records each opening, and checks it is owned by the main window.
void TestMainWindow::updateButton() {
    MainWindow* main = shownMainWindow();
    QAction* button = main->botonBarra("Actualitzar");
    QVERIFY(!button->isEnabled());

    int opened = 0;
    setUpdateWindowOpener([&](QWidget* owner) {
        QCOMPARE(owner, main);
        ++opened;
    });
    main->actualizarDisponibles();
    QVERIFY(button->isEnabled());

    // No connection: the message, and no update window.
    LoopbackListener listener;
    // The connection check goes to port 1 first, where the expected result is the no-connection
    // box and no update window.
    m_folder->write("vesk.ini", "[INTERNET]\r\nComprovacio=127.0.0.1:1\r\n");
    button->trigger();
    QCOMPARE(opened, 0);
    auto box = (*m_msgs)->lastMessage();
    QCOMPARE(box.text, QString("Atenció, no hi ha connexió a Internet ..."));
    QCOMPARE(box.title, QString("Info"));
    QCOMPARE(box.style, 16);

    // Relabelled, it still opens the update window by its key.
    m_folder->write(
        "vesk.ini",
        QString("[INTERNET]\r\nComprovacio=127.0.0.1:%1\r\n").arg(listener.port()).toUtf8());
    // After relabelling to "(1) Actualitzar" the action is still found and handled by its key.
    main->marcarActualizacionOpcional();
    QCOMPARE(button->text(), QString("(1) Actualitzar"));
    button->trigger();
    QCOMPARE(opened, 1);

    // A mandatory update leaves only "Actualitzar" and "Sortir".
    main->mostrarSoloActualizarYSalir();
    QStringList visible;
    for (QAction* action : main->findChild<QToolBar*>("Toolbar1")->actions()) {
        if (action->isVisible())
            visible << action->data().toString();
    }
    QCOMPARE(visible, (QStringList{"Actualitzar", "Sortir"}));
    for (QAction* menu : main->menuBar()->actions())
        QVERIFY(!menu->isVisible());
    button->trigger();
    QCOMPARE(opened, 2);
    // Sortir closes the main window and deletes it, so m_main becomes null; the check retries
    // until that happens.
    main->botonBarra("Sortir")->trigger();
    QTRY_VERIFY(!m_main);
}

// Without a connection the company-channel button shows the info box and opens no modal window.
void TestMainWindow::declarationPages() {
    MainWindow* main = shownMainWindow();
    m_folder->write("vesk.ini", "[INTERNET]\r\nComprovacio=127.0.0.1:1\r\n"
                                "Portal=portal.example.invalid\r\n");
    main->botonBarra("CanalEmpresa")->trigger();
    auto box = (*m_msgs)->lastMessage();
    QCOMPARE(box.text, QString("Atenció, no hi ha connexió a Internet ..."));
    QCOMPARE(box.title, QString("Info"));
    QCOMPARE(box.style, 16);
    QVERIFY(!QApplication::activeModalWidget());

    // With the listener's port the check succeeds. The document hook records URLs instead of
    // opening them.
    LoopbackListener listener;
    m_folder->write("vesk.ini", QString("[INTERNET]\r\nComprovacio=127.0.0.1:%1\r\n"
                                        "Portal=portal.example.invalid\r\n")
                                    .arg(listener.port())
                                    .toUtf8());
    QStringList opened;
    setDocumentOpener([&](const QString& url) { opened << url; });
    QString shown;
    QList<bool> frames;
    // Inside the modal: the five option captions are read, two options are clicked, and the window
    // must stay open. Ten frame states are then collected: five after hovering options 1 and 2,
    // five after moving over the background.
    whenModalShows([&](QWidget* modal) {
        shown = modal->objectName() + "|" + modal->windowTitle();
        auto* pages = qobject_cast<DeclarationPagesWindow*>(modal);
        QVERIFY(pages);
        QStringList captions;
        for (int i = 0; i < 5; ++i)
            captions << pages->findChild<QLabel*>(QString("lblOpciones_%1").arg(i))->text();
        QCOMPARE(captions, (QStringList{"Posada en Servei", "Ampliació", "Modificació",
                                        "Canvi de Titular", "Baixa"}));
        QTest::mouseClick(pages->findChild<QLabel*>("lblOpciones_3"), Qt::LeftButton);
        QTest::mouseClick(pages->findChild<QLabel*>("lblOpciones_0"), Qt::LeftButton);
        // The window stays open after each page.
        QVERIFY(pages->isVisible());
        // Hovering frames one option at a time; the background clears them.
        pages->lblOpciones_MouseMove(1);
        pages->lblOpciones_MouseMove(2);
        for (int i = 0; i < 5; ++i)
            frames << pages->marcoVisible(i);
        pages->Form_MouseMove();
        for (int i = 0; i < 5; ++i)
            frames << pages->marcoVisible(i);
    });
    main->botonBarra("CanalEmpresa")->trigger();
    QCOMPARE(shown, QString("frmCanalEmpresa|Presentació Declaració Responsable"));
    const QString path = "/ca/integraciodepartamentaltramit/tramit/PerTemes/"
                         "Presentacio-de-la-declaracio-responsable-per-a-installacions-de-gasos-"
                         "combustibles-posada-en-servei-modificacions-i-baixa?moda=";
    // Options are clicked in the order 3 then 0, and the expected suffixes show index 3 giving 4
    // and index 0 giving 1.
    QCOMPARE(opened, (QStringList{"https://portal.example.invalid" + path + "4",
                                  "https://portal.example.invalid" + path + "1"}));
    // URLCanal keeps the last URL opened.
    QCOMPARE(URLCanal, opened.last());
    // Only frame 2 is visible after hovering 1 then 2, since each hover clears the previous frame,
    // and none is visible after the background move.
    QCOMPARE(frames,
             (QList<bool>{false, false, true, false, false, false, false, false, false, false}));
}

// Sortir must take down the main window, the open chooser and each fake it opened. Each check
// retries because the deletions are deferred.
void TestMainWindow::exitClosesEveryWindow() {
    MainWindow* main = shownMainWindow();
    main->findChild<QAction*>("InstalacionIndividualCre")->trigger();
    main->botonBarra("VisualitzarProjecte")->trigger();
    QPointer<TypeChooser> chooser = main->selectorTipos();
    QVERIFY(chooser);
    QCOMPARE(openedNames(), (QStringList{"form1", "frmTecnicos"}));
    main->findChild<QAction*>("Sortir")->trigger();
    QTRY_VERIFY(!m_main);
    QTRY_VERIFY(!chooser);
    for (const Opened& opened : std::as_const(g_opened))
        QTRY_VERIFY(!opened.window);
}

// Creates the application object and runs every private slot of TestMainWindow in declaration
// order, with init and cleanup around each.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
