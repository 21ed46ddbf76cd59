#pragma once

#include "reports/ReportRenderer.h"

#include <QPrintPreviewWidget>

#include <memory>

class QPrinter;

// The viewer of the report windows (CRViewer1): a print preview of one A4
// portrait sheet, read-only, fitted to the window's width.
class ReportViewer : public QPrintPreviewWidget {
    Q_OBJECT

public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // Shows a sheet; returns once the preview is rendered.
    void view(ReportRenderer report);
    // Scrolls to the top of the page (the preview centres a page taller than
    // the view on its middle).
    void showTop();

private:
    ReportViewer(std::unique_ptr<QPrinter> printer, QWidget* parent);
    void paintSheet(QPrinter* printer);

    std::unique_ptr<QPrinter> m_printer;
    ReportRenderer m_report;
};
