#pragma once

#include "reports/ReportData.h"
#include "reports/ReportTemplate.h"

#include <QString>

class QPagedPaintDevice;
class QPainter;
class QFont;

// Paints one template over its data: one A4 portrait page per call of paint().
class ReportRenderer {
public:
    ReportRenderer() = default;
    ReportRenderer(ReportTemplate report, ReportData data)
        : m_template(std::move(report)), m_data(std::move(data)) {}

    // A4 portrait, the whole sheet addressable (no margins).
    static void setupPage(QPagedPaintDevice* device);
    // Paints the page with an active painter on a device set up as above.
    void paint(QPainter& painter) const;

    // The font family of the sheets: the setting [INFORMES] Font of vesk.ini
    // when that font is installed, else a free font of the system.
    static QString fontFamily();

    const ReportTemplate& reportTemplate() const { return m_template; }
    const ReportData& data() const { return m_data; }

private:
    ReportTemplate m_template;
    ReportData m_data;
};
