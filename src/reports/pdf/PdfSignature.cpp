#include "reports/pdf/PdfSignature.h"

#include "common/AtomicFile.h"
#include "common/FileReasons.h"
#include "common/WorkFolder.h"
#include "reports/pdf/NssCertificates.h"
#include "reports/pdf/PdfStamp.h"
#include "reports/pdf/TokenLogin.h"

#include <poppler-form.h>
#include <poppler-qt6.h>

#include <QColor>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>

#include <memory>

namespace {

// The visible signature field, in PDF points from the lower-left corner of
// page 1.
constexpr double kFieldLeft = 10;
constexpr double kFieldBottom = 10;
constexpr double kFieldWidth = 244;
constexpr double kFieldHeight = 55;

bool signWithPoppler(const QString& input, const QString& output, const CertificateEntry& cert,
                     const QString& company, const QString& town) {
    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(input);
    if (!doc || doc->isLocked() || doc->numPages() < 1)
        return false;
    const std::unique_ptr<Poppler::Page> first(doc->page(0));
    const QSizeF size = first->pageSizeF();
    if (size.width() <= 0 || size.height() <= 0)
        return false;
    Poppler::PDFConverter::NewSignatureData data;
    data.setCertNickname(cert.nickname);
    data.setPage(0);
    // Poppler takes the rectangle in page fractions, from the top-left corner.
    data.setBoundingRectangle(QRectF(kFieldLeft / size.width(),
                                     (size.height() - kFieldBottom - kFieldHeight) / size.height(),
                                     kFieldWidth / size.width(), kFieldHeight / size.height()));
    // The stamp under the field already shows the texts; the field lets them
    // through and carries the signature's own name, reason and location.
    data.setSignatureText(QStringLiteral(" "));
    data.setReason(company);
    data.setLocation(town);
    data.setFieldPartialName(QStringLiteral("Signatura"));
    data.setBorderWidth(0);
    data.setBackgroundColor(QColor(0, 0, 0, 0));
    data.setBorderColor(QColor(0, 0, 0, 0));
    const std::unique_ptr<Poppler::PDFConverter> converter(doc->pdfConverter());
    converter->setOutputFileName(output);
    return converter->sign(data);
}

QString fingerprintOf(const QByteArray& der) {
    return QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex());
}

// True when page 1 of the file carries a signature made with the certificate
// that validates and covers the whole document.
bool verify(const QString& file, const QString& identifier) {
    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(file);
    if (!doc || doc->numPages() < 1)
        return false;
    const std::unique_ptr<Poppler::Page> first(doc->page(0));
    for (const auto& field : first->formFields()) {
        if (field->type() != Poppler::FormField::FormSignature)
            continue;
        const auto* signature = static_cast<const Poppler::FormFieldSignature*>(field.get());
        if (signature->signatureType() == Poppler::FormFieldSignature::UnsignedSignature)
            continue;
        const Poppler::SignatureValidationInfo info =
            signature->validate(Poppler::FormFieldSignature::ValidateVerifyCertificate |
                                    Poppler::FormFieldSignature::ValidateWithoutOCSPRevocationCheck,
                                QDateTime::currentDateTime());
        if (info.signatureStatus() == Poppler::SignatureValidationInfo::SignatureValid &&
            info.signsTotalDocument() &&
            fingerprintOf(info.certificateInfo().certificateData()) ==
                identifier.trimmed().toLower())
            return true;
    }
    return false;
}

} // namespace

bool PdfSignature::signInto(const SigningRequest& request, const QString& file,
                            const QString& destination, QString* motiu) {
    const auto fallar = [motiu](const QString& why) {
        if (motiu)
            *motiu = why;
        return false;
    };
    if (!QFileInfo(file).isFile())
        return fallar(FileReasons::readMessage(file));
    CertificateEntry cert;
    const TokenLogin login(NssCertificates::keySlot(request.nssDatabase, request.identifier, &cert),
                           request.password);
    if (!login.ok())
        return fallar(QStringLiteral("No es pot fer servir la clau del certificat triat."));

    // The intermediate files stay out of the user's folder; the signed
    // document reaches its name in one step, whole.
    const WorkFolder work;
    if (!work.isValid())
        return fallar(work.motiu());
    const QString stamped = work.file(QStringLiteral("segell.pdf"));
    const QString signedCopy = work.file(QStringLiteral("signat.pdf"));
    // The stamps go in before the signature, so that it covers them.
    const auto pageText = [&] {
        return PdfStamp::text(request.signer, request.company, request.town,
                              QDateTime::currentDateTime());
    };
    if (!PdfStamp::stampAllPages(file, stamped, request.stampFont, pageText) ||
        !signWithPoppler(stamped, signedCopy, cert, request.company, request.town))
        return fallar(QStringLiteral("La signatura no s'ha pogut fer."));
    if (!verify(signedCopy, request.identifier))
        return fallar(QStringLiteral("La signatura feta no es verifica amb el certificat triat."));
    QString error;
    if (!AtomicFile::copyFile(signedCopy, destination, &error))
        return fallar(error);
    return true;
}
