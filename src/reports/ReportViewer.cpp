/*
 * Shows a sheet through a preview widget from SheetPreview::create, whose paint callback draws the
 * ReportRenderer kept in m_report. view() swaps in a new renderer and asks the preview to refresh,
 * and the fit and zoom methods pass their action to it. When no preview can be made, a centred
 * label explaining why takes its place.
 */
#include "reports/ReportViewer.h"

#include "reports/SheetPreview.h"

#include <QGraphicsView>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The callback reads m_report each time it paints, so a refresh after view() draws the new
    // sheet.
    m_preview = SheetPreview::create(this, [this](QPainter& painter) { m_report.paint(painter); });
    if (m_preview) {
        layout->addWidget(m_preview);
        return;
    }
    auto* message = new QLabel(QStringLiteral("No es pot mostrar el full: no s'ha pogut carregar "
                                              "la impressió del programa."),
                               this);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    layout->addWidget(message);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::view(ReportRenderer report) {
    m_report = std::move(report);
    SheetPreview::act(m_preview, SheetPreview::Action::Refresh);
}

void ReportViewer::showTop() {
    // Looks up the first QGraphicsView child instead of going through m_preview; with none found
    // nothing scrolls.
    if (auto* view = findChild<QGraphicsView*>())
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
}

void ReportViewer::fitWidth() {
    SheetPreview::act(m_preview, SheetPreview::Action::FitWidth);
}

void ReportViewer::fitPage() {
    SheetPreview::act(m_preview, SheetPreview::Action::FitPage);
}

void ReportViewer::zoomIn() {
    SheetPreview::act(m_preview, SheetPreview::Action::ZoomIn);
}

void ReportViewer::zoomOut() {
    SheetPreview::act(m_preview, SheetPreview::Action::ZoomOut);
}
