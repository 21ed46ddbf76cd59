#include "reports/PrinterOutput.h"

#include "reports/ReportRenderer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

ReportStatus PrinterOutput::print(const ReportRenderer& report, int copies) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return ReportStatus::failure(ReportStatus::NoPrinter,
                                     QStringLiteral("No hi ha cap impressora predeterminada."));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(true);
    ReportRenderer::setupPage(&printer);
    printer.setCopyCount(std::max(1, copies));
    printer.setCollateCopies(false);
    QPainter painter;
    if (!painter.begin(&printer))
        return ReportStatus::failure(
            ReportStatus::OutputError,
            QStringLiteral("No es pot imprimir a %1.").arg(info.printerName()));
    report.paint(painter);
    if (!painter.end())
        return ReportStatus::failure(
            ReportStatus::OutputError,
            QStringLiteral("La impressió a %1 ha fallat.").arg(info.printerName()));
    return ReportStatus::success();
}
