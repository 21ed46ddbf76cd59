// The entry point of the tools module (see ToolsModule.h).
#include "ToolsModule.h"

#include "reports/JpegCheck.h"
#include "reports/PrintQueue.h"
#include "reports/pdf/NssCertificates.h"
#include "reports/pdf/PdfMerger.h"
#include "reports/pdf/PdfPages.h"
#include "reports/pdf/PdfPictures.h"
#include "reports/pdf/PdfSignature.h"
#include "shell/update/ExtraccioActualitzacio.h"
#include "shell/update/FirmaActualitzacio.h"

// Exported with C linkage and default visibility so the program's loader can find it by the plain
// name kToolTableEntry through QLibrary::resolve. The loader then compares the returned version
// with its own kToolTableVersion before it uses any entry.
extern "C" __attribute__((visibility("default"))) const ToolTable* vesk_tool_table() {
    // A function-local static, built once on the first call. The entries fill ToolTable's members
    // by position, so their order here must match the struct's member order.
    static const ToolTable table{
        kToolTableVersion,
        &PdfMerger::document,
        &PdfSignature::signInto,
        &NssCertificates::open,
        &NssCertificates::signingCertificates,
        &NssCertificates::find,
        &NssCertificates::needsPassword,
        &NssCertificates::checkPassword,
        &NssCertificates::unlock,
        &NssCertificates::lock,
        &ExtraccioActualitzacio::motiuCamiNoPermes,
        &ExtraccioActualitzacio::extreure,
        &FirmaActualitzacio::verificar,
        &PdfPages::split,
        &SheetPreview::create,
        &SheetPreview::act,
        &PrintQueue::defaultPrinter,
        &PrintQueue::send,
        &PdfPictures::embedJpegs,
        &JpegCheck::whole,
    };
    return &table;
}
