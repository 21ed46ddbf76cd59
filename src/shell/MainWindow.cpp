/*
 * Builds the main window's menus and toolbar, then on its first show runs the start-up. The
 * start-up covers schema upkeep with a progress window shown only when it lasts, the bulletins
 * folder, the version in the title and which items are enabled. The operation, selector, company
 * and clients handlers first call baseDatosAPunt, which opens a database another program held at
 * start, brings it up to date and reports when it takes no change. Operation items are kept in
 * m_operationItems with their action and type, and actualizarDisponibles enables them through
 * TypeChooser each time a menu is about to show. Closing closes the other visible top-level
 * windows and the chooser.
 */
#include "shell/MainWindow.h"

#include "common/FileReasons.h"
#include "common/Globals.h"
#include "common/Internet.h"
#include "common/MainWindowLink.h"
#include "common/Messages.h"
#include "common/ProgramFolder.h"
#include "common/ProgramVersion.h"
#include "common/Programs.h"
#include "common/SystemRoutines.h"
#include "common/ToolbarIcons.h"
#include "common/TransientWindows.h"
#include "common/WindowRegistry.h"
#include "database/Connection.h"
#include "database/Db.h"
#include "database/LockWait.h"
#include "database/Schema.h"
#include "shell/DeclarationPagesWindow.h"
#include "shell/GuildProcedureWindow.h"
#include "shell/InformationWindow.h"
#include "shell/TypeChooser.h"
#include "shell/UpdateWindowHook.h"
#include "shell/VersionWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProgressDialog>
#include <QStyle>
#include <QToolBar>

#include <array>
#include <cerrno>
#include <memory>

namespace {

using WindowRegistry::Kind;

// One row per project type: the menu text, the prefix of the item's object name, and the type code
// passed to operacion.
struct OperationType {
    const char* caption;
    const char* prefix;
    int tipo;
};

// The twelve items of each operation submenu, in menu order.
const std::array<OperationType, 12> kOperationTypes{{
    {"Instal·lació Individual", "InstalacionIndividual", TipoIndividual},
    {"Instal·lació Comuna", "InstalacionComuna", TipoComuna},
    {"Escomesa Interior", "EscomesaInterior", TipoEscomesa},
    {"Posada en Marxa", "Marcha", TipoMarcha},
    {"Envasos GLP ús Propi", "GLPPropio", TipoGLPPropio},
    {"Emmagatzematge GLP Dipòsits", "GLPDepositos", TipoGLPDepositos},
    {"Vehicles d'Esbarjo", "VehiclesEsbarjo", TipoVehiclesEsbarjo},
    {"Correcció d'anomalies", "CorreccionAnomalias", TipoCorreccionAnomalias},
    {"Informe d'Anomalies Comuna", "InspeccionComuna", TipoInspeccionComuna},
    {"Informe d'Anomalies Receptora", "InspeccionReceptora", TipoInspeccion},
    {"Imprès Croquis", "ImpresCroquis", TipoCroquis},
    {"Certificat GLP Vehicles Esbarjo", "VehiclesEsbarjoGLP", TipoRevisionGLPVehicles},
}};

// One row per submenu: its object name, its caption, the suffix joined to each item's name, and
// the action code passed to operacion.
struct Operation {
    const char* menu;
    const char* caption;
    const char* suffix;
    int accion;
};

const std::array<Operation, 6> kOperations{{
    {"CrearProyecto", "Crear", "Cre", AccionCrear},
    {"ModificarProyecto", "Modificar", "Mod", AccionModificar},
    {"EliminarProyecto", "Eliminar", "Eli", AccionEliminar},
    {"VistaPreliminarProyecto", "Visualitzar", "Vis", AccionVisualizar},
    {"ImprimirProyecto", "Imprimir", "Imp", AccionImprimir},
    {"CopiarProjecte", "Copiar Projecte", "Cop", AccionCopiar},
}};

// For example, "InstalacionIndividual" + "Cre" gives "InstalacionIndividualCre". Only the GLP
// vehicles certificate under Modificar gets a fixed name instead.
QString itemName(const OperationType& type, const Operation& operation) {
    if (type.tipo == TipoRevisionGLPVehicles && operation.accion == AccionModificar)
        return QStringLiteral("VehiclesEsbarjoGLPmOD");
    return QLatin1String(type.prefix) + QLatin1String(operation.suffix);
}

// The two external programs, as settings of vesk.ini.
const QString kProgramsSection = QStringLiteral("PROGRAMES");

// Reads the key from section [PROGRAMES] of the current ini file and trims it. The fallback is
// used as the value when the key is absent.
QString programSetting(const QString& key, const QString& fallback) {
    return LeerINI(FitxerINIActual(), kProgramsSection, key, fallback).trimmed();
}

// The classic run-time errors the main window reports.
constexpr long kFileNotFound = 53;
constexpr long kPathAccess = 75;
constexpr long kCannotOpen = 5;

// Created under the program folder by MDIForm_Load when nothing exists at that path.
const QString kBulletinsFolder = QStringLiteral("butlletins");

// Whether the schema upkeep lasts long enough for its progress window, as a
// progress dialog decides it: 700 ms gone, or that much expected from the
// steps done once the first 50 ms are gone.
bool upkeepLasts(qint64 elapsedMs, int step, int steps) {
    constexpr qint64 kShowAfterMs = 700;
    constexpr qint64 kFirstEstimateMs = 50;
    if (elapsedMs >= kShowAfterMs)
        return true;
    // Before 50 ms the estimate is too rough to use. step 0 would also divide by zero below.
    if (elapsedMs <= kFirstEstimateMs || step <= 0)
        return false;
    // Remaining time is estimated as elapsed times the steps left, divided by the steps done. At
    // 100 ms after step 1 of 10 that is 100*9/1 = 900, so the window shows. At 100 ms after step 5
    // of 10 it is 100*5/5 = 100, so it does not.
    return elapsedMs * (steps - step) / step >= kShowAfterMs;
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIfrmMain"));
    // Closing deletes the window, and the destructor then drops its registration.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vesk"));
    setWindowIcon(ToolbarIcons::icon(QStyle::SP_ComputerIcon));
    setWindowState(Qt::WindowMaximized);

    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("fons"));
    background->setBackgroundRole(QPalette::Dark);
    background->setAutoFillBackground(true);
    setCentralWidget(background);

