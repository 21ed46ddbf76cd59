// The entry point of the tools module (see ToolsModule.h).
#include "ToolsModule.h"

#include "reports/PrinterOutput.h"
#include "reports/pdf/PdfMerger.h"
#include "reports/pdf/PdfPages.h"
#include "reports/pdf/PdfPictures.h"
#include "reports/pdf/PdfSigner.h"
#include "shell/update/ExtraccioActualitzacio.h"
#include "shell/update/FirmaActualitzacio.h"

extern "C" __attribute__((visibility("default"))) const ToolTable* vesk_tool_table() {
    static const ToolTable table{
        kToolTableVersion,
        &UnirPDFs,
        &PdfSigner::signInPlace,
        &CertificateStore::open,
        &CertificateStore::signingCertificates,
        &CertificateStore::find,
        &CertificateStore::needsPassword,
        &CertificateStore::checkPassword,
        &ExtraccioActualitzacio::motiuCamiNoPermes,
        &ExtraccioActualitzacio::extreure,
        &FirmaActualitzacio::verificar,
        &PdfPages::split,
        &SheetPreview::create,
        &SheetPreview::act,
        &PrinterOutput::print,
        &CertificateStore::keepUnlocked,
        &CertificateStore::endKeepUnlocked,
        &PdfPictures::embedJpegs,
    };
    return &table;
}
