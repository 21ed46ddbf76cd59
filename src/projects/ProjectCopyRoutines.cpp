#include "projects/ProjectCopyRoutines.h"

#include "certificates/individual/ProyectoIndividual.h"
#include "certificates/inspeccion/InspeccionCopies.h"
#include "common/Globals.h"
#include "projects/ProjectCopies.h"

void registerProjectCopyRoutines() {
    ProjectCopies::add(TipoIndividual,
                       {QStringLiteral("CrearCopiasIndividual"), QStringLiteral("Individual"),
                        InicializarVariablesIndividual, CargarProyectoIndividual,
                        [](std::int32_t& id) { return GrabarProyectoIndividual(id); }});
    registerInspeccionCopies();
}
