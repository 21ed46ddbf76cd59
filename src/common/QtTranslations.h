#pragma once

class QCoreApplication;

// Qt's own dialogs (the folder chooser, input boxes, standard buttons) speak
// Catalan like the rest of the program: loads Qt's Catalan catalogue
// (qtbase_ca, Debian's qt6-translations-l10n) into the application. False
// when the catalogue is not installed; the dialogs then stay in English.
bool CarregarTraduccionsQt(QCoreApplication* app);
