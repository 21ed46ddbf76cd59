#pragma once

#include "reports/PdfBatch.h"
#include "reports/PrinterState.h"
#include "reports/ReportOutput.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportSheet.h"
#include "reports/ReportStatus.h"

#include <functional>
#include <memory>

// Our report engine: opens a template of rpt/, reads a sheet's data and sends
// the rendered page to a PDF file or to the printer.
namespace ReportEngine {

// Full path of a template: program folder + "/rpt/" + name + ".rpt".
QString templatePath(const QString& baseName);

// Loads the template and reads the data sources of a sheet.
ReportStatus prepare(const SheetDef& sheet, const SheetArgs& args, ReportRenderer* out);
// The same for a template without data (information sheets).
ReportStatus prepareFixed(const QString& baseName, ReportRenderer* out);

// The PDF file of a sheet: trimmed folder, "/", the number, the suffix.
QString pdfFileName(const QString& carpeta, int n, const QString& suffix);

ReportStatus exportPdf(const ReportRenderer& report, const QString& path);

// The default printer and its state now: the print system's, or the
// stand-in's when a test installed one.
PrinterState printerState();
// Sends the sheet to `printer` as one job of `copies` copies named `title`;
// success only once the printer took it (else PrinterRefused, with the print
// system's reason).
ReportStatus print(const ReportRenderer& report, int copies, const QString& printer,
                   const QString& title);

// Where printing goes: by default the print system's default printer. Tests
// install a stand-in, a printer in the given state whose jobs go to the
// output the factory makes; nullptr restores the print system.
using PrinterFactory = std::function<std::unique_ptr<ReportOutput>(int copies)>;
void setPrinterFactory(PrinterFactory factory,
                       PrinterState state = PrinterState::ready(QStringLiteral("Prova")));

// Runs a whole print or export of one sheet: prepare, then print `copias`
// copies on the default printer when the trimmed `carpeta` is empty (NoPrinter
// when it takes no jobs), else write the PDF file and run the signing step of
// a signing sheet.
ReportStatus imprimir(const SheetDef& sheet, const SheetArgs& args, int copias,
                      const QString& carpeta);
// The same export to the trimmed `carpeta` for one sheet of many, prepared
// beforehand (`prepared` says how that went): the file is written through
// `batch`, and `done` is told how it went once the file is in place (and
// signed, for a signing sheet), or at once when the sheet was not prepared.
// `sheet` must outlive the batch (the table's sheets do).
void exportInto(PdfBatch& batch, const SheetDef& sheet, const SheetArgs& args,
                const ReportStatus& prepared, ReportRenderer report, const QString& carpeta,
                PdfBatch::Done done);

} // namespace ReportEngine
