// The program's side of the tools module (see ToolsModule.h): the functions
// the rest of the program calls, each loading the module on first use and
// forwarding to it. When the module cannot be loaded, each reports failure
// as it would for any other reason, and the reason goes to the log.
#include "ToolsModule.h"

#include "common/FileReasons.h"
#include "reports/JpegCheck.h"
#include "reports/PrintQueue.h"
#include "reports/pdf/NssCertificates.h"
#include "reports/pdf/PdfMerger.h"
#include "reports/pdf/PdfPages.h"
#include "reports/pdf/PdfPictures.h"
#include "reports/pdf/PdfSignature.h"
#include "shell/update/ExtraccioActualitzacio.h"
#include "shell/update/FirmaActualitzacio.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

QString& loadError() {
    static QString error;
    return error;
}

// Loaded once, from beside the program, and never unloaded.
const ToolTable* tools() {
    static const ToolTable* const table = []() -> const ToolTable* {
        QLibrary module(QDir(QCoreApplication::applicationDirPath())
                            .filePath(QStringLiteral(VESK_TOOLS_MODULE)));
        // Everything it takes from the program is bound at once: a mismatch
        // shows here, as a module that does not load, not halfway through a
        // signing.
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        using Entry = const ToolTable* (*)();
        const auto entry = reinterpret_cast<Entry>(module.resolve(kToolTableEntry));
        const ToolTable* found = entry ? entry() : nullptr;
        if (!found || found->version != kToolTableVersion) {
            // The system's text, in English, goes to the log; the user is
            // told in Catalan what is wrong with the file.
            if (!entry)
                qWarning("%s", qUtf8Printable(module.errorString()));
            const QString why = FileReasons::unreadableReason(module.fileName());
            loadError() = FileReasons::message(
                QStringLiteral("No es pot carregar el mòdul d'eines del programa"),
                module.fileName(),
                !why.isEmpty() ? why
                : entry        ? QStringLiteral("és d'una altra versió del programa")
                               : QStringLiteral("no és un mòdul d'aquest programa"));
            qWarning("%s", qUtf8Printable(loadError()));
            return nullptr;
        }
        return found;
    }();
    return table;
}

void setReason(QString* motiu) {
    if (motiu)
        *motiu = loadError();
}

} // namespace

QByteArray PdfMerger::document(const QStringList& inputs, const QString& title) {
    const ToolTable* t = tools();
    return t ? t->mergedPdf(inputs, title) : QByteArray();
}

bool PdfSignature::signInto(const SigningRequest& request, const QString& file,
                            const QString& destination, QString* motiu) {
    if (const ToolTable* t = tools())
        return t->signPdf(request, file, destination, motiu);
    setReason(motiu);
    return false;
}

bool NssCertificates::open(const QString& database) {
    const ToolTable* t = tools();
    return t && t->storeOpen(database);
}

QList<CertificateEntry> NssCertificates::signingCertificates(const QString& database) {
    const ToolTable* t = tools();
    return t ? t->signingCertificates(database) : QList<CertificateEntry>();
}

std::optional<CertificateEntry> NssCertificates::find(const QString& database,
                                                      const QString& identifier) {
    const ToolTable* t = tools();
    return t ? t->find(database, identifier) : std::nullopt;
}

bool NssCertificates::needsPassword(const QString& database, const QString& identifier) {
    const ToolTable* t = tools();
    return t && t->needsPassword(database, identifier);
}

bool NssCertificates::checkPassword(const QString& database, const QString& identifier,
                                    const QString& password) {
    const ToolTable* t = tools();
    return t && t->checkPassword(database, identifier, password);
}

bool NssCertificates::unlock(const QString& database, const QString& identifier,
                             const QString& password) {
    const ToolTable* t = tools();
    return t && t->unlockKey(database, identifier, password);
}

void NssCertificates::lock(const QString& database, const QString& identifier) {
    // Nothing was unlocked without the module.
    if (const ToolTable* t = tools())
        t->lockKey(database, identifier);
}

QString ExtraccioActualitzacio::motiuCamiNoPermes(const QString& path) {
    const ToolTable* t = tools();
    return t ? t->motiuCamiNoPermes(path) : loadError();
}

bool ExtraccioActualitzacio::extreure(const QByteArray& arxiu, const QByteArray& contrasenya,
                                      const QString& carpeta, qint64 midaMaxima, QString* motiu) {
    if (const ToolTable* t = tools())
        return t->extreure(arxiu, contrasenya, carpeta, midaMaxima, motiu);
    setReason(motiu);
    return false;
}

bool FirmaActualitzacio::verificar(const QByteArray& signat, const QByteArray& clauPublicaDer,
                                   QByteArray* arxiu, QString* motiu) {
    if (const ToolTable* t = tools())
        return t->verificar(signat, clauPublicaDer, arxiu, motiu);
    setReason(motiu);
    return false;
}

std::vector<QByteArray> PdfPages::split(const QByteArray& document, std::size_t first,
                                        std::size_t last) {
    // Without the module every page reports that it could not be written.
    if (const ToolTable* t = tools())
        return t->splitPages(document, first, last);
    return std::vector<QByteArray>(last > first ? last - first : 0);
}

QByteArray PdfPictures::embedJpegs(const QByteArray& document,
                                   const std::vector<JpegPicture>& pictures) {
    // Without the module the pictures stay as the painter wrote them.
    if (const ToolTable* t = tools())
        return t->embedJpegs(document, pictures);
    return document;
}

bool JpegCheck::whole(const QByteArray& jpeg) {
    // Without the module no JPEG can be told whole, and none is printed.
    const ToolTable* t = tools();
    return t && t->jpegWhole(jpeg);
}

QWidget* SheetPreview::create(QWidget* parent, std::function<void(QPainter&)> paint) {
    const ToolTable* t = tools();
    return t ? t->sheetPreview(parent, std::move(paint)) : nullptr;
}

void SheetPreview::act(QWidget* preview, Action action) {
    // Without the module there is no preview to act on.
    if (const ToolTable* t = tools())
        t->sheetPreviewAct(preview, action);
}

PrinterState PrintQueue::defaultPrinter() {
    if (const ToolTable* t = tools())
        return t->defaultPrinter();
    PrinterState state;
    state.kind = PrinterState::Unreachable;
    state.reason = loadError();
    return state;
}

int PrintQueue::send(const QString& printer, const QByteArray& pdf, const QString& title,
                     int copies, QString* motiu) {
    if (const ToolTable* t = tools())
        return t->printJob(printer, pdf, title, copies, motiu);
    setReason(motiu);
    return 0;
}
