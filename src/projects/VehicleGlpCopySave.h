#pragma once

#include "database/Db.h"

#include <QList>
#include <QString>

#include <cstdint>

// One appliance slot of a vehicle certificate (nine per certificate).
struct VehicleApplianceSlot {
    int DecPosicio = -1;
    QString DecAparell;
    double DecPotNom = 0;
    QString DecEnvas;
    int DecQuantitat = 0;

    // A slot with no name, no cylinder text, no power and no quantity is not
    // stored, whatever its position.
    bool isEmpty() const;
};

// Saves a copied LPG-cylinder review of a habitable vehicle: the vehicle row
// (the given columns, ProData .. CerAltraText and TipGas, from the vehicle
// record) marked EsCertGLP, and its appliance rows rewritten from the appliances,
// all in one transaction. `proId` 0 (or a ProId with no row) adds a row and
// comes back holding the ProId the database gave it; an existing ProId is
// updated in place. The data form of the review has a save routine of its own
// that writes no appliance rows; this one is the copy path's. A failure is
// shown in the standard error box and nothing of the save stays behind.
bool GrabarCopiaVehiclesEsbarjoGLP(std::int32_t& proId, const Db::Values& vehicleColumns,
                                   const QList<VehicleApplianceSlot>& appliances);
