/*
 * Only the two ends are trimmed. With an empty staircase, "Carrer", "Major", "5", "", "3", "2"
 * give "Carrer Major, 5   3  2", with three blanks before the floor.
 */
#include "certificates/anomalias/DireccionTitular.h"

QString LineaDireccionTitular(const QString& via, const QString& direccion, const QString& numero,
                              const QString& escalera, const QString& piso, const QString& puerta) {
    const QString line = via + QLatin1Char(' ') + direccion + QStringLiteral(", ") + numero +
                         QLatin1Char(' ') + escalera + QStringLiteral("  ") + piso +
                         QStringLiteral("  ") + puerta;
    return line.trimmed();
}
