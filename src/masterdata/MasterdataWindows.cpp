#include "masterdata/MasterdataWindows.h"

#include "common/WindowRegistry.h"
#include "masterdata/frmClientes.h"
#include "masterdata/frmEmpresa.h"
#include "masterdata/frmTecnicos.h"

void registerMasterdataWindows() {
    using WindowRegistry::kAnyType;
    using WindowRegistry::Kind;
    WindowRegistry::add(kAnyType, Kind::TechnicianChooser, [] {
        auto* window = new frmTecnicos;
        window->show();
        return static_cast<QWidget*>(window);
    });
    // Modal: the caller takes no input until it closes.
    WindowRegistry::add(kAnyType, Kind::CustomerWindow, [] {
        auto* window = new frmClientes;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        return static_cast<QWidget*>(window);
    });
    WindowRegistry::add(kAnyType, Kind::CompanyWindow, [] {
        auto* window = new frmEmpresa;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return static_cast<QWidget*>(window);
    });
}
