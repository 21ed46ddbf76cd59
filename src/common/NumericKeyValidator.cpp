#include "common/NumericKeyValidator.h"

#include "common/KeyFilters.h"

NumericKeyValidator::NumericKeyValidator(Mode mode, QObject* parent)
    : QValidator(parent), m_mode(mode) {}

QValidator::State NumericKeyValidator::validate(QString& input, int& /*pos*/) const {
    for (const QChar c : std::as_const(input)) {
        const int code = c.unicode();
        // Backspace never reaches the text; any control character in pasted
        // text is refused like a typed one.
        if (code == 8)
            return Invalid;
        const bool passes = m_mode == Mode::Digits ? SoloNumeros(code) : SoloNumerosDecimales(code);
        if (!passes)
            return Invalid;
    }
    if (m_mode == Mode::Decimal && input.count(QLatin1Char(',')) > 1)
        return Invalid;
    return Acceptable;
}
