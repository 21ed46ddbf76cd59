/*
 * Converts between kW and kcal/h and computes the simultaneous power of a form's appliance rows
 * from their quantity x kW products.
 */
#include "certificates/shared/PowerCalc.h"

#include "certificates/shared/FormControls.h"
#include "common/Regional.h"

#include <algorithm>
#include <functional>

namespace PowerCalc {

double kwToKcal(double kw) {
    return Regional::roundHalfEven(kw * kKcalPerKw, 2);
}

double kcalToKw(double kcal) {
    return Regional::roundHalfEven(kcal / kKcalPerKw, 2);
}

Simultaneous simultaneous(QList<double> products, bool domestic) {
    // Descending order makes the two full-counting products the largest; the list is a copy, so
    // the caller's order stays as it was.
    std::sort(products.begin(), products.end(), std::greater<>());
    double full = 0;
    double halved = 0;
    for (qsizetype i = 0; i < products.size(); ++i) {
        if (domestic && i >= 2)
            halved += products.at(i);
        else
            full += products.at(i);
    }
    Simultaneous power;
    // E.g. domestic products 20, 15, 10, 6: full 35, halved 16, sum 35 + 8 = 43, above 30, so the
    // total is 47.3.
    power.sum = domestic ? full + halved / 2 : full;
    power.surcharged = power.sum > kSurchargeFrom;
    power.total = power.surcharged ? power.sum * kSurcharge : power.sum;
    return power;
}

QString surchargeNote(const Simultaneous& power) {
    if (!power.surcharged)
        return QString();
    return QStringLiteral(" = ") + FormControls::numberText(power.sum) +
           QStringLiteral(" x 1,1 (Pot > 30Kw)");
}

} // namespace PowerCalc
