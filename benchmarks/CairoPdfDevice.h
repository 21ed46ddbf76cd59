/*
 * Holds a cairo PDF surface that writes into m_bytes through the static append callback, plus a
 * cairo context scaled so one device unit is 1/600 inch. A QPainter opened on the device gets the
 * nested Engine, which keeps only the pen and brush from state changes and replays each path,
 * polygon, rectangle, line, text run or image onto that shared context. Shapes end in
 * paintCurrentPath, which fills with the brush color and then strokes with the pen. Sheets are
 * separated by newPage, and finish, run explicitly or by the destructor, must come before bytes()
 * holds a complete document.
 */
#pragma once

// A paint device that hands what a QPainter draws (paths, rectangles, lines,
// text runs as laid out, pictures) to cairo's PDF surface, so that the very
// sheets the program paints can be written by cairo: a yardstick for the
// program's PDF output. Pages are A4 at 600 units per inch, as the sheets'
// QPdfWriter has them; the document goes to memory.

#include <QByteArray>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTextItem>

#include <cairo-pdf.h>
#include <cairo.h>

class CairoPdfDevice : public QPaintDevice {
public:
    static constexpr double kDpi = 600;
    static constexpr double kWidthMm = 210;
    static constexpr double kHeightMm = 297;

    CairoPdfDevice() : m_engine(this) {
        // The page is given in points: 210 / 25.4 * 72 ≈ 595.3 wide and 297 / 25.4 * 72 ≈ 841.9
        // high.
        m_surface = cairo_pdf_surface_create_for_stream(
            &CairoPdfDevice::append, &m_bytes, kWidthMm / 25.4 * 72, kHeightMm / 25.4 * 72);
        m_cr = cairo_create(m_surface);
        // The factor 72 / 600 = 0.12 turns device units into points, so the 4960-unit width from
        // metric() lands on about 595.2 points.
        cairo_scale(m_cr, 72 / kDpi, 72 / kDpi);
    }
    ~CairoPdfDevice() override { finish(); }
    CairoPdfDevice(const CairoPdfDevice&) = delete;
    CairoPdfDevice& operator=(const CairoPdfDevice&) = delete;

    void newPage() { cairo_show_page(m_cr); }
    // Ends the document; its bytes are in bytes().
    void finish() {
        // A null context means finish already ran, so the destructor's call after an explicit
        // finish does nothing.
        if (!m_cr)
            return;
        cairo_destroy(m_cr);
        // Finishing the surface flushes its remaining output through append before the surface is
        // destroyed.
        cairo_surface_finish(m_surface);
        cairo_surface_destroy(m_surface);
        m_cr = nullptr;
    }
    const QByteArray& bytes() const { return m_bytes; }

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            // 210 / 25.4 * 600 = 4960.6, truncated to 4960; the height works out the same way,
            // 7015.7 truncated to 7015.
            return int(kWidthMm / 25.4 * kDpi);
        case PdmHeight:
            return int(kHeightMm / 25.4 * kDpi);
        case PdmWidthMM:
            return int(kWidthMm);
        case PdmHeightMM:
            return int(kHeightMm);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return int(kDpi);
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(CairoPdfDevice* device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }

