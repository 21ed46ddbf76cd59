/*
 * Saves a recreational vehicle's GLP certificate copy and its appliance rows in one transaction.
 * save drops any ProId and EsCertGLP the caller passed and sets EsCertGLP itself, then updates the
 * row stored under proId or inserts a new one and takes its generated key, and writeAppliances
 * replaces that key's appliance rows. GrabarCopiaVehiclesEsbarjoGLP shows a failure in a message
 * and answers false.
 */
#include "projects/VehicleGlpCopySave.h"

#include "common/Messages.h"

#include <QStringList>

namespace {

const QString kVehicles = QStringLiteral("VehiclesEsbarjo");
const QString kAppliances = QStringLiteral("VehiclesEsbarjoAparells");
// VB's True, as a yes/no column stores it.
constexpr int kTrue = -1;

// Key 0 is never looked up: it counts as not stored, so save inserts a new row.
bool rowExists(std::int32_t proId, Db::Error* error) {
    if (proId == 0)
        return false;
    const Db::Rows rows = Db::query(
        QStringLiteral("SELECT ProId FROM %1 WHERE ProId = ?").arg(Db::ident(kVehicles)), {proId});
    if (!rows.ok())
        *error = rows.error();
    return rows.count() == 1;
}

bool insertVehicle(const Db::Values& columns, std::int32_t* proId, Db::Error* error) {
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& [column, value] : columns) {
        names << Db::ident(column);
        marks << QStringLiteral("?");
        values << value;
    }
    if (!Db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(Db::ident(kVehicles), names.join(QLatin1Char(',')),
                           marks.join(QLatin1Char(','))),
                  values, error))
        return false;
    // The key SQLite gave the row just inserted on this connection.
    const Db::Rows id = Db::query(QStringLiteral("SELECT last_insert_rowid() AS id"));
    if (!id.ok()) {
        *error = id.error();
        return false;
    }
    *proId = static_cast<std::int32_t>(id.value(QStringLiteral("id")).toLongLong());
    return true;
}

bool writeAppliances(std::int32_t proId, const QList<VehicleApplianceSlot>& appliances,
                     Db::Error* error) {
    // The vehicle's appliance rows are deleted first, so the saved list replaces the stored one
    // instead of adding to it.
    if (!Db::exec(QStringLiteral("DELETE FROM %1 WHERE ProId = ?").arg(Db::ident(kAppliances)),
                  {proId}, error))
        return false;
    const QString insert =
        QStringLiteral("INSERT INTO %1 (ProId, DecPosicio, DecAparell, DecPotNom, DecEnvas, "
                       "DecQuantitat) VALUES (?, ?, ?, ?, ?, ?)")
            .arg(Db::ident(kAppliances));
    for (const VehicleApplianceSlot& slot : appliances) {
        // Empty slots write no row.
        if (slot.isEmpty())
            continue;
        if (!Db::exec(insert,
                      {proId, slot.DecPosicio, slot.DecAparell, slot.DecPotNom, slot.DecEnvas,
                       slot.DecQuantitat},
                      error))
            return false;
    }
    return true;
}

bool save(std::int32_t& proId, const Db::Values& vehicleColumns,
          const QList<VehicleApplianceSlot>& appliances, Db::Error* error) {
    // The key is the database's and the mark is always set here.
    Db::Values columns;
    // Names compare without case, so "proid" from the caller is dropped too; EsCertGLP is then
    // added once, as -1.
    for (const auto& column : vehicleColumns)
        if (column.first.compare(QStringLiteral("ProId"), Qt::CaseInsensitive) != 0 &&
            column.first.compare(QStringLiteral("EsCertGLP"), Qt::CaseInsensitive) != 0)
            columns << column;
    columns << qMakePair(QStringLiteral("EsCertGLP"), QVariant(kTrue));
    Db::Transaction transaction;
    std::int32_t id = proId;
    const bool exists = rowExists(id, error);
    if (error->isSet())
        return false;
    // The key goes back in as the first column for the upsert to match on ProId: proId 12, stored,
    // updates row 12, while proId 0 inserts and takes the new key, say 57.
    if (exists) {
        columns.prepend(qMakePair(QStringLiteral("ProId"), QVariant(id)));
        if (!Db::upsert(kVehicles, {QStringLiteral("ProId")}, columns, error))
            return false;
    } else if (!insertVehicle(columns, &id, error)) {
        return false;
    }
    if (!writeAppliances(id, appliances, error) || !transaction.commit(error))
        return false;
    // proId changes only after the commit succeeded; any failure leaves the caller's key as it
    // was.
    proId = id;
    return true;
}

} // namespace

bool VehicleApplianceSlot::isEmpty() const {
    return DecAparell.isEmpty() && DecEnvas.isEmpty() && DecPotNom == 0 && DecQuantitat == 0;
}

bool GrabarCopiaVehiclesEsbarjoGLP(std::int32_t& proId, const Db::Values& vehicleColumns,
                                   const QList<VehicleApplianceSlot>& appliances) {
    Db::Error error;
    if (save(proId, vehicleColumns, appliances, &error))
        return true;
    // The failure's number and description go to the message; the caller only sees false.
    MostrarError(QStringLiteral("Funciones - GrabarProyectoVehiclesEsbarjoGLP"), error.number,
                 error.description);
    return false;
}
