#pragma once

// A periodic review stored as an older database holds one (no window of the
// program creates it), for customer 1, Anna Puig, in the variant given.

#include "certificates/revision/ProyectoRevision.h"
#include "certificates/revision/RegRevision.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"

inline bool storeReview(int id, int variant) {
    InicializarVariablesRevision();
    gIdCliente = 1;
    RegProyecto.Cliente = QStringLiteral("Anna Puig");
    RegProyecto.Fecha = QStringLiteral("07/02/2025");
    RegProyecto.GN = -1;
    RegProyecto.Une60670 = 1;
    RegRevision.NombreDist = variant == 1 ? QString() : QStringLiteral("Distribuidora SA");
    TipoRevision = variant;
    return GrabarProyectoRevision(id);
}
