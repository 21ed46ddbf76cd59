#pragma once

#include "reports/PrinterState.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportStatus.h"

#include <QString>
#include <QStringList>

// One print of several sheets on the default printer. The printer is asked
// first: when it is missing or takes no jobs nothing is sent. Each sheet then
// goes as a job of its own, and the first job the printer does not take stops
// the run: the sheets after it are not sent. At the end the run tells how it
// went; "Documentació enviada a l'impressora" only when the printer took
// every job.
class PrintRun {
public:
    PrintRun(); // asks the printer

    const PrinterState& printer() const { return m_printer; }
    // Why nothing can be printed; empty when the printer takes jobs.
    QString refusal() const { return m_printer.refusal(); }
    // Whether a job was refused: the rest of the run is not sent.
    bool stopped() const { return !m_refused.isEmpty(); }

    // Sends a sheet prepared beforehand (`prepared` says how that went) as
    // one job of `copies` copies named `name`. What is wrong with the sheet
    // itself (its template, its data) is returned for the caller to list;
    // the printer's refusal, and every sheet not sent after it, the run
    // keeps and tells itself.
    ReportStatus print(const ReportStatus& prepared, const ReportRenderer& report, int copies,
                       const QString& name);

    // The closing message: the refusal with the sheets sent and not sent,
    // the failures under `heading`, the note of a paused queue, or the
    // success. Errors are titled `errorTitle`.
    void tell(const QStringList& failures, const QString& heading, const QString& errorTitle) const;

private:
    // Whether the next sheet goes to the printer.
    bool sending() const { return !stopped() && m_printer.takesJobs(); }

    PrinterState m_printer;
    QString m_refused; // why the printer did not take a job
    QStringList m_sent;
    QStringList m_notSent;
};
