#pragma once

#include "reports/ReportRenderer.h"

#include <QWidget>

// The viewer of the report windows: a print preview of one A4 portrait sheet
// (the child "CRViewer1"), read-only, fitted to the window's width. When the
// preview cannot be made, it says so instead.
class ReportViewer : public QWidget {
    Q_OBJECT

public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // Shows a sheet; returns once the preview is rendered.
    void view(ReportRenderer report);
    // Scrolls to the top of the page (the preview centres a page taller than
    // the view on its middle).
    void showTop();
    // Fits the whole width, or the whole page.
    void fitWidth();
    void fitPage();
    void zoomIn();
    void zoomOut();

private:
    QWidget* m_preview = nullptr;
    ReportRenderer m_report;
};
