/*
 * Builds a top-level window that shows each prepared sheet in its own tab: a ReportViewer when the
 * sheet was prepared, and a label with the reason when it was not. addSheet appends to m_sheets,
 * m_viewers and the tabs together, so one index addresses the same sheet in all three, and failed
 * sheets hold nullptr in m_viewers. Toolbar actions move between tabs, zoom every viewer, and
 * print or export from the renderers kept in m_sheets. The page label and the scroll to the top
 * follow each tab change.
 */
#include "reports/ProjectSheetsWindow.h"

#include "common/Messages.h"
#include "common/WindowPlacement.h"
#include "reports/PrintRun.h"
#include "reports/ReportEngine.h"
#include "reports/ReportViewer.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Adds a text-only action to the toolbar with an object name and a shortcut. The default empty
// QKeySequence leaves the action without a shortcut.
QAction* action(QToolBar* bar, const QString& name, const QString& text,
                const QKeySequence& keys = QKeySequence()) {
    QAction* a = bar->addAction(text);
    a->setObjectName(name);
    a->setShortcut(keys);
    return a;
}

} // namespace

ProjectSheetsWindow::ProjectSheetsWindow(const QString& title, QWidget* owner)
    : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("frmVisorProjecte"));
    // The window deletes itself, together with its sheets and viewers, when it is closed,
    // including through Escape.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("barraVisor"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(action(bar, QStringLiteral("actAnterior"), QStringLiteral("◀ Full anterior"),
                   QKeySequence(Qt::Key_PageUp)),
            &QAction::triggered, this, [this] { goToSheet(currentSheet() - 1); });
    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("lblFull"));
    bar->addWidget(m_page);
    connect(action(bar, QStringLiteral("actSeguent"), QStringLiteral("Full següent ▶"),
                   QKeySequence(Qt::Key_PageDown)),
            &QAction::triggered, this, [this] { goToSheet(currentSheet() + 1); });
    bar->addSeparator();
    connect(action(bar, QStringLiteral("actAmplada"), QStringLiteral("Ajustar a l'amplada")),
            &QAction::triggered, this, &ProjectSheetsWindow::fitWidth);
    connect(action(bar, QStringLiteral("actPagina"), QStringLiteral("Pàgina sencera")),
            &QAction::triggered, this, &ProjectSheetsWindow::fitPage);
    connect(
        action(bar, QStringLiteral("actAmpliar"), QStringLiteral("Ampliar"), QKeySequence::ZoomIn),
        &QAction::triggered, this, [this] {
            // viewer() gives nullptr for a sheet that failed, and for index -1 when there are no
            // tabs, so zooming does nothing there.
            if (ReportViewer* v = viewer(currentSheet()))
                v->zoomIn();
        });
    connect(
        action(bar, QStringLiteral("actReduir"), QStringLiteral("Reduir"), QKeySequence::ZoomOut),
        &QAction::triggered, this, [this] {
            if (ReportViewer* v = viewer(currentSheet()))
                v->zoomOut();
        });
    bar->addSeparator();
    connect(
        action(bar, QStringLiteral("actImprimir"), QStringLiteral("Imprimir"), QKeySequence::Print),
        &QAction::triggered, this, &ProjectSheetsWindow::imprimir);
    connect(action(bar, QStringLiteral("actPdf"), QStringLiteral("PDF")), &QAction::triggered, this,
            &ProjectSheetsWindow::exportarPdf);
    // Escape closes the viewer, as its close box does.
    auto* tancar = new QAction(QStringLiteral("Tancar"), this);
    tancar->setObjectName(QStringLiteral("actTancar"));
    tancar->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(tancar);
    connect(tancar, &QAction::triggered, this, &QWidget::close);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabFulls"));
    m_tabs->setDocumentMode(true);
    // On every tab change the label shows the new position and the newly shown sheet starts at its
    // top.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        updatePageLabel();
        showTopOfCurrent();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_tabs);
    // A page wide enough to read, as tall as the screen allows with the
    // window's frame.
    resize(900, 1100);
    WindowPlacement::centreWhenShown(this, owner);
}

void ProjectSheetsWindow::addSheet(PreparedSheet sheet) {
    const SheetDef* def = sheet.def;
    const SheetArgs& args = sheet.sheet.args;
    // The tab names the sheet; the window's caption, the same for every
    // sheet of a certificate, is its tip.
    QString caption = def ? def->caption : sheet.sheet.window;
    // A non-empty captionVista for these args replaces the default caption. It is called twice,
    // once to test and once to take the text.
    if (def && def->captionVista && !def->captionVista(args).isEmpty())
        caption = def->captionVista(args);
    // Every occurrence of "Imprimir " is removed from the caption, not only a leading one.
    caption.remove(QStringLiteral("Imprimir "));
    // This must run before the sheet is appended, because tabName numbers the sheet by counting
    // the sheets of the same kind already held.
    const QString name = tabName(sheet.sheet);
    QWidget* page = nullptr;
    if (sheet.status) {
        auto* v = new ReportViewer(m_tabs);
        v->view(sheet.report);
        m_viewers.append(v);
        page = v;
    } else {
        auto* why = new QLabel(
            QStringLiteral("No s'ha pogut preparar el full.\n%1").arg(sheet.status.message()),
            m_tabs);
        why->setAlignment(Qt::AlignCenter);
        why->setWordWrap(true);
        // The null entry keeps m_viewers aligned, index for index, with the tabs and m_sheets.
        m_viewers.append(nullptr);
        page = why;
    }
    m_sheets.append(std::move(sheet));
    // addTab returns the new tab's index, which is used directly to set its tooltip.
    m_tabs->setTabToolTip(m_tabs->addTab(page, name), caption);
    updatePageLabel();
}

