#include "reports/PdfFileOutput.h"

#include "reports/ReportRenderer.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

ReportStatus PdfFileOutput::produce(const ReportRenderer& report) {
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return ReportStatus::failure(
            ReportStatus::OutputError,
            QStringLiteral("No es pot escriure el fitxer %1: %2").arg(m_path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("Vesk"));
        ReportRenderer::setupPage(&writer);
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return ReportStatus::failure(
                ReportStatus::OutputError,
                QStringLiteral("No es pot crear el document PDF %1.").arg(m_path));
        }
        report.paint(painter);
        painter.end();
    }
    if (!file.commit())
        return ReportStatus::failure(
            ReportStatus::OutputError,
            QStringLiteral("No es pot escriure el fitxer %1: %2").arg(m_path, file.errorString()));
    return ReportStatus::success();
}
