#pragma once

#include <functional>

class QWidget;

// The main window's "Actualitzar" button opens the update window through this
// hook, which the update code fills at start-up. While it is empty the button
// is disabled. The opener shows the update window modal and returns when it
// has closed; it gets the main window as the owner of its dialogs.
using UpdateWindowOpener = std::function<void(QWidget* mainWindow)>;

void setUpdateWindowOpener(UpdateWindowOpener opener);
bool hasUpdateWindowOpener();
// Opens the update window; does nothing while no opener is set.
void openUpdateWindow(QWidget* mainWindow);
