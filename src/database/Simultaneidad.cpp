/*
 * Fills Simultaneidad from kFactors, one row per entry, unless the row for 2 dwellings with 0.5
 * and 0.7 is already there. The delete and all the inserts run in one transaction, which is
 * committed only after every statement has succeeded.
 */
#include "database/Simultaneidad.h"

#include "database/Db.h"

namespace {

// One row of the table: the number of dwellings and its factors without and with heating.
struct Factor {
    int dwellings;
    double withoutHeating;
    double withHeating;
};

constexpr Factor kFactors[] = {
    {1, 1, 1},        {2, 0.5, 0.7},    {3, 0.4, 0.6},    {4, 0.4, 0.55},   {5, 0.4, 0.5},
    {6, 0.3, 0.5},    {7, 0.3, 0.5},    {8, 0.3, 0.45},   {9, 0.25, 0.45},  {10, 0.25, 0.45},
    {11, 0.25, 0.45}, {12, 0.25, 0.45}, {13, 0.23, 0.44}, {14, 0.22, 0.42}, {15, 0.2, 0.4},
    {16, 0.2, 0.4},   {17, 0.2, 0.4},   {18, 0.2, 0.4},   {19, 0.2, 0.4},   {20, 0.2, 0.4},
    {21, 0.2, 0.4},   {22, 0.2, 0.4},   {23, 0.2, 0.4},   {24, 0.2, 0.4},   {25, 0.2, 0.4},
    {26, 0.15, 0.4},  {27, 0.15, 0.4},  {28, 0.15, 0.4},  {29, 0.15, 0.4},  {30, 0.15, 0.4},
    {40, 0.15, 0.4},  {50, 0.15, 0.35},
};

} // namespace

void CargarTablaSimultaneidad() {
    // The check matches only the exact values that kFactors writes for 2 dwellings, so a table
    // holding other numbers for that row is emptied and filled again.
    const Db::Rows marker =
        Db::query(QStringLiteral("SELECT * FROM Simultaneidad WHERE NumViviendas = 2 AND "
                                 "FactorSimNoCalefaccion = ? AND FactorSimSiCalefaccion = ?"),
                  {0.5, 0.7});
    // A table that cannot be read is left alone; the refill does not create it.
    if (!marker.ok() || marker.count() > 0)
        return;
    Db::Transaction transaction;
    if (!transaction.isActive())
        return;
    Db::Error error;
    // A failure of the file stops the upkeep this refill is part of.
    const auto failed = [&] {
        if (Db::isFileFailure(error))
            transaction.abandon(error);
    };
    // The table is emptied first, so the refill replaces the old rows instead of adding rows
    // beside them.
    if (!Db::exec(QStringLiteral("DELETE FROM Simultaneidad"), {}, &error))
        return failed();
    for (const Factor& f : kFactors)
        if (!Db::exec(QStringLiteral("INSERT INTO Simultaneidad (NumViviendas, "
                                     "FactorSimNoCalefaccion, FactorSimSiCalefaccion) "
                                     "VALUES (?, ?, ?)"),
                      {f.dwellings, f.withoutHeating, f.withHeating}, &error))
            return failed();
    if (!transaction.commit(&error))
        failed();
}
