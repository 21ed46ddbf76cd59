/*
 * Installs PdfSigner::signInPlace as the signing step that ReportSheets runs.
 */
#include "reports/pdf/SigningStep.h"

#include "reports/ReportSheets.h"
#include "reports/pdf/PdfSigner.h"

void registerSigningStep() {
    ReportSheets::setSigningStep(&PdfSigner::signInPlace);
}
