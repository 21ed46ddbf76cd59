/*
 * Defines the shared signing globals and the two calls that empty them.
 */
#include "reports/pdf/Firma.h"

QString CertIdentificador;
QString CertSubjecte;
QString FirmaEmpresa;
QString FirmaPoblacio;
QString CertContrasenya;
QString CarpetaDestino;

void OblidarContrasenya() {
    // The characters are zeroed before clear() drops them.
    CertContrasenya.fill(QLatin1Char('\0'));
    CertContrasenya.clear();
}

void OblidarCertificat() {
    CertIdentificador.clear();
    CertSubjecte.clear();
    FirmaEmpresa.clear();
    FirmaPoblacio.clear();
    OblidarContrasenya();
}
