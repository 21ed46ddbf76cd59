// The windows over the main window in the program as shipped, as a window
// manager sees them: a click on the main window leaves the window in front
// above it, active, with its focused box; the disabled main window takes no
// close and the form keeps what was typed; a window left through its buttons
// only takes the window manager's close as its Cancel·lar, and every window
// behind is usable again; a window over the main window that the window
// manager minimises comes back.
#include "../reports/pdf/PdfTestTools.h"
#include "CertificateForms.h"
#include "ShippedProgram.h"

#include "common/Globals.h"
#include "database/Db.h"

#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

namespace {

// Whether any window manager keeps `window` above `below`: a dialog whose
// owners lead to it.
bool keptAbove(const QWidget* window, const QWidget* below) {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle && handle->type() == Qt::Dialog && below->windowHandle() &&
           below->windowHandle()->isAncestorOf(handle, QWindow::IncludeTransients);
}

// Whether the window takes the user's input: shown, enabled, and no modal
// window but itself up.
bool usable(const QWidget* window) {
    const QWindow* modal = QGuiApplication::modalWindow();
    return window && window->isVisible() && window->isEnabled() &&
           (!modal || modal == window->windowHandle());
}

// The input box up (the copy count, the password).
QWidget* inputBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QInputDialog*>(w) && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

class TestWindowsOverMain : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void aboveTheMainAfterAClickOnIt_data();
    void aboveTheMainAfterAClickOnIt();
    void typedKeysReachTheWindowInFront_data();
    void typedKeysReachTheWindowInFront();
    void minimisedWindowComesBack_data();
    void minimisedWindowComesBack();
    void technicianChooserComesBackWithTheKeyboard_data();
    void technicianChooserComesBackWithTheKeyboard();
    void menuAndToolBarGreyWhileHeld();
    void questionStaysWithItsForm();
    void viewerInFrontOfItsList();
    void disabledMainTakesNoClose();
    void technicianChooserClosedIsCancel();
    void typeChooserClosed();
    void customerWindowClosed();
    void copyCountBoxClosed();
    void signingWindowsClosed_data();
    void signingWindowsClosed();
    // Last: it ends the program.
    void enabledMainClosesByItsCloseBox();

private:
    // A click on the main window's grey background, as a user makes it.
    void clickMain();
    // A window that holds the main window, by its object name, opened as a
    // user opens it.
    QWidget* openHolder(const QString& window);
    // A new certificate's form, its technician accepted when it has one.
    QWidget* openForm(int tipo);
    // Answers the next window `what` by closing it through the window manager.
    void expectClosing(const QString& what, const ClickingUser::Finder& find, bool* above = nullptr,
                       const QWidget* below = nullptr);

    ShippedProgram m_program;
    int m_project = 0;
};

void TestWindowsOverMain::initTestCase() {
    QString why = m_program.start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    m_project = m_program.create(*certificateForm(TipoIndividual), &why);
    QVERIFY2(m_project > 0, qPrintable(why));
}

void TestWindowsOverMain::cleanup() {
    m_program.closeWindows();
    QTRY_VERIFY(!m_program.main() || m_program.main()->isEnabled());
}

void TestWindowsOverMain::clickMain() {
    auto* main = qobject_cast<QMainWindow*>(m_program.main());
    ClickingUser::click(main->centralWidget());
    // The window manager makes the clicked window the active one.
    main->windowHandle()->requestActivate();
}

QWidget* TestWindowsOverMain::openHolder(const QString& window) {
    if (window == QLatin1String("frmIndividual"))
        return openForm(TipoIndividual);
    if (window == QLatin1String("frmListaProyectos"))
        return m_program.openList(QStringLiteral("VisualitzarProjecte"),
                                  *certificateForm(TipoIndividual));
    if (window == QLatin1String("frmPrincipal"))
        m_program.toolbar(QStringLiteral("CrearProjecte"));
    else
        m_program.menu({QStringLiteral("gestion"), QStringLiteral("empresa")});
    return ShippedProgram::waitForWindow(window);
}

QWidget* TestWindowsOverMain::openForm(int tipo) {
    const CertificateForm& type = *certificateForm(tipo);
    m_program.toolbar(QStringLiteral("CrearProjecte"));
    QWidget* chooser = ShippedProgram::waitForWindow(QStringLiteral("frmPrincipal"));
    if (!chooser || !ShippedProgram::click(chooser, type.chooserButton))
        return nullptr;
    QWidget* form = ShippedProgram::waitForWindow(type.form);
    if (form && type.technician && !m_program.acceptTechnician())
        return nullptr;
    return form;
}

