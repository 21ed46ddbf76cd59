#include "reports/PrinterState.h"

namespace {

QString withReason(const QString& sentence, const QString& reason) {
    return reason.isEmpty() ? sentence + QLatin1Char('.')
                            : sentence + QStringLiteral(": ") + reason;
}

} // namespace

QString PrinterState::refusal() const {
    QString why;
    switch (kind) {
    case Ready:
    case Stopped:
        return QString();
    case Refusing:
        why = withReason(QStringLiteral("La impressora %1 no accepta treballs").arg(name), reason);
        break;
    case Missing:
        why = name.isEmpty() ? QStringLiteral("No hi ha cap impressora predeterminada.")
                             : withReason(QStringLiteral("La impressora predeterminada %1 no "
                                                         "existeix")
                                              .arg(name),
                                          reason);
        break;
    case Unreachable:
        why = withReason(QStringLiteral("No es pot consultar el sistema d'impressió"), reason);
        break;
    }
    return why + QStringLiteral("\nNo s'ha imprès res.");
}

QString PrinterState::heldNote() const {
    if (kind != Stopped)
        return QString();
    const QString held = QStringLiteral("La impressora %1 està aturada: els documents enviats "
                                        "esperen a la seva cua fins que es reprengui la "
                                        "impressió.")
                             .arg(name);
    return reason.isEmpty() ? held : held + QStringLiteral(" Motiu: ") + reason;
}

QString PrinterState::jobRefused(const QString& sheet, const QString& reason) const {
    return withReason(QStringLiteral("La impressora %1 no ha acceptat el full %2").arg(name, sheet),
                      reason);
}
