/*
 * Drives the program as shipped, for tests, through its own windows. start prepares a throw-away
 * certificate database and a fresh program folder, writes the database's path into vesk.ini,
 * starts the program and then stores a company, a technician, a town and two customers. The other
 * methods click menus, tool bar buttons and table rows through the window system and wait for the
 * windows that follow. Dialogs that a command opens are answered by the one shared ClickingUser:
 * each is expected before the run that opens it.
 */
#include "ShippedProgram.h"

#include "CertificateForms.h"

#include "../reports/pdf/PdfTestTools.h"
#include "TestProgramFolder.h"
#include "WindowManagerClose.h"

#include "common/IniFile.h"
#include "common/MainWindowLink.h"
#include "common/QtTranslations.h"
#include "common/SystemRoutines.h"
#include "database/Db.h"
#include "projects/ProjectListModel.h"
#include "shell/Startup.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QToolBar>

namespace {

// Bound in milliseconds on each wait for a window, a menu or a form to show, enable or go; a wait
// that runs out is mostly ignored, and the caller sees nullptr or a later failing check.
constexpr int kWindowWaitMs = 20000;

// Stored after the program has started, one statement each; the last statement stores both
// customers.
const char* const kRows[] = {
    "INSERT INTO Empresa (IdEmpresa, nombre, dni, registro, poblacion) VALUES "
    "(1, 'Gas Prova SL', 'B12345674', '55', 'Granollers')",
    "INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, Carnet) VALUES "
    "(1, 'Pere', 'Soler', '11111111H', 'C-77')",
    "INSERT INTO Poblaciones (IdCodigoPostal, Poblacion, Nombre) VALUES "
    "('09990', 'POBLE-09990', 'Poble de Prova')",
    "INSERT INTO Clientes (IdCliente, titular, dni, tipusvia, direccion, numero, escalera, piso, "
    "puerta, codigopostal, poblacion, telefono, Provincia) VALUES "
    "(1, 'Anna Puig', '12345678Z', 'av.', 'Major', '3', 'A', '2', '1', '09990', "
    "'Poble del Client', '930000000', 'Girona'), "
    "(2, 'Comunitat Major 5', 'H12345678', 'av.', 'Major', '5', 'A', '', '', '09990', "
    "'Poble del Client', '930000000', 'Girona')",
};

} // namespace

ShippedProgram::ShippedProgram() = default;

// The main window goes first, then any window still left; the database is closed last.
ShippedProgram::~ShippedProgram() {
    CerrarVentanaPrincipal();
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    Db::close();
}

QString ShippedProgram::start() {
    // The certificate database must exist before vesk.ini names it, since the program reads that
    // entry when it starts.
    m_certs = std::make_unique<PdfTestTools::ThrowAwayCertificates>();
    if (!m_certs->ok())
        return QStringLiteral("no certificate database: ") + m_certs->error();
    m_folder = std::make_unique<TestProgramFolder>();
    if (!EscribirINI(m_folder->file(QStringLiteral("vesk.ini")), QStringLiteral("FIRMA"),
                     QStringLiteral("BaseCertificats"), m_certs->database()))
        return QStringLiteral("vesk.ini cannot be written");
    // Qt's translations are loaded onto the application before IniciarPrograma builds any window.
    CarregarTraduccionsQt(QCoreApplication::instance());
    // Starting counts only when IniciarPrograma says Continuar and a main window exists and is
    // shown.
    if (IniciarPrograma() != FinInicio::Continuar || !main() || !main()->isVisible())
        return QStringLiteral("the program did not start");
    // A failing row ends start with that row's text; the rows before it stay stored.
    for (const char* row : kRows) {
        if (!Db::exec(QString::fromUtf8(row)))
            return QStringLiteral("cannot store: ") + QString::fromUtf8(row);
    }
    return QString();
}

QWidget* ShippedProgram::main() const {
    return VentanaPrincipal();
}

QString ShippedProgram::folder() const {
    return m_folder->path();
}

// std::list never moves its elements, so each QTemporaryDir, and with it the returned folder,
// lasts until the ShippedProgram is destroyed.
QString ShippedProgram::outputFolder() {
    return m_outputs.emplace_back().path();
}

// Scans the top-level windows until a visible one has this object name or 20 s pass; with several
// matches the last one scanned is returned, and nullptr on timeout.
QWidget* ShippedProgram::waitForWindow(const QString& objectName) {
    QWidget* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == objectName && w->isVisible())
                    found = w;
            return found != nullptr;
        },
        kWindowWaitMs);
    return found;
}

// Example: {"proyectos", "CopiarProjecte", "InstalacionIndividualCop"} clicks the proyectos menu
// on the bar, then the submenu, then the item; a first name that is no menu is looked up as an
// action of the bar.
void ShippedProgram::menu(const QStringList& path) {
    auto* window = qobject_cast<QMainWindow*>(main());
    QMenuBar* bar = window->menuBar();
    QMenu* menu = window->findChild<QMenu*>(path.first());
    if (!menu) {
        // An item of the bar itself ("version", "info").
        if (auto* item = window->findChild<QAction*>(path.first()))
            ClickingUser::click(bar, bar->actionGeometry(item).center());
        return;
    }
    ClickingUser::click(bar, bar->actionGeometry(menu->menuAction()).center());
    (void)QTest::qWaitFor([menu] { return menu->isVisible(); }, kWindowWaitMs);
    // Each further name is tried as a submenu first, else as an action; a name not found ends the
    // walk quietly, and a plain action ends it after its click.
    for (qsizetype i = 1; i < path.size(); ++i) {
        QMenu* sub = menu->findChild<QMenu*>(path[i]);
        QAction* item = sub ? sub->menuAction() : menu->findChild<QAction*>(path[i]);
        if (!item)
            return;
        ClickingUser::click(menu, menu->actionGeometry(item).center());
        if (!sub)
            return;
        (void)QTest::qWaitFor([sub] { return sub->isVisible(); }, kWindowWaitMs);
        menu = sub;
    }
}

