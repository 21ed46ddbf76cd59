#include "reports/ReportRenderer.h"

#include "common/ProgramFolder.h"
#include "common/SystemRoutines.h"
#include "reports/ReportFormat.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <mutex>

namespace {

constexpr double kPadding = 0.8; // mm between a text and its box

// Millimetres to the device's units.
class PageMap {
public:
    explicit PageMap(const QPaintDevice* device) : m_scale(device->logicalDpiX() / 25.4) {}
    double operator()(double mm) const { return mm * m_scale; }
    QRectF operator()(const QRectF& r) const {
        return QRectF(r.x() * m_scale, r.y() * m_scale, r.width() * m_scale, r.height() * m_scale);
    }
    QPointF operator()(const QPointF& p) const { return p * m_scale; }

private:
    double m_scale;
};

QFont fontFor(const TextStyle& style, const QString& family) {
    QFont font(family);
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // No shaping: a ligature such as "fi" would reach the text layer as one
    // character, and a search for "Certificat" would miss it.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
    font.setHintingPreference(QFont::PreferNoHinting); // outlines go to paper as they are
    return font;
}

// True when the text, wrapped between words at the width, starts each new
// line after a blank or at a typed line break: never inside a run of
// letters such as "(kcal/h)", where line breaking allows one after the slash.
bool breaksBetweenWords(const QString& text, const QFont& font, QPaintDevice* device,
                        double width) {
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    bool between = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const int end = line.textStart() + line.textLength();
        if (end > 0 && end < laid.size() && !laid.at(end - 1).isSpace() && !laid.at(end).isSpace())
            between = false;
    }
    layout.endLayout();
    return between;
}

class Painter {
public:
    Painter(QPainter& painter, const ReportData& data,
            const QHash<QString, SheetPicture::Picture>& pictures)
        : m_p(painter), m_map(painter.device()), m_data(data), m_pictures(pictures),
          m_family(ReportRenderer::fontFamily()) {}

    void element(const ReportElement& e);

private:
    void text(const QRectF& mm, const QString& text, const TextStyle& style);
    void check(const ReportElement& e);
    void image(const ReportElement& e);
    void table(const ReportElement& e);
    void setPen(double mm) { m_p.setPen(QPen(Qt::black, m_map(mm))); }

    QPainter& m_p;
    PageMap m_map;
    const ReportData& m_data;
    const QHash<QString, SheetPicture::Picture>& m_pictures;
    QString m_family;
};

// The lines of a text run on in one paragraph, each typed line break shown
// as " / ".
QString joinedLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines.join(QStringLiteral(" / "));
}

void Painter::text(const QRectF& mm, const QString& content, const TextStyle& style) {
    if (content.isEmpty())
        return;
    const QRectF box = m_map(mm.adjusted(kPadding, 0, -kPadding, 0));
    QFont font = fontFor(style, m_family);
    QString shown = content;
    int flags = ReportRenderer::fitText(shown, box, m_p.device(), style, &font);
    if ((flags & Qt::TextDontClip) && shown.contains(QLatin1Char('\n'))) {
        // More typed lines than the box holds even at the smallest size: they
        // run on together rather than out of the box.
        shown = joinedLines(shown);
        font = fontFor(style, m_family);
        flags = ReportRenderer::fitText(shown, box, m_p.device(), style, &font);
    }
    m_p.setFont(font);
    m_p.setPen(Qt::black);
    m_p.drawText(box, flags, shown);
}

void Painter::check(const ReportElement& e) {
    setPen(e.pen);
    m_p.setBrush(Qt::NoBrush);
    const QRectF box = m_map(e.rect);
    m_p.drawRect(box);
    const QVariant value = m_data.value(1, 0, e.text.mid(1, e.text.size() - 2));
    const bool yes = e.equals.isEmpty()
                         ? ReportFormat::isYes(value)
                         : value.toString().trimmed().compare(e.equals, Qt::CaseInsensitive) == 0;
    if (!yes)
        return;
    // A letter, not two strokes, so that a reader of the text (a search, a
    // screen reader) knows which options are ticked.
    QFont font = fontFor(TextStyle(), m_family);
    font.setBold(true);
    font.setPixelSize(std::max(1, qRound(box.height() * 0.95)));
    m_p.setFont(font);
    m_p.setPen(Qt::black);
    m_p.drawText(box, Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("X"));
}

