#pragma once

#include <cstdint>

// Saves a copied LPG-cylinder review of a habitable vehicle from
// RegVehiclesEsbarjo: the vehicle row marked EsCertGLP with its TipGas, and
// its appliance rows replaced by the record's slots holding anything, all in
// one transaction. `proId` 0 (or a ProId with no row) adds a row and comes
// back holding the ProId the database gave it; an existing ProId is updated
// in place. The data form of the review has a save of its own that writes no
// appliance rows; this one is the copy path's. A failure is shown in the
// standard error box, nothing of the save stays behind and `proId` is left
// as it was.
bool GrabarCopiaVehiclesEsbarjoGLP(std::int32_t& proId);
