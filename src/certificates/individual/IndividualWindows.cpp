/*
 * Registers the factory for TipoIndividual data forms: each call creates an frmIndividual that
 * deletes itself when closed, shows it and returns it as a plain widget.
 */
#include "certificates/individual/IndividualWindows.h"

#include "certificates/individual/frmIndividual.h"
#include "common/Globals.h"
#include "common/WindowRegistry.h"

void registerIndividualWindows() {
    WindowRegistry::add(TipoIndividual, WindowRegistry::Kind::DataForm, [] {
        auto* form = new frmIndividual;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        return static_cast<QWidget*>(form);
    });
}
