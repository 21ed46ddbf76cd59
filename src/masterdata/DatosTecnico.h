#pragma once

#include <QString>

// The snapshot of the technician who signs the certificate in hand.
struct DatosTecnico {
    QString NombreTecnico;
    QString NifTecnico;
    QString CarnetTecnico;
    QString CategoriaTecnico;
    QString ExpeditTecnico;
    QString IdentificadorSoldador;
    QString ExpeditSoldador;

    bool operator==(const DatosTecnico&) const = default;
};

inline DatosTecnico RegTecnico;

// Fills RegTecnico from the Tecnicos row of the id. Without that row the
// snapshot is emptied.
void CargarDatosTecnico(int IdTecnico);
