#include "certificates/vehicles/VehiclePower.h"

#include "certificates/shared/FormControls.h"
#include "common/Regional.h"

#include <algorithm>
#include <functional>

namespace VehiclePower {

Result calculate(const QList<double>& rowPowers) {
    QList<double> p = rowPowers;
    std::stable_sort(p.begin(), p.end(), std::greater<double>());
    double first = 0, rest = 0;
    for (qsizetype i = 0; i < p.size(); ++i)
        (i < 2 ? first : rest) += p[i];
    Result result;
    result.design = first + rest / 2;
    if (result.design > 30) {
        result.note =
            FormControls::numberText(result.design) + QStringLiteral(" x 1,1 (Pot > 30Kw)");
        result.design = Regional::roundHalfEven(result.design * 1.1, 2);
    }
    return result;
}

} // namespace VehiclePower

QValidator::State VehiclePowerValidator::validate(QString& input, int& /*pos*/) const {
    input.replace(QLatin1Char('.'), QLatin1Char(','));
    if (input.count(QLatin1Char(',')) > 1)
        return Invalid;
    for (const QChar c : std::as_const(input))
        if (!c.isDigit() && c != QLatin1Char(','))
            return Invalid;
    return Acceptable;
}

QValidator::State VehicleQuantityValidator::validate(QString& input, int& pos) const {
    QString text = input;
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    if (text.isEmpty())
        return Acceptable;
    double value = 0;
    bool digits = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    if (!digits) {
        // A typed separator ("2,") or a pasted decimal ("2,5").
        if (text.endsWith(QLatin1Char(',')))
            text.chop(1);
        if (!FormControls::readNumber(text, &value) || value < 0)
            return Invalid;
        text = QString::number(Regional::cint(value));
    }
    if (text.toLongLong() > 32767)
        return Invalid;
    input = text;
    pos = std::min<int>(pos, static_cast<int>(input.size()));
    return Acceptable;
}
