#pragma once

#include "reports/ReportData.h"
#include "reports/ReportTemplate.h"

#include <QString>

class QPagedPaintDevice;
class QPainter;
class QFont;
class QPaintDevice;
class QRectF;
struct TextStyle;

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

    // The smallest size, in points, a value is printed at to fit its box.
    static constexpr double kMinimumTextSize = 6.0;
    // Fits a text into a box of the device: sets the font's size (from the
    // style's down to kMinimumTextSize) and returns the drawText flags that
    // wrap it inside the box.
    static int fitText(const QString& text, const QRectF& box, QPaintDevice* device,
                       const TextStyle& style, QFont* font);

    // The font family of the sheets: the setting [INFORMES] Font of vesk.ini
    // when that font is installed, else a free font of the system.
    static QString fontFamily();

    const ReportTemplate& reportTemplate() const { return m_template; }
    const ReportData& data() const { return m_data; }

private:
    ReportTemplate m_template;
    ReportData m_data;
};
