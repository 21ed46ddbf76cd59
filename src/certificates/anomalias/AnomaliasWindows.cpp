/*
 * Registers a window factory for type 13 that builds a new anomaly-correction form, marks it to be
 * deleted on close, shows it and returns it.
 */
#include "certificates/anomalias/AnomaliasWindows.h"

#include "certificates/anomalias/frmCorreccionAnomalias.h"
#include "common/Globals.h"
#include "common/WindowRegistry.h"

void registerAnomaliasWindows() {
    WindowRegistry::add(TipoCorreccionAnomalias, WindowRegistry::Kind::DataForm, [] {
        auto* form = new frmCorreccionAnomalias;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        return static_cast<QWidget*>(form);
    });
}
