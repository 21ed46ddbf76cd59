#pragma once

// Registers the technician chooser, the customer window and the company
// window in the window table (under kAnyType).
void registerMasterdataWindows();
