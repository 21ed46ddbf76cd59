#pragma once

#include <QList>
#include <QString>

// The design power of a recreational vehicle's installation: of the rows'
// powers (quantity x nominal kW) the two largest count whole and the others
// half; a total above 30 kW is increased by a tenth.
namespace VehiclePower {

struct Result {
    double design = 0; // kW; above 30 kW rounded to two decimals, halves to even
    QString note;      // "<S> x 1,1 (Pot > 30Kw)" when increased, else empty
};

Result calculate(const QList<double>& rowPowers);

} // namespace VehiclePower
