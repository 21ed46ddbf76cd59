/*
 * Stamps every page of a PDF in two passes. First, writeStampPages uses QPdfWriter to paint one
 * 380 x 88 point page of text per document page into a temporary PDF. Then addStamps opens both
 * files with qpdf, turns each stamp page into a form XObject and attaches it to the matching page
 * as a printable Stamp annotation in that page's lower-left corner. pageCount runs first so the
 * stamp file gets one page per document page, and addStamps refuses when the counts differ. The
 * same write also adds the SignatureFieldFont resources that the later signature uses.
 */
#include "reports/pdf/PdfStamp.h"

#include "reports/ReportRenderer.h"
#include "reports/ReportTemplate.h"
#include "reports/pdf/SignatureFieldFont.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <exception>

namespace {

// Geometry in points, PDF coordinates (origin at the lower-left corner).
constexpr double kStampWidth = 380;
constexpr double kStampHeight = 88;
// The text keeps at least 5 mm (14.2 points) from the paper's left and bottom
// edges, out of most printers' unprintable margin, and stays inside the stamp.
constexpr double kTextLeft = 15;
// 15 points clears the 14.2-point minimum on both edges.
constexpr double kTextBottom = 15;
constexpr double kTextTop = 83; // top of the text box, from the stamp's bottom
// 380 - 15 - 5 = 360 points wide, leaving 5 points on the right, the same gap kTextTop leaves at
// the top (88 - 83).
constexpr double kTextWidth = kStampWidth - kTextLeft - 5;
// 83 - 15 = 68 points of height for the four 10-point lines.
constexpr double kTextHeight = kTextTop - kTextBottom;
constexpr double kFontSize = 10;

QFont stampFont(const QString& family) {
    // An empty family falls back to DejaVu Sans.
    QFont font(family.isEmpty() ? QStringLiteral("DejaVu Sans") : family);
    font.setPointSizeF(kFontSize);
    font.setStyleStrategy(QFont::PreferNoShaping); // plain letters in the text layer
    return font;
}

// One page of stamp appearance per page of the document, in a PDF of its own.
bool writeStampPages(const QString& path, int pages, const QString& fontFamily,
                     const std::function<QString()>& pageText) {
    QPdfWriter writer(path);
    writer.setResolution(72); // painter units are points
    // ExactMatch keeps Qt from snapping 380 x 88 to a nearby standard paper size, so each stamp
    // page matches the annotation's rectangle.
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(kStampWidth, kStampHeight), QPageSize::Point,
                                               QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QStringLiteral("Vesk"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setPen(Qt::black);
    // QPainter's origin is the top-left, so the box starts 88 - 83 = 5 points down and ends 5 + 68
    // = 73 points down, 15 points above the stamp's bottom edge.
    const QRectF box(kTextLeft, kStampHeight - kTextTop, kTextWidth, kTextHeight);
    TextStyle style;
    style.size = kFontSize;
    style.align = Qt::AlignLeft | Qt::AlignTop;
    // The first page exists once begin() succeeds; every later page needs newPage() first.
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !writer.newPage())
            return false;
        // A long certificate name is wrapped or made smaller, never cut.
        const QString text = pageText();
        // fitText gets a fresh font each page, so a size it shrank for one long text does not
        // carry over to the next page.
        QFont font = stampFont(fontFamily);
        const int flags = ReportRenderer::fitText(text, box, &writer, style, &font);
        painter.setFont(font);
        painter.drawText(box, flags, text);
    }
    // end() finishes the PDF, and its result tells whether the stamp file was written.
    return painter.end();
}