// The action's name is "Toolbar1_" plus the key; the click goes to the button the tool bar shows
// for it.
void ShippedProgram::toolbar(const QString& key) {
    auto* bar = main()->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QAction* action = main()->findChild<QAction*>(QStringLiteral("Toolbar1_") + key);
    ClickingUser::click(bar->widgetForAction(action));
}

bool ShippedProgram::click(QWidget* window, const QString& objectName) {
    auto* target = window ? window->findChild<QWidget*>(objectName) : nullptr;
    if (!target || !target->isVisible())
        return false;
    ClickingUser::click(target);
    return true;
}

QWidget* ShippedProgram::projectList() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->objectName() == QLatin1String("frmListaProyectos") ||
                               w->objectName() == QLatin1String("frmListaCroquis")))
            return w;
    return nullptr;
}

QTableView* ShippedProgram::listView(QWidget* list) {
    return list->findChild<QTableView*>(QStringLiteral("ListView1"));
}

// For {4, 7}: the row whose number text is "4" is clicked plainly, then the row of "7" with Ctrl.
// Hidden or zero-width columns are skipped because they give no point to click. False when the
// model is not a ProjectListModel or a number is not listed; clicks already made stay.
bool ShippedProgram::selectProjects(QWidget* list, const QList<int>& numbers) {
    QTableView* view = listView(list);
    auto* model = qobject_cast<ProjectListModel*>(view->model());
    if (!model)
        return false;
    bool first = true;
    for (const int number : numbers) {
        QModelIndex cell;
        for (int r = 0; r < model->rowCount() && !cell.isValid(); ++r) {
            if (model->numberText(r) != QString::number(number))
                continue;
            for (int c = 0; c < model->columnCount() && !cell.isValid(); ++c)
                if (!view->isColumnHidden(c) && view->columnWidth(c) > 0)
                    cell = model->index(r, c);
        }
        if (!cell.isValid())
            return false;
        QWidget* window = view->window();
        // The point is mapped into window coordinates because the click goes to the window's
        // handle.
        const QPoint at = view->viewport()->mapTo(window, view->visualRect(cell).center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton,
                          first ? Qt::NoModifier : Qt::ControlModifier, at);
        first = false;
    }
    return true;
}

bool ShippedProgram::acceptTechnician() {
    QWidget* chooser = waitForWindow(QStringLiteral("frmTecnicos"));
    return chooser && click(chooser, QStringLiteral("cmdAcceptar"));
}

bool ShippedProgram::closeWindow(QWidget* window) {
    return closeByWindowManager(window);
}

QWidget* ShippedProgram::openForm(const CertificateForm& type, QString* why,
                                  bool acceptTheTechnician) {
    toolbar(QStringLiteral("CrearProjecte"));
    QWidget* chooser = waitForWindow(QStringLiteral("frmPrincipal"));
    if (!chooser) {
        *why = QStringLiteral("no type chooser");
        return nullptr;
    }
    // The first question is expected before the run whose click opens it; types without one expect
    // nothing.
    if (!type.firstQuestion.isEmpty())
        m_user.expectMessage(type.firstQuestion, type.firstAnswer);
    if (!m_user.run([&] { click(chooser, type.chooserButton); })) {
        *why = m_user.failure();
        return nullptr;
    }
    // A QPointer turns null if the form is deleted, so the later waits do not touch a destroyed
    // widget.
    const QPointer<QWidget> form = waitForWindow(type.form);
    if (!form) {
        *why = QStringLiteral("no form ") + type.form;
        return nullptr;
    }
    if (!type.technician || !acceptTheTechnician)
        return form;
    if (!acceptTechnician()) {
        *why = QStringLiteral("no technician chooser");
        return nullptr;
    }
    (void)QTest::qWaitFor([&] { return !form || form->isEnabled(); }, kWindowWaitMs);
    return form;
}

int ShippedProgram::create(const CertificateForm& type, QString* why) {
    const QPointer<QWidget> form = openForm(type, why);
    if (!form)
        return 0;
    if (!type.fill(form, m_user)) {
        *why = QStringLiteral("the form could not be filled: ") + m_user.failure();
        return 0;
    }
    // The save message is expected before the run whose Acceptar click brings it up.
    m_user.expectMessage(type.saveMessage, type.saveAnswer);
    if (!m_user.run([&] { click(form, QStringLiteral("cmdAcceptar")); })) {
        *why = m_user.failure();
        return 0;
    }
    // A form that is closed or deleted counts as saved; the number comes from lastProject for the
    // form's type.
    if (!QTest::qWaitFor([&] { return !form || !form->isVisible(); }, kWindowWaitMs)) {
        *why = QStringLiteral("the form stayed open");
        return 0;
    }
    return lastProject(type.tipo);
}

QWidget* ShippedProgram::openList(const QString& toolbarKey, const CertificateForm& type) {
    toolbar(toolbarKey);
    QWidget* chooser = waitForWindow(QStringLiteral("frmPrincipal"));
    // Here the chooser's button is clicked directly: no dialog is expected for it.
    if (!chooser || !click(chooser, type.chooserButton))
        return nullptr;
    QWidget* list = nullptr;
    (void)QTest::qWaitFor([&] { return (list = projectList()) != nullptr; }, kWindowWaitMs);
    return list;
}

void ShippedProgram::closeWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != main())
            w->close();
    // Lets the closes take effect before the next test begins.
    QCoreApplication::processEvents();
}
