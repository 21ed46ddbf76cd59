#pragma once

// Registers the individual certificate's data form (type 1) in the window
// table.
void registerIndividualWindows();
