/*
 * Fills the window registry with the project list windows: the shared list for every type the list
 * serves, then the list window of its own that a type's listWindow names, looked up in a fixed
 * table. The copy routines are registered first.
 */
#include "projects/ProjectRegistrations.h"

#include "certificates/shared/CertificateType.h"
#include "common/Globals.h"
#include "common/WindowRegistry.h"
#include "projects/ProjectCopyRoutines.h"
#include "projects/ProjectListWindow.h"
#include "projects/ProjectTypes.h"
#include "projects/frmListaCroquis.h"

#include <map>

namespace {

// A factory for any default-constructible window, so each entry of the table is a plain function.
template <typename Window> QWidget* makeList() {
    return new Window;
}

// The list windows of their own that a type's description may name.
const std::map<QString, WindowRegistry::Factory>& ownLists() {
    static const std::map<QString, WindowRegistry::Factory> lists{
        {QStringLiteral("frmListaCroquis"), makeList<frmListaCroquis>},
    };
    return lists;
}

} // namespace

void registerProjectWindows() {
    registerProjectCopyRoutines();
    for (const int tipo : ProjectTypes::servedTypes())
        WindowRegistry::add(tipo, WindowRegistry::Kind::ProjectList, [tipo]() -> QWidget* {
            // The list reads TipoCertificado when it is created, so the factory sets the global
            // for its own type just before construction.
            TipoCertificado = tipo;
            return makeList<ProjectListWindow>();
        });
    for (const CertificateType* type : CertificateTypes::all()) {
        const auto own = ownLists().find(type->listWindow);
        if (own != ownLists().end())
            WindowRegistry::add(type->tipo, WindowRegistry::Kind::ProjectList, own->second);
    }
}
