#include "shell/Registrations.h"

// Each subsystem adds its register call here.
void registerAllWindows() {
}
