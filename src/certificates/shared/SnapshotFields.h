#pragma once

#include "certificates/shared/RecordField.h"

#include <QList>

// The company and technician snapshots that certificate rows carry, as
// bindings every type adds to its first table. Resets leave them alone, but
// for the technician's name, which a new certificate starts without.
namespace SnapshotFields {

// NombreEmpresa to InscritaEmpresa (EspecialidadEmpresa is not stored).
// EmailEmpresa, IdViaEmpresa and IdPobEmpresa came later: Null skips them.
QList<RecordField> company();

// NombreTecnico, NifTecnico, CarnetTecnico, CategoriaTecnico, ExpeditTecnico.
QList<RecordField> technician();

} // namespace SnapshotFields
