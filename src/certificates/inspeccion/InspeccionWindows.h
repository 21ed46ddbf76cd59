#pragma once

// Registers the inspection forms in the window table: frmInspeccion as the
// data form of type 8 and frmInspeccionComuna as that of type 9, which type 8
// also opens above 5 bar.
void registerInspeccionWindows();
