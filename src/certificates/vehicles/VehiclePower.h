#pragma once

#include <QList>
#include <QString>
#include <QValidator>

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

// A power cell: digits and at most one decimal comma; a full stop is taken as
// the comma.
class VehiclePowerValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// A quantity cell: a whole number up to 32767. A comma or a full stop typed
// is dropped; a pasted decimal number becomes its nearest whole number, a
// half going to the even one.
class VehicleQuantityValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