        // Only the pen and brush are tracked; any other state change is dropped.
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyPen)
                m_pen = state.pen();
            if (state.state() & DirtyBrush)
                m_brush = state.brush();
        }

        void drawPath(const QPainterPath& path) override {
            cairo_t* cr = m_device->m_cr;
            cairo_new_path(cr);
            for (int i = 0; i < path.elementCount(); ++i) {
                const QPainterPath::Element e = path.elementAt(i);
                if (e.isMoveTo()) {
                    cairo_move_to(cr, e.x, e.y);
                } else if (e.isLineTo()) {
                    cairo_line_to(cr, e.x, e.y);
                } else if (e.isCurveTo()) {
                    // In QPainterPath a curveTo element holds the first control point, and the
                    // next two elements hold the second control point and the end point, so i += 2
                    // skips them.
                    const QPainterPath::Element c2 = path.elementAt(i + 1);
                    const QPainterPath::Element end = path.elementAt(i + 2);
                    cairo_curve_to(cr, e.x, e.y, c2.x, c2.y, end.x, end.y);
                    i += 2;
                }
            }
            paintCurrentPath(path.fillRule() == Qt::WindingFill);
        }

        void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
            cairo_t* cr = m_device->m_cr;
            cairo_new_path(cr);
            for (int i = 0; i < count; ++i)
                (i == 0 ? cairo_move_to : cairo_line_to)(cr, points[i].x(), points[i].y());
            // A polyline stays open and, through fill = false, is stroked only.
            if (mode != PolylineMode)
                cairo_close_path(cr);
            paintCurrentPath(mode == WindingMode, mode != PolylineMode);
        }

        void drawRects(const QRectF* rects, int count) override {
            cairo_t* cr = m_device->m_cr;
            for (int i = 0; i < count; ++i) {
                cairo_new_path(cr);
                cairo_rectangle(cr, rects[i].x(), rects[i].y(), rects[i].width(),
                                rects[i].height());
                // Each rectangle is its own path, filled with the even-odd rule and stroked.
                paintCurrentPath(false);
            }
        }

        void drawLines(const QLineF* lines, int count) override {
            cairo_t* cr = m_device->m_cr;
            for (int i = 0; i < count; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, lines[i].x1(), lines[i].y1());
                cairo_line_to(cr, lines[i].x2(), lines[i].y2());
                // Lines are stroked only and never filled.
                paintCurrentPath(false, false);
            }
        }

        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            cairo_t* cr = m_device->m_cr;
            const QFont font = item.font();
            cairo_select_font_face(cr, font.family().toUtf8().constData(),
                                   font.italic() ? CAIRO_FONT_SLANT_ITALIC
                                                 : CAIRO_FONT_SLANT_NORMAL,
                                   font.bold() ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            // A pixel size is already in device units. A point size is converted to units, so 10
            // pt becomes 10 * 600 / 72 ≈ 83.3.
            const double size =
                font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kDpi / 72;
            cairo_set_font_size(cr, size);
            cairo_set_source_rgb(cr, m_pen.color().redF(), m_pen.color().greenF(),
                                 m_pen.color().blueF());
            // Text takes the pen color, and its origin is set at p, the text item's baseline
            // position.
            cairo_move_to(cr, p.x(), p.y());
            cairo_show_text(cr, item.text().toUtf8().constData());
        }

        void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                       Qt::ImageConversionFlags) override {
            // The source rectangle is cut out and converted to premultiplied ARGB32, the layout
            // cairo's ARGB32 expects. The cairo surface borrows argb's bits, so argb must outlive
            // it.
            QImage argb =
                image.copy(sr.toRect()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            cairo_surface_t* picture =
                cairo_image_surface_create_for_data(argb.bits(), CAIRO_FORMAT_ARGB32, argb.width(),
                                                    argb.height(), int(argb.bytesPerLine()));
            cairo_t* cr = m_device->m_cr;
            cairo_save(cr);
            cairo_translate(cr, r.x(), r.y());
            // Scales the image's pixels onto the target rectangle, so 100 pixels drawn into 50
            // units gives 0.5. The save/restore pair keeps this transform off later drawing.
            cairo_scale(cr, r.width() / argb.width(), r.height() / argb.height());
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(picture);
        }

        void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override {
            drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
        }

    private:
        void paintCurrentPath(bool winding, bool fill = true) {
            cairo_t* cr = m_device->m_cr;
            cairo_set_fill_rule(cr, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
            const bool stroke = m_pen.style() != Qt::NoPen;
            // With a pen still to stroke, fill_preserve keeps the path alive for the stroke that
            // follows.
            if (fill && m_brush.style() != Qt::NoBrush) {
                const QColor c = m_brush.color();
                cairo_set_source_rgb(cr, c.redF(), c.greenF(), c.blueF());
                if (stroke)
                    cairo_fill_preserve(cr);
                else
                    cairo_fill(cr);
            }
            if (stroke) {
                const QColor c = m_pen.color();
                cairo_set_source_rgb(cr, c.redF(), c.greenF(), c.blueF());
                // Widths under one unit, including a zero-width pen, are drawn one unit (1/600
                // inch) wide.
                cairo_set_line_width(cr, std::max(1.0, m_pen.widthF()));
                cairo_stroke(cr);
            }
            // Clears any path left by a fill-only or skipped draw, so the next draw starts fresh.
            cairo_new_path(cr);
        }

        CairoPdfDevice* m_device;
        QPen m_pen;
        QBrush m_brush;
    };

    // The closure is m_bytes. Every chunk cairo emits is appended to it, and success is always
    // reported.
    static cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
        static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data),
                                                  qsizetype(length));
        return CAIRO_STATUS_SUCCESS;
    }

    QByteArray m_bytes;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    // It is mutable because paintEngine() is const yet must return a non-const engine pointer.
    mutable Engine m_engine;
};