    crearMenus();
    crearBarra();
    // The registry must hold this window before TransientWindows is made.
    RegistrarVentanaPrincipal(this);
    // Every other window stays above this one.
    new TransientWindows(this);
}

MainWindow::~MainWindow() {
    // Clears the registration only while it still points here, so a main window registered later
    // is not dropped.
    if (VentanaPrincipal() == this)
        RegistrarVentanaPrincipal(nullptr);
}

void MainWindow::crearMenus() {
    QMenu* gestion = menuBar()->addMenu(QStringLiteral("Gestió"));
    gestion->setObjectName(QStringLiteral("gestion"));
    gestion->addAction(QStringLiteral("Empresa"), this, &MainWindow::empresa_Click)
        ->setObjectName(QStringLiteral("empresa"));
    gestion->addAction(QStringLiteral("Clients"), this, &MainWindow::clientes_Click)
        ->setObjectName(QStringLiteral("clientes"));

    QMenu* proyectos = menuBar()->addMenu(QStringLiteral("Projectes"));
    proyectos->setObjectName(QStringLiteral("proyectos"));
    // Builds six submenus of twelve items each. A separator goes in before Copiar only.
    for (const Operation& operation : kOperations) {
        if (operation.accion == AccionCopiar)
            proyectos->addSeparator()->setObjectName(QStringLiteral("Separador"));
        QMenu* submenu = proyectos->addMenu(QString::fromUtf8(operation.caption));
        submenu->setObjectName(QLatin1String(operation.menu));
        for (const OperationType& type : kOperationTypes) {
            QAction* item = submenu->addAction(QString::fromUtf8(type.caption));
            item->setObjectName(itemName(type, operation));
            // Copied out of the loop so that each lambda keeps its own action and type.
            const int accion = operation.accion;
            const int tipo = type.tipo;
            m_operationItems.append({item, accion, tipo});
            connect(item, &QAction::triggered, this,
                    [this, accion, tipo] { operacion(accion, tipo); });
        }
        // Enabling is recomputed each time a submenu opens; Gestió does the same below.
        connect(submenu, &QMenu::aboutToShow, this, &MainWindow::actualizarDisponibles);
    }
    proyectos->addSeparator()->setObjectName(QStringLiteral("Separador2"));
    proyectos->addAction(QStringLiteral("Disseny Croquis"), this, &MainWindow::Croquis_Click)
        ->setObjectName(QStringLiteral("Croquis"));
    connect(gestion, &QMenu::aboutToShow, this, &MainWindow::actualizarDisponibles);

    menuBar()
        ->addAction(QStringLiteral("Versió"), this, &MainWindow::version_Click)
        ->setObjectName(QStringLiteral("version"));
    menuBar()
        ->addAction(QStringLiteral("Info"), this, &MainWindow::info_Click)
        ->setObjectName(QStringLiteral("info"));
    menuBar()
        ->addAction(QStringLiteral("Sortir"), this, &MainWindow::Sortir_Click)
        ->setObjectName(QStringLiteral("Sortir"));
}