void Painter::image(const ReportElement& e) {
    const auto read = m_pictures.constFind(ReportRenderer::imageFile(e, m_data));
    if (read == m_pictures.cend())
        return;
    // Decoded here, and let go once painted: a sheet waiting to be painted
    // holds only the file's bytes.
    const QImage picture = SheetPicture::decode(*read);
    if (picture.isNull())
        return;
    const QRectF area = m_map(e.rect);
    QSizeF size = picture.size();
    size.scale(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.x() + (area.width() - size.width()) / 2,
                        area.y() + (area.height() - size.height()) / 2, size.width(),
                        size.height());
    // The picture goes in with the pixels the box can show at the device's
    // resolution: a larger one is brought down to that, a smaller one is
    // kept as it is (the page scales it, no pixel is invented).
    const QSize shown = target.size().toSize();
    if (picture.width() > shown.width() && picture.height() > shown.height())
        m_p.drawImage(target, picture.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        m_p.drawImage(target, picture);
}

void Painter::table(const ReportElement& e) {
    const int dataRows = e.source > 0 ? m_data.rowCount(e.source) : 0;
    const int rows = std::max(e.rows, dataRows);
    const double width = e.rect.width();
    double y = e.rect.y();
    setPen(e.pen);
    if (e.headerHeight > 0) {
        const QRectF head(e.rect.x(), y, width, e.headerHeight);
        m_p.setBrush(e.fill >= 0 ? QBrush(QColor::fromRgbF(e.fill, e.fill, e.fill)) : QBrush());
        m_p.drawRect(m_map(head));
        m_p.setBrush(Qt::NoBrush);
        double x = e.rect.x();
        for (const TableColumn& c : e.columns) {
            TextStyle style = c.style;
            style.bold = true;
            style.wrap = true;
            style.align = Qt::AlignCenter;
            style.size = std::min(style.size, 7.0);
            text(QRectF(x, y, c.width, e.headerHeight), c.header, style);
            x += c.width;
        }
        y += e.headerHeight;
    }
    for (int r = 0; r < rows; ++r) {
        double x = e.rect.x();
        const bool fromSource = e.source > 0 && r < dataRows;
        for (const TableColumn& c : e.columns) {
            const QRectF cell(x, y, c.width, e.rowHeight);
            if (e.source == 0)
                text(cell, m_data.expand(c.cell, 1, 0, r + 1), c.style);
            else if (fromSource)
                text(cell, m_data.expand(c.cell, e.source, r, r + 1), c.style);
            x += c.width;
        }
        y += e.rowHeight;
    }
    // The grid: outer frame, row and column lines.
    setPen(e.pen);
    m_p.setBrush(Qt::NoBrush);
    const QRectF all(e.rect.x(), e.rect.y(), width, y - e.rect.y());
    m_p.drawRect(m_map(all));
    for (double ly = e.rect.y() + e.headerHeight; ly < y - 0.01; ly += e.rowHeight) {
        if (ly > e.rect.y() + 0.01)
            m_p.drawLine(m_map(QPointF(all.left(), ly)), m_map(QPointF(all.right(), ly)));
    }
    double lx = e.rect.x();
    for (qsizetype i = 0; i + 1 < e.columns.size(); ++i) {
        lx += e.columns[i].width;
        m_p.drawLine(m_map(QPointF(lx, all.top())), m_map(QPointF(lx, all.bottom())));
    }
}

// Whether the element's condition leaves it out: a column named by `when`
// that is blank.
bool leftOut(const ReportElement& e, const ReportData& data) {
    return !e.when.isEmpty() && data.value(1, 0, e.when).toString().trimmed().isEmpty();
}

void Painter::element(const ReportElement& e) {
    if (leftOut(e, m_data))
        return;
    switch (e.kind) {
    case ReportElement::Kind::Text:
        if (e.frame) {
            setPen(e.pen);
            m_p.setBrush(Qt::NoBrush);
            m_p.drawRect(m_map(e.rect));
        }
        text(e.rect,
             m_data.expand(e.text, 1, 0, 0,
                           e.gaps ? ReportData::Empty::Gap : ReportData::Empty::Omitted),
             e.style);
        break;
    case ReportElement::Kind::Check:
        check(e);
        break;
    case ReportElement::Kind::Line:
        setPen(e.pen);
        m_p.drawLine(m_map(e.from), m_map(e.to));
        break;
    case ReportElement::Kind::Box:
        setPen(e.pen);
        m_p.setBrush(e.fill >= 0 ? QBrush(QColor::fromRgbF(e.fill, e.fill, e.fill)) : QBrush());
        if (e.pen <= 0)
            m_p.setPen(Qt::NoPen);
        m_p.drawRect(m_map(e.rect));
        m_p.setBrush(Qt::NoBrush);
        break;
    case ReportElement::Kind::Image:
        image(e);
        break;
    case ReportElement::Kind::Table:
        table(e);
        break;
    }
}

} // namespace

