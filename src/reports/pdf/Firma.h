#pragma once

#include <QString>

// The signing values shared by the certificate chooser, the batches, the
// report windows that sign and the merge.

// Fingerprint of the chosen certificate; blank means "do not sign".
inline QString CertIdentificador;
// The certificate's subject as the chooser lists it: the signer's name.
inline QString CertSubjecte;
// Company and town texts of the signature.
inline QString FirmaEmpresa;
inline QString FirmaPoblacio;
// The password of the chosen key when it has one. Held in memory for one
// batch only (OblidarContrasenya at its end); never stored or logged.
inline QString CertContrasenya;
// The output folder of the batch in hand; empty means the printer.
inline QString CarpetaDestino;

// Overwrites and empties CertContrasenya.
inline void OblidarContrasenya() {
    CertContrasenya.fill(QLatin1Char('\0'));
    CertContrasenya.clear();
}
