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

ReportStatus PdfFileOutput::produce(const ReportRenderer& report) {
    // Every write is checked and the file reaches its name only once it is
    // whole on disk: a full disk leaves no half document behind.
    AtomicFile file(m_path);
    if (!file.open())
        return ReportStatus::failure(ReportStatus::OutputError, file.errorText());
    const std::vector<JpegPicture> jpegs = JpegPictures::of(report);
    if (!jpegs.empty()) {
        // Painted in memory first, for the JPEG files to take the place of
        // the pixels the painter wrote.
        QByteArray document;
        {
            QBuffer buffer(&document);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            setUp(&writer);
            QPainter painter;
            if (!painter.begin(&writer)) {
                file.discard();
                return ReportStatus::failure(
                    ReportStatus::OutputError,
                    QStringLiteral("No es pot crear el document PDF %1.").arg(m_path));
            }
            report.paint(painter);
            painter.end();
        }
        document = PdfPictures::embedJpegs(document, jpegs);
        if (file.write(document) != document.size() || !file.commit())
            return ReportStatus::failure(ReportStatus::OutputError, file.errorText());
        return ReportStatus::success();
    }
    {
        QPdfWriter writer(&file);
        setUp(&writer);
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.discard();
            return ReportStatus::failure(
                ReportStatus::OutputError,
                QStringLiteral("No es pot crear el document PDF %1.").arg(m_path));
        }
        report.paint(painter);
        painter.end();
    }
    if (!file.commit())
        return ReportStatus::failure(ReportStatus::OutputError, file.errorText());
    return ReportStatus::success();
}
