/*
 * Saves through a local copy of the id, so `proId` takes the database's ProId only after
 * RecordStore::save succeeds and keeps its old value on failure.
 */
#include "certificates/vehicles/VehicleGlpCopySave.h"

#include "certificates/shared/RecordStore.h"
#include "certificates/vehicles/ProyectoVehiclesEsbarjo.h"

bool GrabarCopiaVehiclesEsbarjoGLP(std::int32_t& proId) {
    std::int32_t id = proId;
    if (!RecordStore::save(tablasCopiaVehiclesEsbarjoGLP(), &id,
                           QStringLiteral("Funciones - GrabarProyectoVehiclesEsbarjoGLP")))
        return false;
    proId = id;
    return true;
}
