#pragma once

// Registers every subsystem's windows in the window table. Called once by the
// start-up (and by tests that open windows across subsystems).
void registerAllWindows();
