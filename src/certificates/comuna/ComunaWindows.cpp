/*
 * Registers a factory that opens a new common-installation form, set to be deleted when closed,
 * and returns it as a widget.
 */
#include "certificates/comuna/ComunaWindows.h"

#include "certificates/comuna/frmComuna.h"
#include "common/Globals.h"
#include "common/WindowRegistry.h"

void registerComunaWindows() {
    WindowRegistry::add(TipoComuna, WindowRegistry::Kind::DataForm, [] {
        auto* form = new frmComuna;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        return static_cast<QWidget*>(form);
    });
}