void TestWindowsOverMain::expectClosing(const QString& what, const ClickingUser::Finder& find,
                                        bool* above, const QWidget* below) {
    m_program.user().expect(what, find, [above, below](QWidget* window) {
        if (above)
            *above = keptAbove(window, below);
        ShippedProgram::closeWindow(window);
    });
}

void TestWindowsOverMain::aboveTheMainAfterAClickOnIt_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("data form") << QStringLiteral("frmIndividual");
    QTest::newRow("project list") << QStringLiteral("frmListaProyectos");
    QTest::newRow("company window") << QStringLiteral("frmEmpresa");
}

// Each window that disables the main window is a dialog transient for it:
// the window manager keeps it above the main window and raises it with it.
// Closed through the window manager, it gives the main window back.
void TestWindowsOverMain::aboveTheMainAfterAClickOnIt() {
    QFETCH(QString, window);
    QWidget* front = openHolder(window);
    QVERIFY(front);
    QTRY_VERIFY(!m_program.main()->isEnabled());
    clickMain();
    QVERIFY(front->isVisible());
    QCOMPARE(front->windowHandle()->transientParent(), m_program.main()->windowHandle());
    QVERIFY(keptAbove(front, m_program.main()));
    // Nothing typed: the window manager's close is Cancel·lar, no question.
    QVERIFY(ShippedProgram::closeWindow(front));
    QTRY_VERIFY(usable(m_program.main()));
}

void TestWindowsOverMain::typedKeysReachTheWindowInFront_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("company window") << QStringLiteral("frmEmpresa") << QStringLiteral("txtEmpresa");
    QTest::newRow("data form") << QStringLiteral("frmIndividual") << QStringLiteral("txtAdreca");
    QTest::newRow("project list") << QStringLiteral("frmListaProyectos")
                                  << QStringLiteral("txtBusqueda");
}

// The window manager makes the clicked main window active; the window it
// waits for takes the activation back with the box that had the focus, so
// that what the user types next arrives there.
void TestWindowsOverMain::typedKeysReachTheWindowInFront() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QWidget* front = openHolder(window);
    QVERIFY(front);
    auto* edit = front->findChild<QLineEdit*>(box);
    QVERIFY(edit);
    // Active, as the window manager leaves it when the window before it
    // closes (the technician chooser) or the user clicks it.
    front->activateWindow();
    QTRY_VERIFY(front->isActiveWindow());
    ClickingUser::click(edit);
    QTRY_VERIFY(edit->hasFocus());
    QVERIFY(!edit->text().contains(QStringLiteral("abc")));
    clickMain();
    QTRY_COMPARE(QApplication::activeWindow(), front);
    QVERIFY(edit->hasFocus());
    ClickingUser::typeAtKeyboard(QStringLiteral("abc"));
    QVERIFY2(edit->text().contains(QStringLiteral("abc")), qPrintable(edit->text()));
}

void TestWindowsOverMain::minimisedWindowComesBack_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("data form") << QStringLiteral("frmIndividual");
    QTest::newRow("project list") << QStringLiteral("frmListaProyectos");
    QTest::newRow("company window") << QStringLiteral("frmEmpresa");
    QTest::newRow("type chooser") << QStringLiteral("frmPrincipal");
    QTest::newRow("customer window") << QStringLiteral("frmClientes");
}

// A window over the main window has no minimise box; minimised all the same
// by the window manager, it comes back (and with it the program, where the
// window manager minimised its owners too).
void TestWindowsOverMain::minimisedWindowComesBack() {
    QFETCH(QString, window);
    if (window == QLatin1String("frmClientes")) {
        // Modal: it is minimised while the command that opened it waits.
        bool back = false;
        ClickingUser& user = m_program.user();
        user.expect(
            QStringLiteral("the customer window, minimised"),
            [] { return ShippedProgram::waitForWindow(QStringLiteral("frmClientes")); },
            [&back](QWidget* customers) {
                customers->showMinimized();
                back = QTest::qWaitFor([customers] { return !customers->isMinimized(); });
                ShippedProgram::click(customers, QStringLiteral("cmdCancelar"));
            });
        QVERIFY2(user.run([&] { m_program.toolbar(QStringLiteral("GestioClients")); }),
                 qPrintable(user.failure()));
        QVERIFY(back);
        return;
    }
    QWidget* front = openHolder(window);
    QVERIFY(front);
    front->showMinimized();
    QTRY_VERIFY(!front->isMinimized() && front->isVisible());
}

