/*
 * Registers a factory for TipoMarcha. Each call opens a new commissioning form that deletes itself
 * when closed.
 */
#include "certificates/marcha/MarchaWindows.h"

#include "certificates/marcha/frmPuestaMarcha.h"
#include "common/Globals.h"
#include "common/WindowRegistry.h"

void registerMarchaWindows() {
    WindowRegistry::add(TipoMarcha, WindowRegistry::Kind::DataForm, [] {
        auto* form = new frmPuestaMarcha;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        return static_cast<QWidget*>(form);
    });
}
