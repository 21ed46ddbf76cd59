#pragma once

#include <QList>
#include <QString>

// Appliance power arithmetic shared by the forms with appliance rows.
namespace PowerCalc {

inline constexpr double kKcalPerKw = 860.0;
inline constexpr double kSurchargeFrom = 30.0; // kW; exactly 30 takes none
inline constexpr double kSurcharge = 1.1;

// kW -> kcal/h and back, rounded to two decimals, a half to the even digit.
double kwToKcal(double kw);
double kcalToKw(double kcal);

struct Simultaneous {
    double sum = 0;   // before the surcharge
    double total = 0; // the nominal power
    bool surcharged = false;
};

// The simultaneous nominal power of the rows' products (quantity x kW). The
// products are taken from the largest down; for domestic use the two largest
// count in full and the rest at half. Above 30 kW the sum takes 10 % more.
Simultaneous simultaneous(QList<double> products, bool domestic);

// The note shown above the result: " = 74,95 x 1,1 (Pot > 30Kw)"; empty when
// no surcharge applies.
QString surchargeNote(const Simultaneous& power);

} // namespace PowerCalc
