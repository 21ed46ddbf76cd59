/*
 * Puts the data forms of both LPG types in the window registry. One template builds, shows and
 * returns each form, and the form deletes itself when closed.
 */
#include "certificates/glp/GLPWindows.h"

#include "certificates/glp/frmGLPDepositos.h"
#include "certificates/glp/frmGLPUsoPropio.h"
#include "common/Globals.h"
#include "common/WindowRegistry.h"

namespace {

// It captures nothing, so each instance can be passed as a plain function. Form* converts to the
// QWidget* return type on its own.
template <typename Form> QWidget* openForm() {
    auto* form = new Form;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

} // namespace

void registerGLPWindows() {
    WindowRegistry::add(TipoGLPPropio, WindowRegistry::Kind::DataForm, openForm<frmGLPUsoPropio>);
    WindowRegistry::add(TipoGLPDepositos, WindowRegistry::Kind::DataForm,
                        openForm<frmGLPDepositos>);
}
