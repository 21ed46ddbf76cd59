/*
 * Helpers for the agent's tax id and registry number: cleaning and checking the id, choosing the
 * question to ask when the check fails, and padding the registry number.
 */
#include "certificates/marcha/AgentId.h"

#include "common/TaxIds.h"

namespace AgentId {

// Example: "12.345.678-z" becomes "12345678Z".
QString netejar(const QString& typed) {
    QString id = typed;
    id.remove(QLatin1Char(' '));
    id.remove(QLatin1Char('-'));
    id.remove(QLatin1Char('.'));
    return id.toUpper();
}

// Expects the output of netejar. The id must have nine characters: a leading digit means it is
// checked as a NIF, and anything else goes to ValidarCIF.
Verdict comprovar(const QString& cleaned) {
    if (cleaned.size() != 9)
        return Verdict::BadLength;
    const QChar first = cleaned.at(0);
    if (first >= QLatin1Char('0') && first <= QLatin1Char('9'))
        return ValidarNIF(cleaned) ? Verdict::Valid : Verdict::NifInvalid;
    return ValidarCIF(cleaned) ? Verdict::Valid : Verdict::CifInvalid;
}

QString pregunta(Verdict verdict) {
    switch (verdict) {
    case Verdict::Valid:
        return QString();
    case Verdict::NifInvalid:
        return QStringLiteral("El DNI/NIF no és correcte, vol continuar?");
    case Verdict::CifInvalid:
        return QStringLiteral("El CIF o NIE no és correcte, vol continuar?");
    case Verdict::BadLength:
        return QStringLiteral("El DNI/NIF/NIE/CIF no és correcte, vol continuar?");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

QString formatReic(const QString& typed) {
    const QString reic = typed.trimmed();
    if (reic.isEmpty())
        return reic;
    for (const QChar c : reic)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return reic;
    // Leading zeros beyond nine digits are dropped, as a number has none.
    QString digits = reic;
    // Example: "0012345678" drops one zero and becomes "012345678", and "1234" pads to
    // "000001234". Ten digits with no leading zero are returned as they are, unpadded. Input with
    // a non-digit, such as "B-12", comes back trimmed but otherwise as typed.
    while (digits.size() > 9 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits.rightJustified(9, QLatin1Char('0'));
}

} // namespace AgentId
