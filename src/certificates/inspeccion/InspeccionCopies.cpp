#include "certificates/inspeccion/InspeccionCopies.h"

#include "certificates/inspeccion/ProyectoInspeccion.h"
#include "common/Globals.h"
#include "projects/ProjectCopies.h"

void registerInspeccionCopies() {
    // The copy resets the record and clears EsReceptora5 before the load,
    // which sets the flag from the source's Campo1: each copy keeps the
    // source's variant.
    ProjectCopies::add(TipoInspeccion,
                       {QStringLiteral("CrearCopiasInspeccion"), QStringLiteral("Inspeccion"),
                        InicializarVariablesInspeccion, CargarProyectoInspeccion,
                        [](std::int32_t& id) { return GrabarProyectoInspeccion(id); }});
    ProjectCopies::add(TipoInspeccionComuna,
                       {QStringLiteral("CrearCopiasInspeccionComuna"),
                        QStringLiteral("InspeccionComuna"), InicializarVariablesInspeccion,
                        CargarProyectoInspeccionComuna,
                        [](std::int32_t& id) { return GrabarProyectoInspeccionComuna(id); }});
}
