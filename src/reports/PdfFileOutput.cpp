#include "reports/PdfFileOutput.h"

#include "common/AtomicFile.h"
#include "reports/JpegPictures.h"
#include "reports/ReportRenderer.h"
#include "reports/pdf/PdfPictures.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

void PdfFileOutput::setUp(QPdfWriter* writer) {
    writer->setResolution(600);
    writer->setCreator(QStringLiteral("Vesk"));
    ReportRenderer::setupPage(writer);
}

namespace {

// Paints the sheet as a PDF document into `device`; false when no painter
// can be had.
bool paintDocument(QIODevice* device, const ReportRenderer& report) {
    QPdfWriter writer(device);
    PdfFileOutput::setUp(&writer);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    report.paint(painter);
    painter.end();
    return true;
}

} // namespace

bool PdfFileOutput::document(const ReportRenderer& report, QByteArray* out) {
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    if (!paintDocument(&buffer, report))
        return false;
    const std::vector<JpegPicture> jpegs = JpegPictures::of(report);
    *out = jpegs.empty() ? document : PdfPictures::embedJpegs(document, jpegs);
    return true;
}

ReportStatus PdfFileOutput::produce(const ReportRenderer& report) {
    // Every write is checked and the file reaches its name only once it is
    // whole on disk: a full disk leaves no half document behind.
    AtomicFile file(m_path);
    if (!file.open())
        return ReportStatus::failure(ReportStatus::OutputError, file.errorText());
    const std::vector<JpegPicture> jpegs = JpegPictures::of(report);
    bool painted = false;
    if (jpegs.empty()) {
        painted = paintDocument(&file, report);
    } else {
        // Painted in memory first, for the JPEG files to take the place of
        // the pixels the painter wrote.
        QByteArray document;
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        painted = paintDocument(&buffer, report);
        if (painted)
            file.write(PdfPictures::embedJpegs(document, jpegs));
    }
    if (!painted) {
        file.discard();
        return ReportStatus::failure(
            ReportStatus::OutputError,
            QStringLiteral("No es pot crear el document PDF %1.").arg(m_path));
    }
    if (!file.commit())
        return ReportStatus::failure(ReportStatus::OutputError, file.errorText());
    return ReportStatus::success();
}
