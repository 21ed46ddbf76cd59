/*
 * Puts a factory for the service-line data form under TipoEscomesa. Each call builds a fresh
 * frmEscomesa that deletes itself when closed, shows it and returns it as a QWidget.
 */
#include "certificates/escomesa/EscomesaWindows.h"

#include "certificates/escomesa/frmEscomesa.h"
#include "common/Globals.h"
#include "common/WindowRegistry.h"

void registerEscomesaWindows() {
    WindowRegistry::add(TipoEscomesa, WindowRegistry::Kind::DataForm, [] {
        auto* form = new frmEscomesa;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        return static_cast<QWidget*>(form);
    });
}
