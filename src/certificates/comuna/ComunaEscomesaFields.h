#pragma once

#include "certificates/shared/RecordField.h"

#include <QList>

// Columns the common-installation and service-line tables share beyond the
// installation's own (InstallationFields).
namespace ComunaEscomesaFields {

// Telemesura, ValvulesExces, ConjuntoReg, PotenciaDiseño, NumInstalaciones.
QList<RecordField> network();

// Texto1, the new-building marker in Campo1, the spare columns Campo2 to
// Campo10 (Null or empty resets), MOPEntrada and MOPSalida, the welder's
// identifier and card, Observs.
QList<RecordField> sparesAndWelder();

} // namespace ComunaEscomesaFields
