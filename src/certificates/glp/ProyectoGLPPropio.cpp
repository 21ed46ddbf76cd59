/*
 * Binds the own-use cylinder certificate to the single table GLPPropio: the shared lpgHead()
 * columns, then the three own-use numbers and the four works options of RegGLP. The binding is
 * built once in tablasGLPPropio() and passed to RecordStore by the reset, load and save entry
 * points, each with a label naming the routine.
 */
#include "certificates/glp/ProyectoGLPPropio.h"

#include "certificates/glp/LpgHead.h"
#include "certificates/glp/RegGLP.h"
#include "certificates/shared/RecordStore.h"

namespace {

RecordTable glpPropio() {
    using F = RecordField;
    auto& g = RegGLP;
    RecordTable t(QStringLiteral("GLPPropio"));
    t.add(lpgHead())
        .add(F::real("PresionMaxima", g.PresionMaxima))
        .add(F::real("NumeroEnvases", g.NumeroEnvases))
        .add(F::real("CapacidadEnvases", g.CapacidadEnvases))
        .add(F::int16("Nueva", g.Nueva))
        .add(F::int16("Modificacion", g.Modificacion))
        .add(F::int16("Ampliacion", g.Ampliacion))
        .add(F::int16("Revision", g.Revision));
    return t;
}

} // namespace

const RecordBinding& tablasGLPPropio() {
    // Built on the first call only; with one table, RecordStore gets a one-element binding.
    static const RecordBinding tables = {glpPropio()};
    return tables;
}

void InicializarVariablesGLPPropio() {
    RecordStore::reset(tablasGLPPropio());
}

bool CargarProyectoGLPPropio(std::int32_t IdProyecto) {
    return RecordStore::load(tablasGLPPropio(), IdProyecto,
                             QStringLiteral("Funciones - CargarProyectoGLPPropio"));
}

bool GrabarProyectoGLPPropio(std::int32_t IdProyecto) {
    return RecordStore::save(tablasGLPPropio(), IdProyecto,
                             QStringLiteral("Funciones - GrabarProyectoGLPPropio"));
}