void TestWindowsOverMain::technicianChooserComesBackWithTheKeyboard_data() {
    QTest::addColumn<int>("tipo");
    QTest::newRow("common installation") << int(TipoComuna);
    QTest::newRow("service line") << int(TipoEscomesa);
}

// The technician chooser minimised from its frame comes back active with the
// keyboard in its list, though the window manager gave the activation to the
// disabled form behind it: Down goes to the next technician there, and
// Return chooses him.
void TestWindowsOverMain::technicianChooserComesBackWithTheKeyboard() {
    QFETCH(int, tipo);
    QVERIFY(Db::exec("INSERT OR REPLACE INTO Tecnicos (IdTecnico, Nombre, Apellidos) VALUES "
                     "(2, 'Joan', 'Vila')"));
    QString why;
    const QPointer<QWidget> form = m_program.openForm(*certificateForm(tipo), &why, false);
    QVERIFY2(form, qPrintable(why));
    const QPointer<QWidget> chooser = ShippedProgram::waitForWindow(QStringLiteral("frmTecnicos"));
    QVERIFY(chooser);
    auto* list = chooser->findChild<QComboBox*>(QStringLiteral("cboTecnico"));
    QTRY_COMPARE(QApplication::activeWindow(), chooser);
    QVERIFY(list->hasFocus());
    QCOMPARE(list->currentIndex(), 0);

    chooser->showMinimized();
    // The window manager makes the window behind active.
    form->windowHandle()->requestActivate();
    QTRY_VERIFY(!chooser->isMinimized() && QApplication::activeWindow() == chooser);
    QVERIFY(list->hasFocus());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Down);
    QCOMPARE(list->currentText(), QStringLiteral("JOAN VILA"));
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    QTRY_VERIFY(form && form->isEnabled() && (!chooser || !chooser->isVisible()));
    QCOMPARE(IdTecnico, 2);
}

// The customer window of the tool bar holds the main window as a form does,
// and the menu bar and the tool bar look the same under both: greyed.
void TestWindowsOverMain::menuAndToolBarGreyWhileHeld() {
    auto* main = qobject_cast<QMainWindow*>(m_program.main());
    QToolBar* bar = main->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    const auto looks = [&] {
        return std::pair{main->menuBar()->grab().toImage(), bar->grab().toImage()};
    };
    const auto free = looks();
    QWidget* form = openForm(TipoIndividual);
    QVERIFY(form);
    const auto underForm = looks();
    QVERIFY(underForm != free);
    m_program.closeWindows();
    QTRY_VERIFY(main->isEnabled());

    std::pair<QImage, QImage> underCustomers;
    bool greyed = true;
    ClickingUser& user = m_program.user();
    user.expect(
        QStringLiteral("the customer window"),
        [] { return ShippedProgram::waitForWindow(QStringLiteral("frmClientes")); },
        [&](QWidget* customers) {
            greyed = !main->menuBar()->isEnabled() && !bar->isEnabled();
            underCustomers = looks();
            ShippedProgram::click(customers, QStringLiteral("cmdCancelar"));
        });
    QVERIFY2(user.run([&] { m_program.toolbar(QStringLiteral("GestioClients")); }),
             qPrintable(user.failure()));
    QVERIFY(greyed);
    QVERIFY(underCustomers.first == underForm.first);
    QVERIFY(underCustomers.second == underForm.second);
    QTRY_VERIFY(main->menuBar()->isEnabled() && bar->isEnabled());
    QVERIFY(looks() == free);
}

// The form's own question stays with the form, both above the main window;
// answered No, the form is there with what was typed.
void TestWindowsOverMain::questionStaysWithItsForm() {
    QWidget* form = openForm(TipoCorreccionAnomalias);
    QVERIFY(form);
    auto* anomaly = form->findChild<QLineEdit*>(QStringLiteral("txtAnomaliaPrincipal"));
    ClickingUser::click(anomaly);
    ClickingUser::type(form, QStringLiteral("Fuita a la clau"));
    ClickingUser& user = m_program.user();
    bool above = false;
    user.expect(
        QStringLiteral("the closing question, answered No after a click on the main window"),
        [] { return ClickingUser::messageBox(QStringLiteral("Està segur que vol tancar")); },
        [&](QWidget* box) {
            above = keptAbove(box, form) && keptAbove(form, m_program.main());
            clickMain();
            ClickingUser::clickButton(box, QStringLiteral("No"));
        });
    QVERIFY2(user.run([&] { ShippedProgram::click(form, QStringLiteral("cmdCancelar")); }),
             qPrintable(user.failure()));
    QVERIFY(above);
    QVERIFY(usable(form));
    QCOMPARE(anomaly->text(), QStringLiteral("Fuita a la clau"));
}

