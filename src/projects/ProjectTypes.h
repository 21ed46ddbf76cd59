#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the project list knows about each certificate type it serves: where the
// projects live, how they are keyed, which columns the list shows, and which
// tables a delete empties. One entry per type; everything in src/projects
// reads this table instead of switching on the type again.
namespace ProjectTypes {

enum class ColumnSet { Standard, Vehicle, Anomaly };

// The mark shown in the ninth column of the standard set.
enum class Marker { None, Nova, Receptora5 };

struct Info {
    int tipo = 0;
    QString firstTable; // the list, numbering and mark come from here
    ColumnSet columns = ColumnSet::Standard;
    Marker marker = Marker::None;
    // Types 12 and 14 share VehiclesEsbarjo and are told apart by EsCertGLP.
    std::optional<bool> esCertGLP;
    QStringList deleteTables; // in the order a delete empties them
    QString deleteQuestion;   // followed by the project number
};

// The entry of a type; nullptr for a type the list does not serve (0, 4, 5,
// or anything unknown).
const Info* find(int tipo);

// Every type the list serves, in type order.
QList<int> servedTypes();

// IdProyecto for the numbered types, ProId for the vehicle and anomaly
// tables.
QString keyColumn(const Info& info);

// The mark stored in Campo1 ("nova", "Receptora5"), or "" for none.
QString markerText(Marker marker);

} // namespace ProjectTypes
