#pragma once

#include <QMainWindow>
#include <QPointer>

namespace Db {
struct Error;
}

class QAction;
class QMenu;
class TypeChooser;

// The main window (MDIfrmMain): the maximised frame from which every piece of
// work begins. Showing it the first time runs its loading: the schema upkeep,
// the folder "butlletins" and the version in the caption. Closing it closes
// every other window and ends the program; while a window has it disabled,
// the window manager cannot close it. Every other window stays above it
// (TransientWindows). A database another program held at the start is
// opened, and brought up to date, by the first operation that finds it free.
//
// The sketch-drawing and remote-assistance programs are settings of vesk.ini:
//   [PROGRAMES] Croquis  (default "Croquis", started with the argument VESK)
//   [PROGRAMES] Remota   (default "Remota")
// A name without a folder is looked for in the program folder, then on PATH.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // An optional update is waiting: the button "Actualitzar" reads
    // "(1) Actualitzar" (it still opens the update window, by its key).
    void marcarActualizacionOpcional();
    // A mandatory update: every menu and every toolbar button is hidden but
    // "Actualitzar" and "Sortir".
    void mostrarSoloActualizarYSalir();

    // The toolbar button with a key ("GestioClients", "CrearProjecte", ...).
    QAction* botonBarra(const QString& key) const;
    // The chooser, when it is loaded (shown or hidden).
    TypeChooser* selectorTipos() const { return m_chooser; }

    // The toolbar's click handler, by the button's key.
    void Toolbar1_ButtonClick(const QString& key);

    // Menu handlers.
    void empresa_Click();
    void clientes_Click();
    void Croquis_Click();
    void version_Click();
    void info_Click();
    void Sortir_Click();

    // The main window's loading; runs once, before the window first shows.
    void MDIForm_Load();
    // True when the loading could not bring the database up to date: the
    // user has been told, the database is closed and the window does not
    // show; the program ends.
    bool baseDatosInutil() const { return m_baseDatosInutil; }

    // Enables each entry by what the window table holds (and the update hook).
    void actualizarDisponibles();

    void setVisible(bool visible) override;

protected:
    // A modal window up (the customer window, a message) greys the menu bar
    // and the tool bar, as a form that disables this window does: what does
    // nothing looks so.
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void crearMenus();
    void crearBarra();
    void afegirBoto(const QString& key, const QString& caption, const QString& tooltip,
                    int iconIndex);
    void operacion(int accion, int tipo);
    void mostrarSelector(int accion, const QString& etiqueta);
    TypeChooser* selector();
    bool iniciarCroquis();
    // The schema upkeep; false (after telling the user) when it failed. A
    // file another program held is closed again, to be opened when free.
    bool actualizarBaseDatos();
    // The loading's steps on an open database: the upkeep, then whether the
    // file takes changes (why not in `unchangeable`). False when the program
    // cannot work on it.
    bool prepararBaseDatos(Db::Error* unchangeable);
    // Before an operation: a database another program held is opened, and
    // brought up to date, once it is free. False (after telling the user)
    // while it is still held.
    bool baseDatosAPunt();

    QPointer<TypeChooser> m_chooser;
    // Each project item of the operation submenus, with what it does.
    struct OperationItem {
        QAction* item;
        int accion;
        int tipo;
    };
    QList<OperationItem> m_operationItems;
    bool m_loaded = false;
    bool m_baseDatosInutil = false;
    bool m_baseDatosRetinguda = false; // another program held it: not open yet
};
