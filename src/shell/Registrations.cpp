#include "shell/Registrations.h"

#include "masterdata/MasterdataWindows.h"

// Each subsystem adds its register call here.
void registerAllWindows() {
    registerMasterdataWindows();
}
