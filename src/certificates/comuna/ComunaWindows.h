#pragma once

// Registers the common-installation certificate's data form (type 2) in the
// window table.
void registerComunaWindows();
