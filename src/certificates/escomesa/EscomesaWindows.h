#pragma once

// Registers the service-line certificate's data form (type 3) in the window
// table.
void registerEscomesaWindows();
