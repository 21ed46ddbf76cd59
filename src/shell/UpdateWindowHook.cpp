/*
 * Keeps the update-window opener in one function-local static, empty until setUpdateWindowOpener
 * fills it; openUpdateWindow calls it only while set.
 */
#include "shell/UpdateWindowHook.h"

namespace {
UpdateWindowOpener& slot() {
    static UpdateWindowOpener opener;
    return opener;
}
} // namespace

void setUpdateWindowOpener(UpdateWindowOpener opener) {
    slot() = std::move(opener);
}

bool hasUpdateWindowOpener() {
    return static_cast<bool>(slot());
}

void openUpdateWindow(QWidget* mainWindow) {
    if (const UpdateWindowOpener& opener = slot())
        opener(mainWindow);
}
