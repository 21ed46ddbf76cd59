/*
 * Carries one print run through its sheets. The constructor reads the printer's state once,
 * print() is called for each sheet and files it as sent or not sent, and tell() builds the closing
 * message from those lists and the first refusal. A printer's refusal is kept in the run rather
 * than returned, so every sheet after it is only recorded as not sent.
 */
#include "reports/PrintRun.h"

#include "common/Messages.h"
#include "reports/ReportEngine.h"

PrintRun::PrintRun() : m_printer(ReportEngine::printerState()) {}

ReportStatus PrintRun::print(const ReportStatus& prepared, const ReportRenderer& report, int copies,
                             const QString& name) {
    // When the printer never took jobs, or a job was already refused, the sheet is only listed as
    // not sent and counts as a success, so the caller's failure list holds only faults of the
    // sheets themselves.
    if (!sending()) {
        m_notSent << name;
        return ReportStatus::success();
    }
    if (!prepared)
        return prepared;
    const ReportStatus sent = ReportEngine::print(report, copies, m_printer.name, name);
    if (sent.code() == ReportStatus::PrinterRefused) {
        // Setting m_refused makes stopped() true, so sending() is false for every later sheet of
        // the run.
        m_refused = m_printer.jobRefused(name, sent.message());
        m_notSent << name;
        return ReportStatus::success();
    }
    if (sent)
        m_sent << name;
    return sent;
}

void PrintRun::tell(const QStringList& failures, const QString& heading,
                    const QString& errorTitle) const {
    // The paused-queue note is added only when at least one sheet went into that queue.
    const QString held = m_sent.isEmpty() ? QString() : m_printer.heldNote();
    if (!stopped() && failures.isEmpty()) {
        if (!held.isEmpty())
            MsgBox(
                QStringLiteral("Documentació enviada a la impressora %1.\n\n").arg(m_printer.name) +
                    held,
                MsgStyle::vbExclamation, QStringLiteral("Info"));
        else
            MsgBox(QStringLiteral("Documentació enviada a l'impressora"), MsgStyle::vbInformation,
                   QStringLiteral("Info"));
        return;
    }
    QStringList parts;
    if (stopped()) {
        const QString none = QStringLiteral("cap");
        parts << m_refused + QStringLiteral("\nLa impressió s'ha aturat.")
              << QStringLiteral("Enviats a la impressora: ") +
                     (m_sent.isEmpty() ? none : m_sent.join(QStringLiteral(", "))) +
                     QStringLiteral("\nNo enviats: ") + m_notSent.join(QStringLiteral(", "));
    }
    if (!failures.isEmpty())
        parts << heading + QStringLiteral("\n\n") + failures.join(QLatin1Char('\n'));
    if (!held.isEmpty())
        parts << held;
    MsgBox(parts.join(QStringLiteral("\n\n")), MsgStyle::vbCritical, errorTitle);
}