ReportRenderer::ReportRenderer(ReportTemplate report, ReportData data)
    : m_template(std::move(report)), m_data(std::move(data)) {
    for (const ReportElement& e : m_template.elements()) {
        if (e.kind != ReportElement::Kind::Image)
            continue;
        const QString file = imageFile(e, m_data);
        if (!file.isEmpty() && !m_pictures.contains(file))
            m_pictures.insert(file, SheetPicture::read(file));
    }
}

QString ReportRenderer::pictureFailure() const {
    for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it) {
        if (!it->ok())
            return SheetPicture::failure(it.key(), it->reason);
    }
    return {};
}

QString ReportRenderer::imageFile(const ReportElement& element, const ReportData& data) {
    if (leftOut(element, data))
        return {};
    return SheetPicture::file(data.expand(element.text));
}

void ReportRenderer::setupPage(QPagedPaintDevice* device) {
    device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void ReportRenderer::paint(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    // A PDF keeps the pictures' pixels as they are (compressed without loss)
    // instead of re-encoding them as JPEG, which smudges a line drawing and
    // makes it larger.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    Painter page(painter, m_data, m_pictures);
    for (const ReportElement& e : m_template.elements())
        page.element(e);
}

int ReportRenderer::fitText(const QString& text, const QRectF& box, QPaintDevice* device,
                            const TextStyle& style, QFont* font) {
    const int align = static_cast<int>(style.align);
    const auto need = [&](int flags) {
        return QFontMetricsF(*font, device).boundingRect(box, flags, text);
    };
    const auto fits = [&](int flags) {
        const QRectF n = need(flags);
        return n.width() <= box.width() + 0.01 && n.height() <= box.height() + 0.01;
    };
    const auto setSize = [font](double size) {
        font->setPointSizeF(std::max(size, kMinimumTextSize));
    };
    const double largest = std::max(style.size, kMinimumTextSize);
    // Largest size first; at each size one line, then lines broken between
    // words only: a smaller size rather than a word cut in two.
    for (double size = largest; size >= kMinimumTextSize - 0.01; size -= 0.25) {
        setSize(size);
        if (!style.wrap && fits(align))
            return align;
        if (fits(align | Qt::TextWordWrap) && breaksBetweenWords(text, *font, device, box.width()))
            return align | Qt::TextWordWrap;
    }
    // A word wider than the box even at the smallest size (an e-mail
    // address): broken anywhere, at the largest size that holds it.
    for (double size = largest; size >= kMinimumTextSize - 0.01; size -= 0.25) {
        setSize(size);
        if (need(align | Qt::TextWordWrap).width() > box.width() + 0.01 &&
            fits(align | Qt::TextWrapAnywhere))
            return align | Qt::TextWrapAnywhere;
    }
    setSize(kMinimumTextSize);
    const int wrap = need(align | Qt::TextWordWrap).width() <= box.width() + 0.01
                         ? Qt::TextWordWrap
                         : Qt::TextWrapAnywhere;
    if (fits(align | wrap))
        return align | wrap;
    // Too long even at the smallest legible size: it runs past its box rather
    // than losing letters, so paper and text layer never disagree.
    return align | wrap | Qt::TextDontClip;
}

QString ReportRenderer::fontFamily() {
    const QString wanted = LeerINI(ProgramFolder::file(QStringLiteral("vesk.ini")),
                                   QStringLiteral("INFORMES"), QStringLiteral("Font"));
    // The font list does not change while the program runs: look each
    // setting up once. Sheets are painted on several threads at a time.
    static QHash<QString, QString> chosen;
    static std::mutex chosenMutex;
    const std::lock_guard lock(chosenMutex);
    const auto known = chosen.constFind(wanted);
    if (known != chosen.cend())
        return *known;
    const QStringList installed = QFontDatabase::families();
    QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    for (const QString& candidate :
         {wanted, QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}) {
        if (!candidate.isEmpty() && installed.contains(candidate, Qt::CaseInsensitive)) {
            family = candidate;
            break;
        }
    }
    chosen.insert(wanted, family);
    return family;
}
