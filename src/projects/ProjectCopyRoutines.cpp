#include "projects/ProjectCopyRoutines.h"

#include "certificates/comuna/ProyectoComuna.h"
#include "certificates/escomesa/ProyectoEscomesa.h"
#include "certificates/individual/ProyectoIndividual.h"
#include "common/Globals.h"
#include "projects/ProjectCopies.h"

void registerProjectCopyRoutines() {
    ProjectCopies::add(TipoIndividual,
                       {QStringLiteral("CrearCopiasIndividual"), QStringLiteral("Individual"),
                        InicializarVariablesIndividual, CargarProyectoIndividual,
                        [](std::int32_t& id) { return GrabarProyectoIndividual(id); }});
    ProjectCopies::add(TipoComuna, {QStringLiteral("CrearCopiasComuna"), QStringLiteral("Comuna"),
                                    InicializarVariablesComuna, CargarProyectoComuna,
                                    [](std::int32_t& id) { return GrabarProyectoComuna(id); }});
    ProjectCopies::add(TipoEscomesa,
                       {QStringLiteral("CrearCopiasEscomesa"), QStringLiteral("Escomesa"),
                        InicializarVariablesEscomesa, CargarProyectoEscomesa,
                        [](std::int32_t& id) { return GrabarProyectoEscomesa(id); }});
}
