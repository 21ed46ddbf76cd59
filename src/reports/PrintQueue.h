#pragma once

#include "reports/PrinterState.h"

#include <QByteArray>
#include <QString>

// The print system (CUPS, through libcups, the library Qt's own printing
// uses): the state of the default printer, and the hand-over of one PDF
// document as a job. With the tools that only some commands use (see
// app/ToolsModule.h): libcups is loaded when something is first printed.
namespace PrintQueue {

// The default printer, as `lp` would choose it (LPDEST, PRINTER, the user's
// lpoptions, the server's default), and its state now.
PrinterState defaultPrinter();

// Hands `pdf` to `printer` as one job of `copies` copies, not collated,
// named `title`. The job's id once the printer took it; 0 with the reason in
// `motiu` when it did not (nothing of the job is left in the queue then).
int send(const QString& printer, const QByteArray& pdf, const QString& title, int copies,
         QString* motiu);

} // namespace PrintQueue