QPDFObjectHandle stampAnnotation(QPDF& doc, QPDFPageObjectHelper& page, QPDFObjectHandle form) {
    // The rectangle starts at the media box's lower-left corner, so pages whose box does not begin
    // at 0,0 still get the stamp in their corner.
    const QPDFObjectHandle::Rectangle media = page.getMediaBox().getArrayAsRectangle();
    QPDFObjectHandle annot = QPDFObjectHandle::newDictionary();
    annot.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
    annot.replaceKey("/Subtype", QPDFObjectHandle::newName("/Stamp"));
    annot.replaceKey("/F", QPDFObjectHandle::newInteger(4)); // printed with the page
    annot.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(""));
    annot.replaceKey("/Rect",
                     QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(
                         media.llx, media.lly, media.llx + kStampWidth, media.lly + kStampHeight)));
    QPDFObjectHandle appearance = QPDFObjectHandle::newDictionary();
    // The stamp page's form XObject serves as the annotation's normal appearance.
    appearance.replaceKey("/N", form);
    annot.replaceKey("/AP", appearance);
    annot.replaceKey("/P", page.getObjectHandle());
    // The annotation is made an indirect object before it goes into the page's /Annots array.
    return doc.makeIndirectObject(annot);
}

bool addStamps(const QString& input, const QString& stampsPath, const QString& output) {
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        doc.processFile(QFile::encodeName(input).constData());
        QPDF stamps;
        stamps.setSuppressWarnings(true);
        stamps.processFile(QFile::encodeName(stampsPath).constData());
        auto pages = QPDFPageDocumentHelper(doc).getAllPages();
        auto stampPages = QPDFPageDocumentHelper(stamps).getAllPages();
        // Counts that differ mean the stamp file does not belong to this document, so nothing is
        // stamped.
        if (pages.size() != stampPages.size())
            return false;
        for (size_t i = 0; i < pages.size(); ++i) {
            // stamps stays alive until the write below, because qpdf reads the copied streams from
            // it then.
            QPDFObjectHandle form = doc.copyForeignObject(stampPages[i].getFormXObjectForPage());
            QPDFObjectHandle pageObject = pages[i].getObjectHandle();
            QPDFObjectHandle annots = pageObject.getKey("/Annots");
            // A page without an /Annots array gets a new one; an existing array is appended to in
            // place.
            if (!annots.isArray()) {
                annots = QPDFObjectHandle::newArray();
                pageObject.replaceKey("/Annots", annots);
            }
            annots.appendItem(stampAnnotation(doc, pages[i], form));
        }
        // The field font goes into this same write, so the signature applied to this output finds
        // it in the form's resources.
        SignatureFieldFont::addTo(doc);
        QPDFWriter writer(doc, QFile::encodeName(output).constData());
        writer.write();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// -1 marks an unreadable file, so stampAllPages turns away both unreadable and page-less files.
int pageCount(const QString& input) {
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        doc.processFile(QFile::encodeName(input).constData());
        return static_cast<int>(QPDFPageDocumentHelper(doc).getAllPages().size());
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace

QString PdfStamp::text(const QString& signer, const QString& company, const QString& town,
                       const QDateTime& when) {
    // Four lines ending in the time as day/month/year and 24-hour clock to the second.
    return QStringLiteral("Signat Digitalment per ") + signer.trimmed() + QLatin1Char('\n') +
           QStringLiteral("Empresa: ") + company.trimmed() + QLatin1Char('\n') +
           QStringLiteral("Població: ") + town.trimmed() + QLatin1Char('\n') +
           QStringLiteral("Data: ") + when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

bool PdfStamp::stampAllPages(const QString& input, const QString& output, const QString& fontFamily,
                             const std::function<QString()>& pageText) {
    const int pages = pageCount(input);
    // Catches both an unreadable input (-1) and one with no pages (0).
    if (pages <= 0)
        return false;
    // Named after the output and placed beside it; QTemporaryFile deletes it when stamps goes out
    // of scope, on success and on failure alike.
    QTemporaryFile stamps(output + QStringLiteral(".stamp-XXXXXX"));
    if (!stamps.open())
        return false;
    // Closing frees the name for QPdfWriter and qpdf to open, while the file itself lasts until
    // destruction.
    stamps.close();
    if (!writeStampPages(stamps.fileName(), pages, fontFamily, pageText) ||
        !addStamps(input, stamps.fileName(), output)) {
        // Removes any partial output so that a failure leaves no output behind.
        QFile::remove(output);
        return false;
    }
    return true;
}
