/*
 * Registers a copy entry in ProjectCopies for each of the two LPG types. Each entry names its copy
 * routine and its first table and gives the type's own reset, load and save. Each save is wrapped
 * in a lambda that takes the number by reference, because the Grabar functions take it by value.
 */
#include "certificates/glp/GLPCopies.h"

#include "certificates/glp/ProyectoGLPDepositos.h"
#include "certificates/glp/ProyectoGLPPropio.h"
#include "common/Globals.h"
#include "projects/ProjectCopies.h"

void registerGLPCopies() {
    ProjectCopies::add(TipoGLPPropio,
                       {QStringLiteral("CrearCopiasGLPPropio"), QStringLiteral("GLPPropio"),
                        InicializarVariablesGLPPropio, CargarProyectoGLPPropio,
                        [](std::int32_t& id) { return GrabarProyectoGLPPropio(id); }});
    ProjectCopies::add(TipoGLPDepositos,
                       {QStringLiteral("CrearCopiasGLPDepositos"), QStringLiteral("GLPDepositos"),
                        InicializarVariablesGLPDepositos, CargarProyectoGLPDepositos,
                        [](std::int32_t& id) { return GrabarProyectoGLPDepositos(id); }});
}
