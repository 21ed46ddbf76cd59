/*
 * Registers the factories of the three master-data windows in the window table under kAnyType;
 * each factory makes a new window on every call.
 */
#include "masterdata/MasterdataWindows.h"

#include "common/WindowRegistry.h"
#include "masterdata/frmClientes.h"
#include "masterdata/frmEmpresa.h"
#include "masterdata/frmTecnicos.h"

void registerMasterdataWindows() {
    using WindowRegistry::kAnyType;
    using WindowRegistry::Kind;
    WindowRegistry::add(kAnyType, Kind::TechnicianChooser, [] { return new frmTecnicos; });
    // Opened with openModal: the caller takes no input until it closes.
    WindowRegistry::add(kAnyType, Kind::CustomerWindow, [] { return new frmClientes; });
    WindowRegistry::add(kAnyType, Kind::CompanyWindow, [] { return new frmEmpresa; });
}
