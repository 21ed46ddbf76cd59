/*
 * Holds the fixed table of sibling programs and the look-ups over it. buscar maps an uninstall
 * entry's display name to its row, and ficheroDeFamilia maps a family, as written in the sharing
 * list, to its database file. Both scan the table in order and take the first match.
 */
#include "masterdata/ProgramasHermanos.h"

namespace ProgramasHermanos {

QString editor() {
    return QStringLiteral("ORMO 2004 S.L.");
}

QString tituloPrograma() {
    return QStringLiteral("Vesk");
}

const QList<Programa>& tabla() {
    // Built once, on the first call, and kept for the program's life, so the pointers buscar
    // returns stay valid. Several display names share one family and its file.
    static const QList<Programa> programas = {
        {QStringLiteral("Lumbrel"), QStringLiteral("Lumbrel"), QStringLiteral("lumbrel.mdb"),
         QStringLiteral("Lumbrel")},
        {QStringLiteral("Fenwick"), QStringLiteral("Lumbrel"), QStringLiteral("lumbrel.mdb"),
         QStringLiteral("Lumbrel")},
        {QStringLiteral("Mirava"), QStringLiteral("Mirava"), QStringLiteral("mirava.mdb"),
         QStringLiteral("Mirava")},
        {QStringLiteral("Vesk"), QStringLiteral("Vesk"), QStringLiteral("vesk.mdb"), QString()},
        {QStringLiteral("Vesk+"), QStringLiteral("Vesk"), QStringLiteral("vesk.mdb"),
         QStringLiteral("Vesk")},
        {QStringLiteral("Quivera"), QStringLiteral("Quivera"), QStringLiteral("tornel.mdb"),
         QString()},
        {QStringLiteral("Tornel"), QStringLiteral("Quivera"), QStringLiteral("tornel.mdb"),
         QStringLiteral("Tornel")},
    };
    return programas;
}

const Programa* buscar(const QString& displayName) {
    // The comparison is exact and case-sensitive, and the first row with the name wins.
    for (const Programa& p : tabla())
        if (p.displayName == displayName)
            return &p;
    return nullptr;
}

QString ficheroDeFamilia(const QString& familia) {
    for (const Programa& p : tabla())
        if (p.familia == familia)
            return p.fichero;
    return {};
}

} // namespace ProgramasHermanos
