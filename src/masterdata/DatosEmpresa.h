#pragma once

#include "database/Db.h"

#include <QString>

// The company snapshot that every certificate copies into its row.
struct DatosEmpresa {
    QString NombreEmpresa;
    QString NifEmpresa;
    QString ReicEmpresa;
    QString CategoriaEmpresa;
    QString ViaEmpresa;
    QString IdViaEmpresa;
    QString DireccionEmpresa;
    QString NumEmpresa;
    QString EscaleraEmpresa;
    QString PisoEmpresa;
    QString PuertaEmpresa;
    QString CodigoPostalEmpresa;
    QString PoblacionEmpresa;
    QString IdPobEmpresa;
    QString TelefonoEmpresa;
    QString InscritaEmpresa;
    QString EspecialidadEmpresa;
    QString EmailEmpresa;

    bool operator==(const DatosEmpresa&) const = default;
};

inline DatosEmpresa RegEmpresa;

// Fills RegEmpresa from the row of Empresa (IdEmpresa 1), with the street-type
// abbreviation and the town code looked up. Without that row the snapshot is
// emptied, so no certificate takes the data of an earlier one. A failure is
// shown in the standard error box, or handed to `failure` when given, for
// the caller to tell with its own.
void CargarDatosEmpresa(Db::Error* failure = nullptr);