void MainWindow::crearBarra() {
    auto* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    afegirBoto(QStringLiteral("GestioClients"), QStringLiteral("Clients"),
               QStringLiteral("Clients"), QStyle::SP_DirHomeIcon);
    afegirBoto(QStringLiteral("CrearProjecte"), QStringLiteral("Crear"),
               QStringLiteral("Crear Projecte"), QStyle::SP_FileDialogNewFolder);
    afegirBoto(QStringLiteral("VisualitzarProjecte"), QStringLiteral("Veure"),
               QStringLiteral("Visualitzar Projecte"), QStyle::SP_FileDialogContentsView);
    afegirBoto(QStringLiteral("ImprimirProjecte"), QStringLiteral("Imprimir"),
               QStringLiteral("Imprimir Projecte"), QStyle::SP_DialogSaveButton);
    afegirBoto(QStringLiteral("croquis"), QStringLiteral("Croquis"), QStringLiteral("V-Croquis"),
               QStyle::SP_FileDialogDetailedView);
    afegirBoto(QStringLiteral("Remoto"), QStringLiteral("Remota"),
               QStringLiteral("Assistència Remota"), QStyle::SP_DriveNetIcon);
    afegirBoto(QStringLiteral("Actualitzar"), QStringLiteral("Actualitzar"),
               QStringLiteral("Comprovar Actualitzacions"), QStyle::SP_BrowserReload);
    afegirBoto(QStringLiteral("CanalEmpresa"), QStringLiteral("Canal Empresa"),
               QStringLiteral("Tramitar des de Canal Empresa"), QStyle::SP_ArrowRight);
    afegirBoto(QStringLiteral("TramitGremis"), QStringLiteral("Tràmit Gremis"),
               QStringLiteral("Tramitar des dels Gremis"), QStyle::SP_FileDialogInfoView);
    afegirBoto(QStringLiteral("Sortir"), QStringLiteral("Sortir"), QStringLiteral("Sortir"),
               QStyle::SP_DialogCloseButton);
}

