#include "reports/ReportViewer.h"

#include <QGraphicsView>
#include <QPainter>
#include <QScrollBar>
#include <QPrinter>

namespace {

// The preview's paper: A4 portrait, the whole sheet. It never prints itself.
std::unique_ptr<QPrinter> previewPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setFullPage(true);
    ReportRenderer::setupPage(printer.get());
    return printer;
}

} // namespace

ReportViewer::ReportViewer(QWidget* parent) : ReportViewer(previewPrinter(), parent) {}

ReportViewer::ReportViewer(std::unique_ptr<QPrinter> printer, QWidget* parent)
    : QPrintPreviewWidget(printer.get(), parent), m_printer(std::move(printer)) {
    setObjectName(QStringLiteral("CRViewer1"));
    setZoomMode(QPrintPreviewWidget::FitToWidth);
    connect(this, &QPrintPreviewWidget::paintRequested, this, &ReportViewer::paintSheet);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::view(ReportRenderer report) {
    m_report = std::move(report);
    updatePreview();
}

void ReportViewer::showTop() {
    if (auto* view = findChild<QGraphicsView*>())
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
}

void ReportViewer::paintSheet(QPrinter* printer) {
    QPainter painter(printer);
    m_report.paint(painter);
}
