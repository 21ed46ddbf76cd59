/*
 * Sorts a copy of the row powers in descending order, counts the two largest whole and the rest at
 * half, and above 30 kW multiplies by 1.1 and writes a note. For example, 20, 15, 6 and 4 give
 * 35+5=40, and then 44.
 */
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
