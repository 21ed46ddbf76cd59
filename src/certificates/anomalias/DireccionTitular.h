#pragma once

#include <QString>

// The holder's address on one line, as the anomaly-correction certificate
// stores it: street type, " ", street, ", ", number, " ", staircase, two
// blanks, floor, two blanks, door; blanks at both ends removed. Empty parts
// keep their separators: "Carrer Major, 5 A  3  2", or "Carrer Major,".
QString LineaDireccionTitular(const QString& via, const QString& direccion, const QString& numero,
                              const QString& escalera, const QString& piso, const QString& puerta);
