/*
 * Validators for the quantity and power boxes. Both reject anything but ASCII digits, checked by
 * isDigit, and the comma.
 */
#include "certificates/marcha/RowInputs.h"

namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

// "" is Acceptable. "40000" is all digits but above 32767, so it is Invalid. A digit string too
// long for toLongLong sets ok to false and is Invalid too.
QValidator::State QuantityValidator::validate(QString& input, int&) const {
    for (const QChar c : input)
        if (!isDigit(c))
            return Invalid;
    if (input.isEmpty())
        return Acceptable;
    bool ok = false;
    const long long value = input.toLongLong(&ok);
    return ok && value <= 32767 ? Acceptable : Invalid;
}

// ",5" and "1," pass; "1,5,2" fails because it has two commas.
QValidator::State OneCommaValidator::validate(QString& input, int&) const {
    int commas = 0;
    for (const QChar c : input) {
        if (c == QLatin1Char(','))
            ++commas;
        else if (!isDigit(c))
            return Invalid;
    }
    return commas <= 1 ? Acceptable : Invalid;
}
