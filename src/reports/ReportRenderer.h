#pragma once

#include "reports/ReportData.h"
#include "reports/ReportTemplate.h"
#include "reports/SheetPicture.h"

#include <QHash>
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
    // Reads the pictures of the template's image elements, once: the sheet
    // paints them, and a PDF embeds them, from the bytes read here.
    ReportRenderer(ReportTemplate report, ReportData data);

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

    // The pictures the sheet shows, by their file.
    const QHash<QString, SheetPicture::Picture>& pictures() const { return m_pictures; }
    // What the user is told of the first picture the sheet cannot print;
    // empty when it can print them all.
    QString pictureFailure() const;

    // The file an image element shows over the data; empty for none (a
    // blank path, or an element whose condition leaves it out).
    static QString imageFile(const ReportElement& element, const ReportData& data);

private:
    ReportTemplate m_template;
    ReportData m_data;
    QHash<QString, SheetPicture::Picture> m_pictures;
};
