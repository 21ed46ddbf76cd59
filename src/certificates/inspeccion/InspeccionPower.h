#pragma once

#include <QList>

// The nominal power of a receiving inspection from its first four appliance
// lines ("Sumar kW").
namespace InspeccionPower {

// The line products (quantity x kW), largest first: the two largest count in
// full, the next two at half. No surcharge and no use enters it. Products
// beyond the fourth are ignored; missing ones count 0.
double suma(const QList<double>& products);

} // namespace InspeccionPower
