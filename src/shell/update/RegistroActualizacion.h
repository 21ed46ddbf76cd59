#pragma once

// Makes the main window's "Actualitzar" button open the update window.
void registerUpdateWindow();
