/*
 * Registers the opener for the review's data form; it reads the variant from TipoRevision each
 * time a window opens.
 */
#include "certificates/revision/RevisionWindows.h"

#include "certificates/revision/frmRevision.h"
#include "certificates/revision/frmRevision2.h"
#include "common/Globals.h"
#include "common/WindowRegistry.h"

void registerRevisionWindows() {
    WindowRegistry::add(TipoRevisionPeriodica, WindowRegistry::Kind::DataForm, [] {
        QWidget* form = TipoRevision == 1 ? static_cast<QWidget*>(new frmRevision)
                                          : static_cast<QWidget*>(new frmRevision2);
        // The form deletes itself when it is closed.
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        return form;
    });
}
