#pragma once

#include <QString>

// The signing values shared by the certificate chooser, the batches, the
// report windows that sign and the merge. Defined once, by the program
// (Firma.cpp); the tools take them as arguments (SigningRequest).

// Fingerprint of the chosen certificate; blank means "do not sign".
extern QString CertIdentificador;
// The certificate's subject as the chooser lists it: the signer's name.
extern QString CertSubjecte;
// Company and town texts of the signature.
extern QString FirmaEmpresa;
extern QString FirmaPoblacio;
// The password of the chosen key when it has one. Held in memory for one
// batch only; never stored or logged.
extern QString CertContrasenya;
// The output folder of the batch in hand; empty means the printer.
extern QString CarpetaDestino;

// Overwrites and empties CertContrasenya.
void OblidarContrasenya();
// Empties the chosen certificate, the signature's texts and the password.
void OblidarCertificat();

// Forgets the certificate choice when it goes (OblidarCertificat): a choice
// serves the one signed batch it was made for.
class CertificateChoiceForgotten {
public:
    CertificateChoiceForgotten() = default;
    ~CertificateChoiceForgotten() { OblidarCertificat(); }
    CertificateChoiceForgotten(const CertificateChoiceForgotten&) = delete;
    CertificateChoiceForgotten& operator=(const CertificateChoiceForgotten&) = delete;
};