void MainWindow::afegirBoto(const QString& key, const QString& caption, const QString& tooltip,
                            int iconIndex) {
    // Finds the toolbar by object name, so crearBarra must name it before adding buttons. The key
    // is both the action's data and part of its name "Toolbar1_" + key, which botonBarra looks up.
    QToolBar* bar = findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QAction* button =
        bar->addAction(ToolbarIcons::icon(static_cast<QStyle::StandardPixmap>(iconIndex)), caption);
    button->setObjectName(QStringLiteral("Toolbar1_") + key);
    button->setData(key);
    button->setToolTip(tooltip);
    connect(button, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
}

// Gives nullptr for a key no button has. Callers use the result without a check, so the key must
// be one added in crearBarra.
QAction* MainWindow::botonBarra(const QString& key) const {
    return findChild<QAction*>(QStringLiteral("Toolbar1_") + key);
}

void MainWindow::setVisible(bool visible) {
    // The start-up runs once, on the first request to show.
    if (visible && !m_loaded) {
        m_loaded = true;
        MDIForm_Load();
    }
    // Over a database the upkeep could not bring up to date the program does
    // not open: the start-up ends it.
    if (visible && m_baseDatosInutil)
        return;
    QMainWindow::setVisible(visible);
}

bool MainWindow::actualizarBaseDatos() {
    // An old file can take a while: a window says what happens, so that the
    // start does not look frozen. It shows only when the upkeep lasts, and is
    // made only then: an up-to-date file costs no window.
    std::unique_ptr<QProgressDialog> progress;
    // Started before the upkeep, so the first callback measures the real time since the start.
    QElapsedTimer clock;
    clock.start();
    Db::Error failure;
    const bool ok = ActualizarEsquema(
        [&progress, &clock](int step, int steps) {
            if (!progress) {
                // Until the upkeep lasts, nothing is made. Once the window exists, each later step
                // updates it without asking again.
                if (!upkeepLasts(clock.elapsed(), step, steps))
                    return;
                progress = std::make_unique<QProgressDialog>(
                    QStringLiteral("Actualitzant la base de dades ..."), QString(), 0, steps);
                progress->setWindowTitle(QStringLiteral("Vesk"));
                progress->setWindowModality(Qt::ApplicationModal);
                // No cancel button, so the upkeep cannot be stopped halfway from this window.
                progress->setCancelButton(nullptr);
                progress->setMinimumDuration(0);
                progress->setAutoClose(true);
                progress->setValue(0);
            }
            // The maximum is set again on each call so that it follows the steps count the upkeep
            // reports.
            progress->setMaximum(steps);
            progress->setValue(step);
        },
        &failure);
    // Closes the progress window before any message below is shown.
    progress.reset();
    if (ok)
        return true;
    // The upkeep was undone whole: the file is as it was before this start,
    // and a later start with room completes it. The program never works on a
    // file half brought up to date.
    Db::close();
    // A held file counts as success, so the window still shows. The flag makes the first database
    // operation retry the open and the upkeep.
    if (Db::isHeld(failure)) {
        // Another program took the file meanwhile: the upkeep runs again
        // once it is free.
        m_baseDatosRetinguda = true;
        const Db::Error told = ExplicarFalloBaseDatos(failure);
        MostrarError(windowTitle(), told.number, told.description);
        return true;
    }
    // Makes setVisible keep the window hidden so the start-up can end the program.
    m_baseDatosInutil = true;
    const QString file = QDir::toNativeSeparators(RutaBD);
    // A full disk gets its own text asking for free space; any other failure shows the upkeep's
    // description.
    const QString text =
        Db::isDiskFull(failure)
            ? QStringLiteral("No queda espai al disc per actualitzar la base de dades %1.\n"
                             "No s'hi ha modificat res. Alliberi espai al disc i torni a obrir "
                             "el programa.")
                  .arg(file)
            : QStringLiteral("No s'ha pogut actualitzar la base de dades %1:\n%2\n"
                             "No s'hi ha modificat res; el programa es tancarà.")
                  .arg(file, failure.description);
    MsgBox(text, MsgStyle::vbCritical, QStringLiteral("Vesk"));
    return false;
}

// Runs once, from the first setVisible(true).
void MainWindow::MDIForm_Load() {
    Db::Error pending;
    // A database that could not be opened has been reported by the start-up;
    // there is nothing to bring up to date. One that another program held
    // is opened by the first operation that finds it free.
    m_baseDatosRetinguda = BaseDatosRetinguda();
    Db::Error unchangeable;
    // When the upkeep leaves the file unusable, the folder, title and enabling steps are skipped.
    if (Db::isOpen() && !prepararBaseDatos(&unchangeable))
        return;
    // The PDF and crypto libraries are linked into the program: there are no
    // components to register.
    const QString bulletins = ProgramFolder::file(kBulletinsFolder);
    const QFileInfo entry(bulletins);
    // Creates the folder only when nothing is at that path, not even a broken link. mkdir makes a
    // single level, so the program folder must exist.
    if (!entry.exists() && !entry.isSymLink() && !QDir().mkdir(bulletins))
        pending = {kPathAccess,
                   FileReasons::message(QStringLiteral("Error d'accés al camí o al fitxer:"),
                                        bulletins, FileReasons::newFolderReason(bulletins, errno))};
    // A database that takes no change replaces a folder error, so at most one error is shown, and
    // the database's wins.
    if (unchangeable.isSet())
        pending = unchangeable;
    setWindowTitle(windowTitle() + QStringLiteral("   v ") + Versio);
    if (pending.isSet())
        MostrarError(windowTitle(), pending.number, pending.description);
    actualizarDisponibles();
}

// Returns false only when the upkeep leaves the database unusable. unchangeable is filled only
// when an open database refuses changes; otherwise it is left as it was.
bool MainWindow::prepararBaseDatos(Db::Error* unchangeable) {
    if (!actualizarBaseDatos())
        return false;
    // A database that takes no change (a read-only file, folder or disk, a
    // file another program holds) is said now, rather than at the user's
    // first save; the program still shows and prints what it holds.
    Db::Error failure;
    if (Db::isOpen() && !BaseDatosAdmetCanvis(&failure))
        *unchangeable =
            Db::explainFailure(failure, QStringLiteral("no es podrà desar cap canvi a %1")
                                            .arg(QDir::toNativeSeparators(RutaBD)));
    return true;
}

// A database that was free at start needs nothing and gives true at once. Otherwise the open is
// retried on each call until it succeeds.
bool MainWindow::baseDatosAPunt() {
    if (!m_baseDatosRetinguda)
        return true;
    Db::Error failure;
    bool opened = false;
    {
        // The LockWait object lives only for the open call.
        const LockWait wait;
        opened = AbrirBaseDatos(&failure);
    }
    if (!opened) {
        // The held state is read again, so a later call retries while another program still holds
        // the file.
        m_baseDatosRetinguda = BaseDatosRetinguda();
        failure = ExplicarFalloBaseDatos(failure);
        MostrarError(windowTitle(), failure.number, failure.description);
        return false;
    }
    m_baseDatosRetinguda = false;
    Db::Error unchangeable;
    if (!prepararBaseDatos(&unchangeable)) {
        // Not worked on: the program ends, as it would have at its start.
        close();
        return false;
    }
    if (unchangeable.isSet())
        MostrarError(windowTitle(), unchangeable.number, unchangeable.description);
    // Gives true only when the database ended up open.
    return Db::isOpen();
}

void MainWindow::actualizarDisponibles() {
    for (const OperationItem& entry : m_operationItems)
        entry.item->setEnabled(TypeChooser::disponible(entry.tipo, entry.accion));
    const bool customers = WindowRegistry::has(WindowRegistry::kAnyType, Kind::CustomerWindow);
    // The Clients menu item and its toolbar button always share one state.
    findChild<QAction*>(QStringLiteral("clientes"))->setEnabled(customers);
    botonBarra(QStringLiteral("GestioClients"))->setEnabled(customers);
    findChild<QAction*>(QStringLiteral("empresa"))
        ->setEnabled(WindowRegistry::has(WindowRegistry::kAnyType, Kind::CompanyWindow));
    // The update button is enabled only when an update-window opener is set.
    botonBarra(QStringLiteral("Actualitzar"))->setEnabled(hasUpdateWindowOpener());
}

void MainWindow::marcarActualizacionOpcional() {
    // Changes only the button's text; whether it is enabled is still decided by
    // actualizarDisponibles.
    botonBarra(QStringLiteral("Actualitzar"))->setText(QStringLiteral("(1) Actualitzar"));
}

void MainWindow::mostrarSoloActualizarYSalir() {
    // Hides every menu of the bar. Toolbar buttons are then matched by their data key, so only
    // Actualitzar and Sortir stay visible.
    for (QAction* menu : menuBar()->actions())
        menu->setVisible(false);
    const QStringList kept{QStringLiteral("Actualitzar"), QStringLiteral("Sortir")};
    for (QAction* button : findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions())
        button->setVisible(kept.contains(button->data().toString()));
}

TypeChooser* MainWindow::selector() {
    // Made on first use and kept afterwards, so the chosen action and window state carry over
    // between uses.
    if (!m_chooser)
        m_chooser = new TypeChooser;
    return m_chooser;
}

void MainWindow::operacion(int accion, int tipo) {
    if (!baseDatosAPunt())
        return;
    // The global Accion must be set before the chooser runs, because ejecutarTipo is called right
    // after.
    Accion = accion;
    selector()->ejecutarTipo(tipo);
}

void MainWindow::mostrarSelector(int accion, const QString& etiqueta) {
    if (!baseDatosAPunt())
        return;
    Accion = accion;
    TypeChooser* chooser = selector();
    chooser->setWindowTitle(chooser->windowTitle() + etiqueta);
    // Buttons are refreshed for the new action before the window shows.
    chooser->actualizarBotones();
    // Shown, or brought back where the user minimised it.
    chooser->showNormal();
    chooser->raise();
    chooser->activateWindow();
}

// Dispatches on the key given to afegirBoto. An unknown key does nothing.
void MainWindow::Toolbar1_ButtonClick(const QString& key) {
    if (key == QLatin1String("GestioClients")) {
        clientes_Click();
    } else if (key == QLatin1String("CrearProjecte")) {
        mostrarSelector(AccionCrear, QStringLiteral(" -CREAR-"));
    } else if (key == QLatin1String("VisualitzarProjecte")) {
        mostrarSelector(AccionVisualizar, QStringLiteral(" -VISUALITZAR-"));
    } else if (key == QLatin1String("ImprimirProjecte")) {
        mostrarSelector(AccionImprimir, QStringLiteral(" -IMPRIMIR-"));
    } else if (key == QLatin1String("croquis")) {
        iniciarCroquis();
    } else if (key == QLatin1String("Remoto")) {
        const QString program = programSetting(QStringLiteral("Remota"), QStringLiteral("Remota"));
        // A program that cannot be launched is reported as error 53 with the name that was tried.
        if (!LanzarPrograma(program))
            MostrarError(windowTitle(), kFileNotFound,
                         QStringLiteral("No s'ha trobat el fitxer: ") + program);
    } else if (key == QLatin1String("Actualitzar")) {
        // Both web buttons check the connection before opening anything.
        if (!HayConexionInternet()) {
            MsgBox(QStringLiteral("Atenció, no hi ha connexió a Internet ..."),
                   MsgStyle::vbCritical, QStringLiteral("Info"));
            return;
        }
        openUpdateWindow(this);
    } else if (key == QLatin1String("CanalEmpresa")) {
        if (!HayConexionInternet()) {
            MsgBox(QStringLiteral("Atenció, no hi ha connexió a Internet ..."),
                   MsgStyle::vbCritical, QStringLiteral("Info"));
            return;
        }
        (new DeclarationPagesWindow(this))->exec();
    } else if (key == QLatin1String("TramitGremis")) {
        (new GuildProcedureWindow(this))->exec();
    } else if (key == QLatin1String("Sortir")) {
        Sortir_Click();
    }
}

void MainWindow::empresa_Click() {
    if (!baseDatosAPunt())
        return;
    if (!WindowRegistry::open(WindowRegistry::kAnyType, Kind::CompanyWindow))
        MostrarError(windowTitle(), kCannotOpen, QStringLiteral("No s'ha pogut obrir la finestra"));
}

void MainWindow::clientes_Click() {
    if (!baseDatosAPunt())
        return;
    WindowRegistry::openModal(WindowRegistry::kAnyType, Kind::CustomerWindow);
}

void MainWindow::Croquis_Click() {
    iniciarCroquis();
}

// Launches the sketch program from the ini setting with one fixed argument. Gives false after
// showing error 53 when the launch fails.
bool MainWindow::iniciarCroquis() {
    const QString program = programSetting(QStringLiteral("Croquis"), QStringLiteral("Croquis"));
    if (LanzarPrograma(program, {QStringLiteral("VESK")}))
        return true;
    MostrarError(windowTitle(), kFileNotFound,
                 QStringLiteral("No s'ha trobat el fitxer: ") + program);
    return false;
}

void MainWindow::version_Click() {
    (new VersionWindow(this))->exec();
}

void MainWindow::info_Click() {
    (new InformationWindow(this))->exec();
}

void MainWindow::Sortir_Click() {
    close();
}

bool MainWindow::event(QEvent* event) {
    const QEvent::Type type = event->type();
    // While a modal window blocks this one, the menu bar and toolbar are disabled, and they come
    // back when it is unblocked.
    if (type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked) {
        const bool free = type == QEvent::WindowUnblocked;
        menuBar()->setEnabled(free);
        if (auto* bar = findChild<QToolBar*>(QStringLiteral("Toolbar1")))
            bar->setEnabled(free);
    }
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Disabled, the window waits for the window that disabled it: the window
    // manager's close (close box, Alt+F4, its menu) is refused, and what is
    // typed there stays. The program's own ends still close it.
    if (event->spontaneous() && !isEnabled()) {
        event->ignore();
        return;
    }
    // Closing the main window unloads every other window of the program; one
    // that refuses is skipped.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // Hidden windows are skipped, except the chooser, which gets a close even when hidden.
        if (window == this || (!window->isVisible() && window != m_chooser))
            continue;
        window->close();
    }
    if (m_chooser)
        m_chooser->deleteLater();
    event->accept();
}
