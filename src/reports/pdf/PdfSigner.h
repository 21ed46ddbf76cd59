#pragma once

#include "reports/pdf/SigningRequest.h"

#include <QString>

// Digital signing of PDF files with a certificate of the user's database, as
// the program asks for it: the signing values come from the certificate
// chooser's choice (Firma.h) and the settings, and the signature itself is
// made by the tools (PdfSignature).
class PdfSigner {
public:
    // The signed twin of a file: its final ".pdf" replaced by "-Signat.pdf";
    // empty when the name does not end with ".pdf".
    static QString signedTwin(const QString& file);

    // What a signature with these values needs: the values, the database and
    // the stamp's font of the settings.
    static SigningRequest request(const QString& identifier, const QString& signer,
                                  const QString& company, const QString& town,
                                  const QString& password);
    // The same with the signing values of the batch in hand.
    static SigningRequest chosen();

    // Writes the signed twin of `file`: a copy with the stamp on every page
    // and a visible signature field on page 1, signed with the certificate
    // whose identifier is given. `file` is never changed. 0 when the twin
    // exists and its new signature validates with that certificate; 1
    // otherwise, and then no twin is left behind.
    static int sign(const QString& identifier, const QString& signer, const QString& company,
                    const QString& town, const QString& file, const QString& password);

    // The signing step of an exported file, with the signing values of the
    // batch in hand: nothing to do when no certificate is chosen; otherwise
    // the file is replaced by its signed copy, or removed when signing fails.
    // True when the file is there and, if asked for, signed; otherwise the
    // reason goes into *motiu when given.
    static bool signInPlace(const QString& file, QString* motiu = nullptr);
    // The same signing, of `file` into `destination`: `destination` appears
    // only when whole and signed; `file` is never changed.
    static bool signInto(const QString& file, const QString& destination, QString* motiu = nullptr);
};

// Signs `fitxer` into its "-Signat.pdf" twin; 0 signed, 1 failed.
int FirmarPDF(const QString& identificador, const QString& subjecte, const QString& empresa,
              const QString& poblacio, const QString& fitxer,
              const QString& contrasenya = QString());