QString ProjectSheetsWindow::tabName(const ReportSheets::ProjectSheet& sheet) const {
    const auto sameKind = [&sheet](const PreparedSheet& s) {
        return s.sheet.declaracio == sheet.declaracio;
    };
    // For example, with two certificate sheets and one declaration already added, a new
    // certificate sheet counts 2 + 1 and is named "Full 3", and a new declaration is named
    // "Declaració responsable 2".
    const auto number = std::count_if(m_sheets.cbegin(), m_sheets.cend(), sameKind) + 1;
    return (sheet.declaracio ? QStringLiteral("Declaració responsable %1")
                             : QStringLiteral("Full %1"))
        .arg(number);
}

QString ProjectSheetsWindow::sheetName(int sheet) const {
    return m_tabs->tabText(sheet);
}

int ProjectSheetsWindow::sheetCount() const {
    return m_tabs->count();
}

int ProjectSheetsWindow::currentSheet() const {
    return m_tabs->currentIndex();
}

ReportViewer* ProjectSheetsWindow::viewer(int sheet) const {
    // QList::value returns nullptr for any index out of range, including -1.
    return m_viewers.value(sheet, nullptr);
}

void ProjectSheetsWindow::goToSheet(int sheet) {
    if (sheet >= 0 && sheet < sheetCount())
        m_tabs->setCurrentIndex(sheet);
}

void ProjectSheetsWindow::fitWidth() {
    m_fitPage = false;
    // The fit is applied to every viewer, not only the current one, so switching tabs keeps the
    // same fit.
    for (ReportViewer* v : m_viewers)
        if (v)
            v->fitWidth();
    showTopOfCurrent();
}

void ProjectSheetsWindow::fitPage() {
    m_fitPage = true;
    for (ReportViewer* v : m_viewers)
        if (v)
            v->fitPage();
    showTopOfCurrent();
}

ReportStatus ProjectSheetsWindow::produce(const QString& carpeta) const {
    // last keeps its default-constructed value unless some sheet reports a failure, and each
    // failure overwrites it, so the last failure reported is returned.
    ReportStatus last;
    PdfBatch files;
    for (const PreparedSheet& sheet : m_sheets) {
        // Sheets without a definition are skipped, both here and when printing.
        if (!sheet.def)
            continue;
        ReportEngine::exportInto(files, *sheet.def, sheet.sheet.args, sheet.status, sheet.report,
                                 carpeta, [&last](const ReportStatus& status) {
                                     if (!status)
                                         last = status;
                                 });
    }
    // All sheets are added to one batch before finish() is called, and last is read only after
    // finish().
    files.finish();
    return last;
}

void ProjectSheetsWindow::imprimir() {
    // PrintRun asks the printer in its constructor. A printer that takes no jobs ends the print
    // here with one message, and no job is sent.
    PrintRun run;
    if (!run.refusal().isEmpty()) {
        MsgBox(run.refusal(), MsgStyle::vbCritical, windowTitle());
        return;
    }
    QStringList failures;
    for (const PreparedSheet& sheet : m_sheets) {
        if (!sheet.def)
            continue;
        // Each job is named like the sheet's PDF file: the certificate number followed by the
        // sheet's suffix.
        const QString name = QString::number(sheet.sheet.args.n) + sheet.sheet.pdfSuffix;
        // Each sheet is printed as one copy. Failures to prepare a sheet come back here and are
        // listed; printer refusals are kept and reported by the run.
        const ReportStatus status = run.print(sheet.status, sheet.report, 1, name);
        if (!status)
            failures << name + QStringLiteral(": ") + status.message();
    }
    run.tell(failures, QStringLiteral("No s'ha pogut imprimir tota la documentació:"),
             windowTitle());
}

void ProjectSheetsWindow::exportarPdf() {
    const QString carpeta = SeleccionarCarpeta(QStringLiteral("Carpeta dels fitxers PDF"));
    // An empty folder ends the export without any message.
    if (carpeta.isEmpty())
        return;
    const ReportStatus status = produce(carpeta);
    if (!status)
        MsgBox(status.message(), MsgStyle::vbCritical, windowTitle());
    else
        MsgBox(QStringLiteral("Documentació generada correctament a la carpeta: ") + carpeta,
               MsgStyle::vbInformation, QStringLiteral("Info"));
}

void ProjectSheetsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The preview lays its page out once it has its size: the top of the
    // first sheet is shown after that.
    QTimer::singleShot(0, this, &ProjectSheetsWindow::showTopOfCurrent);
}

void ProjectSheetsWindow::updatePageLabel() {
    // With no tabs, currentSheet() is -1, so the label reads "Full 0 de 0".
    m_page->setText(QStringLiteral(" Full %1 de %2 ").arg(currentSheet() + 1).arg(sheetCount()));
}

void ProjectSheetsWindow::showTopOfCurrent() {
    // Called on every tab change, on each change of fit, and once after the window is shown.
    if (ReportViewer* v = viewer(currentSheet()))
        v->showTop();
}
