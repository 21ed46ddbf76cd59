/*
 * Builds signing requests from the settings and the batch's chosen values, and hands the signing
 * itself to PdfSignature::signInto. The result goes to one of three places: into a "-Signat.pdf"
 * twin (sign, returning 0 or 1), over the file itself (signInPlace), or into a given destination.
 * chosen() reads the globals CertIdentificador, CertSubjecte, FirmaEmpresa, FirmaPoblacio and
 * CertContrasenya, so its callers rely on those being set for the batch.
 */
#include "reports/pdf/PdfSigner.h"

#include "common/FileReasons.h"
#include "reports/pdf/Firma.h"
#include "reports/pdf/PdfSignature.h"
#include "reports/pdf/SigningSettings.h"

#include <QFile>
#include <QFileInfo>

// "dir/a.pdf" gives "dir/a-Signat.pdf"; the test is case-sensitive, so "a.PDF" gives an empty
// string.
QString PdfSigner::signedTwin(const QString& file) {
    static const QString ending = QStringLiteral(".pdf");
    if (!file.endsWith(ending))
        return QString();
    return file.left(file.size() - ending.size()) + QStringLiteral("-Signat.pdf");
}

SigningRequest PdfSigner::request(const QString& identifier, const QString& signer,
                                  const QString& company, const QString& town,
                                  const QString& password) {
    // Aggregate order must follow the struct: nssDatabase, identifier, signer, company, town,
    // password, stampFont.
    return {SigningSettings::nssDatabase(),    identifier, signer, company, town, password,
            SigningSettings::stampFontFamily()};
}

SigningRequest PdfSigner::chosen() {
    return request(CertIdentificador, CertSubjecte, FirmaEmpresa, FirmaPoblacio, CertContrasenya);
}

int PdfSigner::sign(const QString& identifier, const QString& signer, const QString& company,
                    const QString& town, const QString& file, const QString& password) {
    const QString twin = signedTwin(file);
    if (twin.isEmpty())
        return 1;
    // A twin left by an earlier call must never pass for this call's work.
    QFile::remove(twin);
    // signInto leaves the destination untouched on failure, and the twin was removed above, so a
    // failure leaves no twin.
    const bool signedTwin =
        PdfSignature::signInto(request(identifier, signer, company, town, password), file, twin);
    return signedTwin ? 0 : 1;
}

bool PdfSigner::signInPlace(const QString& file, QString* motiu) {
    // With no certificate chosen, signing is skipped and success depends only on the file
    // existing.
    if (CertIdentificador.trimmed().isEmpty()) {
        if (QFileInfo(file).isFile())
            return true;
        if (motiu)
            *motiu = FileReasons::readMessage(file);
        return false;
    }
    // The signed document replaces the unsigned one in one step.
    if (PdfSignature::signInto(chosen(), file, file, motiu))
        return true;
    // A failed signature leaves no file of that sheet behind.
    QFile::remove(file);
    return false;
}

bool PdfSigner::signInto(const QString& file, const QString& destination, QString* motiu) {
    return PdfSignature::signInto(chosen(), file, destination, motiu);
}

int FirmarPDF(const QString& identificador, const QString& subjecte, const QString& empresa,
              const QString& poblacio, const QString& fitxer, const QString& contrasenya) {
    return PdfSigner::sign(identificador, subjecte, empresa, poblacio, fitxer, contrasenya);
}
