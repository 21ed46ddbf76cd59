#pragma once

// Registers the commissioning certificate's data form (type 7) in the window
// table.
void registerMarchaWindows();
