#pragma once

#include "certificates/shared/CertificateType.h"

#include <QList>
#include <QString>

// The project list's view of the certificate types' descriptions: the types
// it serves, their key and the mark it shows.
namespace ProjectTypes {

using Info = CertificateType;
using ColumnSet = CertificateType::ListColumns;

// The mark shown in the ninth column of the standard set.
enum class Marker { None, Nova, Receptora5 };

// The description of a type the list serves; nullptr for one it does not
// (0, 4, 5, or anything unknown).
const Info* find(int tipo);

// Every type the list serves, in type order.
QList<int> servedTypes();

// IdProyecto for the numbered types, ProId for the vehicle and anomaly
// tables.
QString keyColumn(const Info& info);

// The mark the type stores in Campo1 of its first table.
Marker marker(const Info& info);

// The mark stored in Campo1 ("nova", "Receptora5"), or "" for none.
QString markerText(Marker marker);

} // namespace ProjectTypes
