/*
 * Keeps at most one live window per sheet name in a static hash of guarded pointers: get() builds
 * a window from the table of sheets, and closeEvent drops its entry. Cargar_Report asks
 * ReportEngine::prepare for a renderer and shows either the sheet or the failure text in place of
 * the viewer. ImprimirReport hands printing or PDF output to ReportEngine::imprimir, then closes
 * the window, which deletes itself. The int and string overloads only pack their values into
 * SheetArgs.
 */
#include "reports/ReportWindow.h"

#include "reports/ReportEngine.h"
#include "reports/ReportSheets.h"

#include "reports/ReportViewer.h"
#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// QPointer entries turn null once their window is deleted, so loaded() returns nullptr both for an
// unknown name and for a deleted window.
QHash<QString, QPointer<ReportWindow>>& instances() {
    static QHash<QString, QPointer<ReportWindow>> windows;
    return windows;
}

// The hourglass for the length of an operation, whatever way it ends.
class BusyCursor {
public:
    // Only a GUI application has a cursor to override; m_set makes the destructor restore only
    // what the constructor set.
    BusyCursor() {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor), m_set = true;
    }
    ~BusyCursor() {
        if (m_set)
            QApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_set = false;
};

// tipo 0 and an empty variante are what the shorter overloads pass for values they do not take.
SheetArgs argsOf(int n, int tipo = 0, const QString& variante = QString()) {
    SheetArgs args;
    args.n = n;
    args.tipo = tipo;
    args.variante = variante;
    return args;
}

} // namespace

ReportWindow* ReportWindow::get(const QString& window) {
    if (ReportWindow* open = loaded(window))
        return open;
    const SheetDef* sheet = ReportSheets::find(window);
    if (!sheet)
        return nullptr;
    // The window keeps a reference to the table's row, not a copy, so the row must stay in the
    // table while the window lives.
    auto* created = new ReportWindow(*sheet); // deletes itself when closed
    instances().insert(window, created);
    return created;
}

ReportWindow* ReportWindow::loaded(const QString& window) {
    return instances().value(window).data();
}

ReportWindow::ReportWindow(const SheetDef& sheet) : m_sheet(sheet) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(sheet.window);
    setWindowTitle(sheet.caption);
    setWindowState(Qt::WindowMaximized);
    resize(970, 936); // the design size, for a window that is restored

    m_viewer = new ReportViewer(this);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblMensaje"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewer);
    layout->addWidget(m_message);
}

ReportStatus ReportWindow::Cargar_Report(int n) {
    return Cargar_Report(argsOf(n));
}

ReportStatus ReportWindow::Cargar_Report(int n, int tipo) {
    return Cargar_Report(argsOf(n, tipo));
}

ReportStatus ReportWindow::Cargar_Report(int n, const QString& variante) {
    return Cargar_Report(argsOf(n, 0, variante));
}

ReportStatus ReportWindow::Cargar_Report(const SheetArgs& args) {
    const BusyCursor busy;
    // captionVista is optional; an empty caption leaves the previous title.
    if (m_sheet.captionVista) {
        const QString caption = m_sheet.captionVista(args);
        if (!caption.isEmpty())
            setWindowTitle(caption);
    }
    // Set before preparing, so templateName() names the template even when preparation fails.
    m_templateName = m_sheet.plantilla(args);
    ReportRenderer report;
    const ReportStatus status = ReportEngine::prepare(m_sheet, args, &report);
    if (!status) {
        showMessage(QStringLiteral("No s'ha pogut preparar el full.\n%1").arg(status.message()));
        return status;
    }
    showReport(std::move(report));
    return status;
}

ReportStatus ReportWindow::ImprimirReport(int n, int copias, const QString& carpeta,
                                          const QString&) {
    return ImprimirReport(argsOf(n), copias, carpeta);
}

ReportStatus ReportWindow::ImprimirReport(int n, int tipo, int copias, const QString& carpeta,
                                          const QString&) {
    return ImprimirReport(argsOf(n, tipo), copias, carpeta);
}

ReportStatus ReportWindow::ImprimirReport(int n, const QString& variante, int copias,
                                          const QString& carpeta, const QString&) {
    return ImprimirReport(argsOf(n, 0, variante), copias, carpeta);
}

ReportStatus ReportWindow::ImprimirReport(const SheetArgs& args, int copias,
                                          const QString& carpeta) {
    ReportStatus status;
    {
        // The inner scope restores the cursor before close() runs.
        const BusyCursor busy;
        status = ReportEngine::imprimir(m_sheet, args, copias, carpeta);
    }
    close(); // unloads: the next call starts from a fresh window
    return status;
}

void ReportWindow::closeEvent(QCloseEvent* event) {
    // Unloaded from now on: the next use of this sheet gets a fresh window,
    // even before this one is deleted.
    if (instances().value(m_sheet.window) == this)
        instances().remove(m_sheet.window);
    QWidget::closeEvent(event);
}

QString ReportWindow::message() const {
    // The label is hidden whenever a sheet is shown, so its old text is never reported then.
    return m_message->isHidden() ? QString() : m_message->text();
}

void ReportWindow::showReport(ReportRenderer report) {
    m_message->hide();
    m_viewer->show();
    m_viewer->view(std::move(report)); // renders now: the sheet is ready on return
}

void ReportWindow::showMessage(const QString& text) {
    // Viewer and label replace each other, so only one of them is ever visible.
    m_viewer->hide();
    m_message->setText(text);
    m_message->show();
}
