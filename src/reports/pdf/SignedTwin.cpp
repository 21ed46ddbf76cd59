// Kept apart from the signing itself, which lives in the tools module: the
// name of a signed twin is wanted also where nothing is signed.
#include "reports/pdf/PdfSigner.h"

QString PdfSigner::signedTwin(const QString& file) {
    static const QString ending = QStringLiteral(".pdf");
    if (!file.endsWith(ending))
        return QString();
    return file.left(file.size() - ending.size()) + QStringLiteral("-Signat.pdf");
}
