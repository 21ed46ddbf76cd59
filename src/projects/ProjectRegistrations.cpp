#include "projects/ProjectRegistrations.h"

#include "common/Globals.h"
#include "common/WindowRegistry.h"
#include "projects/ProjectCopyRoutines.h"
#include "projects/ProjectListWindow.h"
#include "projects/ProjectTypes.h"

void registerProjectWindows() {
    registerProjectCopyRoutines();
    for (const int tipo : ProjectTypes::servedTypes())
        WindowRegistry::add(tipo, WindowRegistry::Kind::ProjectList, [tipo]() -> QWidget* {
            TipoCertificado = tipo;
            auto* window = new ProjectListWindow;
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
            return window;
        });
}
