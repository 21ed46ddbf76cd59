/*
 * Adds both inspection forms to the window table as data forms, each with an opener that creates
 * its form, marks it to delete itself when closed, shows it and returns the open window.
 */
#include "certificates/inspeccion/InspeccionWindows.h"

#include "certificates/inspeccion/frmInspeccion.h"
#include "certificates/inspeccion/frmInspeccionComuna.h"
#include "common/Globals.h"
#include "common/WindowRegistry.h"

namespace {

template <typename Form> QWidget* openForm() {
    auto* form = new Form;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

} // namespace

void registerInspeccionWindows() {
    WindowRegistry::add(TipoInspeccion, WindowRegistry::Kind::DataForm, openForm<frmInspeccion>);
    WindowRegistry::add(TipoInspeccionComuna, WindowRegistry::Kind::DataForm,
                        openForm<frmInspeccionComuna>);
}
