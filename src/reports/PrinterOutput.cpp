/*
 * Renders the sheet as PDF bytes in memory and hands them to the print queue as one job. A job id
 * of 0 becomes PrinterRefused, carrying the print system's reason.
 */
#include "reports/PrinterOutput.h"

#include "reports/PdfFileOutput.h"
#include "reports/PrintQueue.h"

#include <QByteArray>

ReportStatus PrinterOutput::produce(const ReportRenderer& report) {
    QByteArray pdf;
    if (!PdfFileOutput::document(report, &pdf))
        return ReportStatus::failure(
            ReportStatus::OutputError,
            QStringLiteral("No es pot preparar el full %1 per imprimir-lo.").arg(m_title));
    QString motiu;
    if (PrintQueue::send(m_printer, pdf, m_title, m_copies, &motiu) == 0)
        return ReportStatus::failure(ReportStatus::PrinterRefused, motiu);
    return ReportStatus::success();
}
