/*
 * Builds the print preview for the report viewers. A high-resolution printer in PDF format, with
 * its page set up by ReportRenderer::setupPage, is handed to a QPrintPreviewWidget subclass, which
 * owns it. Whenever Qt asks for the page, the widget opens a painter on the target printer and
 * passes it to the caller's paint function. act() then drives any such widget, and does nothing
 * for a widget that is not a QPrintPreviewWidget.
 */
#include "reports/SheetPreview.h"

#include "reports/ReportRenderer.h"

#include <QPrintPreviewWidget>
#include <QPrinter>

#include <memory>

namespace {

// The preview's paper: A4 portrait, the whole sheet. It never prints itself.
std::unique_ptr<QPrinter> previewPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // With PDF output the printer is tied to no printing device, so the preview needs no installed
    // printer.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setFullPage(true);
    ReportRenderer::setupPage(printer.get());
    return printer;
}

class Preview : public QPrintPreviewWidget {
public:
    // The base class is built from printer.get() before m_printer takes the pointer by move,
    // because bases are built before members; the widget itself only points at the printer, and
    // m_printer keeps it alive as long as the widget.
    Preview(std::unique_ptr<QPrinter> printer, QWidget* parent,
            std::function<void(QPainter&)> paint)
        : QPrintPreviewWidget(printer.get(), parent), m_printer(std::move(printer)),
          m_paint(std::move(paint)) {
        setObjectName(QStringLiteral("CRViewer1"));
        setZoomMode(QPrintPreviewWidget::FitToWidth);
        connect(this, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) {
            QPainter painter(target);
            m_paint(painter);
        });
    }

private:
    std::unique_ptr<QPrinter> m_printer;
    std::function<void(QPainter&)> m_paint;
};

} // namespace

QWidget* SheetPreview::create(QWidget* parent, std::function<void(QPainter&)> paint) {
    return new Preview(previewPrinter(), parent, std::move(paint));
}

void SheetPreview::act(QWidget* preview, Action action) {
    auto* widget = qobject_cast<QPrintPreviewWidget*>(preview);
    if (!widget)
        return;
    switch (action) {
    case Action::Refresh:
        widget->updatePreview();
        break;
    case Action::FitWidth:
        widget->setZoomMode(QPrintPreviewWidget::FitToWidth);
        break;
    case Action::FitPage:
        widget->setZoomMode(QPrintPreviewWidget::FitInView);
        break;
    case Action::ZoomIn:
        widget->zoomIn();
        break;
    case Action::ZoomOut:
        widget->zoomOut();
        break;
    }
}
