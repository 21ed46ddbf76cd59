/*
 * Fills the window table by calling each subsystem's register function in turn; the start-up calls
 * it before the online check shows the main window.
 */
#include "shell/Registrations.h"

#include "certificates/CertificateTypeList.h"
#include "masterdata/MasterdataWindows.h"
#include "projects/ProjectRegistrations.h"
#include "projects/batch/BatchRegistration.h"
#include "reports/pdf/SigningStep.h"
#include "shell/update/RegistroActualizacion.h"

// Each subsystem adds its register call here.
void registerAllWindows() {
    registerMasterdataWindows();
    registerSigningStep();
    registerBatchCommands();
    registerProjectWindows();
    registerUpdateWindow();
    registerCertificateForms();
}
