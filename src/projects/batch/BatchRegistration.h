#pragma once

// Installs the three batch commands in the project list's print mode.
void registerBatchCommands();