// "Visualitzar" from the project list: the sheet viewer opens in front of the
// list, and the closing box "Fi de la visualització" answers the viewer, kept
// above it; kept above the list, it would bring the list up over the viewer
// with it. Answered, the list is gone and the viewer is the active window.
void TestWindowsOverMain::viewerInFrontOfItsList() {
    const QPointer<QWidget> list = openHolder(QStringLiteral("frmListaProyectos"));
    QVERIFY(list && ShippedProgram::selectProjects(list, {m_project}));
    QPointer<QWidget> viewer;
    bool overViewer = false;
    bool overList = true;
    ClickingUser& user = m_program.user();
    user.expectMessage(QStringLiteral("Vol visualitzar la Declaració Responsable?"),
                       QStringLiteral("No"));
    user.expect(
        QStringLiteral("the end of the view, over the viewer"),
        [] { return ClickingUser::messageBox(QStringLiteral("Fi de la visualització.")); },
        [&](QWidget* box) {
            viewer = ShippedProgram::waitForWindow(QStringLiteral("frmVisorProjecte"));
            overViewer = viewer && keptAbove(box, viewer);
            overList = keptAbove(box, list);
            ClickingUser::clickButton(box, QStringLiteral("Acceptar"));
        });
    QVERIFY2(user.run([&] { ShippedProgram::click(list, QStringLiteral("cmdAcceptar")); }),
             qPrintable(user.failure()));
    QVERIFY(overViewer);
    QVERIFY(!overList);
    QTRY_VERIFY(!list || !list->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), viewer.data());
}

