/*
 * Turns a printer's state into the sentences shown to the user. Each text is the program's own
 * wording. The administrator's message or the print system's reason is appended when there is one.
 */
#include "reports/PrinterState.h"

namespace {

QString withReason(const QString& sentence, const QString& reason) {
    // With no reason the sentence is just closed with a full stop; otherwise a colon and the
    // reason follow it.
    return reason.isEmpty() ? sentence + QLatin1Char('.')
                            : sentence + QStringLiteral(": ") + reason;
}

// The sentence, closed, and the administrator's reason after it.
QString withMessage(const QString& sentence, const QString& message) {
    const QString said = PrinterState::byThePrinter(message);
    return said.isEmpty() ? sentence : sentence + QLatin1Char(' ') + said;
}

} // namespace

QString PrinterState::byThePrinter(const QString& message) {
    return message.isEmpty() ? QString()
                             : QStringLiteral("Motiu indicat per la impressora: ") + message;
}

QString PrinterState::refusal() const {
    QString why;
    // Ready and Stopped both take jobs, so they have no refusal. Each other kind ends with the
    // line saying nothing was printed.
    switch (kind) {
    case Ready:
    case Stopped:
        return QString();
    case Refusing:
        why =
            withMessage(QStringLiteral("La impressora %1 no accepta treballs.").arg(name), message);
        break;
    case Missing:
        // An empty name means no default printer is set at all, as opposed to a named printer that
        // is not there.
        why = name.isEmpty()
                  ? QStringLiteral("No hi ha cap impressora predeterminada.")
                  : QStringLiteral("La impressora predeterminada %1 no existeix.").arg(name);
        break;
    case Unreachable:
        why = withReason(QStringLiteral("No es pot consultar el sistema d'impressió"), reason);
        break;
    }
    return why + QStringLiteral("\nNo s'ha imprès res.");
}

// Only a Stopped printer gets this note, because it takes jobs but holds them.
QString PrinterState::heldNote() const {
    if (kind != Stopped)
        return QString();
    return withMessage(QStringLiteral("La impressora %1 està aturada: els documents enviats "
                                      "esperen a la seva cua fins que es reprengui la "
                                      "impressió.")
                           .arg(name),
                       message);
}

QString PrinterState::jobRefused(const QString& sheet, const QString& reason) const {
    // PrintRun and imprimir() pass the message of a PrinterRefused status as the reason, so the
    // print system's words follow the program's sentence.
    return withReason(QStringLiteral("La impressora %1 no ha acceptat el full %2").arg(name, sheet),
                      reason);
}
