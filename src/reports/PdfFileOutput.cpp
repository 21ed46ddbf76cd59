#include "reports/PdfFileOutput.h"

#include "common/AtomicFile.h"
#include "reports/ReportRenderer.h"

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