// Close box, Alt+F4 and the window menu alike: the disabled main window stays,
// and so do the form and what was typed in it.
void TestWindowsOverMain::disabledMainTakesNoClose() {
    QWidget* form = openForm(TipoGLPPropio);
    QVERIFY(form);
    auto* containers = form->findChild<QLineEdit*>(QStringLiteral("txtNumeroEnvases"));
    ClickingUser::click(containers);
    QTest::keyClick(form->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    ClickingUser::type(form, QStringLiteral("12"));
    QCOMPARE(containers->text(), QStringLiteral("12"));

    QVERIFY(!ShippedProgram::closeWindow(m_program.main()));
    QCoreApplication::processEvents();
    QVERIFY(m_program.main() && m_program.main()->isVisible());
    QVERIFY(usable(form));
    QCOMPARE(containers->text(), QStringLiteral("12"));
}

// Left through its two buttons only: the window manager's close is Cancel·lar,
// which closes the waiting form and gives the main window back.
void TestWindowsOverMain::technicianChooserClosedIsCancel() {
    const int projects = rowCount(QStringLiteral("Individual"));
    m_program.toolbar(QStringLiteral("CrearProjecte"));
    QWidget* chooser = ShippedProgram::waitForWindow(QStringLiteral("frmPrincipal"));
    QVERIFY(chooser && ShippedProgram::click(chooser, QStringLiteral("cmdIndividual")));
    const QPointer<QWidget> form = ShippedProgram::waitForWindow(QStringLiteral("frmIndividual"));
    const QPointer<QWidget> technician =
        ShippedProgram::waitForWindow(QStringLiteral("frmTecnicos"));
    QVERIFY(form && technician);
    QVERIFY(!form->isEnabled());
    QVERIFY(keptAbove(technician, form));
    clickMain();
    QVERIFY(technician->isVisible() && form->isVisible());

    QVERIFY(ShippedProgram::closeWindow(technician));
    QTRY_VERIFY(!technician && (!form || !form->isVisible()));
    QTRY_VERIFY(usable(m_program.main()));
    QCOMPARE(rowCount(QStringLiteral("Individual")), projects);
}

void TestWindowsOverMain::typeChooserClosed() {
    m_program.toolbar(QStringLiteral("CrearProjecte"));
    const QPointer<QWidget> chooser = ShippedProgram::waitForWindow(QStringLiteral("frmPrincipal"));
    QVERIFY(chooser);
    QVERIFY(keptAbove(chooser, m_program.main()));
    QVERIFY(ShippedProgram::closeWindow(chooser));
    QTRY_VERIFY(!chooser || !chooser->isVisible());
    QVERIFY(usable(m_program.main()));
}

// The customer window of the form's "+", closed by the window manager: the
// form takes input again; the main window waits for the form.
void TestWindowsOverMain::customerWindowClosed() {
    QWidget* form = openForm(TipoIndividual);
    QVERIFY(form);
    bool above = false;
    expectClosing(
        QStringLiteral("the customer window"),
        [] { return ShippedProgram::waitForWindow(QStringLiteral("frmClientes")); }, &above, form);
    ClickingUser& user = m_program.user();
    QVERIFY2(user.run([&] { ShippedProgram::click(form, QStringLiteral("cmdAddTitular")); }),
             qPrintable(user.failure()));
    QVERIFY(above);
    QTRY_VERIFY(usable(form));
    QVERIFY(!m_program.main()->isEnabled());
}

// The number of copies, asked over the copy list and closed by the window
// manager: nothing is copied and the list takes input again.
void TestWindowsOverMain::copyCountBoxClosed() {
    const int before = rowCount(QStringLiteral("Individual"));
    m_program.menu({QStringLiteral("proyectos"), QStringLiteral("CopiarProjecte"),
                    QStringLiteral("InstalacionIndividualCop")});
    QWidget* list = ShippedProgram::waitForWindow(QStringLiteral("frmListaProyectos"));
    QVERIFY(list && ShippedProgram::selectProjects(list, {m_project}));
    bool above = false;
    expectClosing(QStringLiteral("the copy count box"), inputBox, &above, list);
    ClickingUser& user = m_program.user();
    QVERIFY2(user.run([&] { ShippedProgram::click(list, QStringLiteral("cmdAcceptar")); }),
             qPrintable(user.failure()));
    QVERIFY(above);
    QTRY_VERIFY(usable(list));
    QCOMPARE(rowCount(QStringLiteral("Individual")), before);
}

void TestWindowsOverMain::signingWindowsClosed_data() {
    QTest::addColumn<bool>("password");
    QTest::newRow("certificate chooser") << false;
    QTest::newRow("password box") << true;
}

// The certificate chooser of the signed batch, or the password box over it,
// closed by the window manager: nothing is signed, and the window behind
// takes input again.
void TestWindowsOverMain::signingWindowsClosed() {
    QFETCH(bool, password);
    QWidget* list =
        m_program.openList(QStringLiteral("ImprimirProjecte"), *certificateForm(TipoIndividual));
    QVERIFY(list && ShippedProgram::selectProjects(list, {m_project}));
    const QString out = m_program.outputFolder();
    ClickingUser& user = m_program.user();
    user.expectFolder(out);
    const auto chooser = [] {
        return ShippedProgram::waitForWindow(QStringLiteral("frmSelecCertificado"));
    };
    bool above = false;
    if (password) {
        user.expect(QStringLiteral("the certificate chooser"), chooser, [](QWidget* window) {
            auto* certificates = window->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
            const auto items = certificates->findItems(
                QString::fromLatin1(PdfTestTools::ThrowAwayCertificates::kSubject),
                Qt::MatchExactly);
            if (items.isEmpty())
                return;
            ClickingUser::click(certificates->viewport(),
                                certificates->visualItemRect(items.first()).center());
            ClickingUser::clickButton(window, QStringLiteral("Firmar"));
        });
        expectClosing(QStringLiteral("the password box"), inputBox, &above, m_program.main());
        user.expect(
            QStringLiteral("the certificate chooser, usable again"),
            [chooser] {
                QWidget* window = chooser();
                return usable(window) ? window : nullptr;
            },
            [](QWidget* window) {
                ClickingUser::clickButton(window, QStringLiteral("Cancel·lar"));
            });
    } else {
        expectClosing(QStringLiteral("the certificate chooser"), chooser, &above, list);
    }
    QVERIFY2(user.run([&] { ShippedProgram::click(list, QStringLiteral("cmdFirmar")); }),
             qPrintable(user.failure()));
    QVERIFY(above);
    QTRY_VERIFY(usable(list));
    QVERIFY(QDir(out).isEmpty());
}

// Enabled again, the main window ends the program by its close box.
void TestWindowsOverMain::enabledMainClosesByItsCloseBox() {
    const QPointer<QWidget> main = m_program.main();
    QVERIFY(usable(main));
    QVERIFY(ShippedProgram::closeWindow(main));
    QTRY_VERIFY(!main);
}

SHIPPED_PROGRAM_TEST_MAIN(TestWindowsOverMain)
#include "tst_e2e_windows.moc"
