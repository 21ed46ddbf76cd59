#include "projects/batch/BatchSheets.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/shared/ProjectSheets.h"
#include "common/Globals.h"
#include "database/Db.h"
#include "projects/ProjectOpening.h"

namespace BatchSheets {

QList<PreparedSheet> read(std::int32_t n, bool declaracio, QString* failure) {
    const int tipo = TipoCertificado;
    const QString number = QString::number(n) + QStringLiteral(": ");
    // One read transaction: the file stays as it was at its first read until
    // the last sheet's data is in. It writes nothing; its end lets the file go
    // before anything is printed or written.
    Db::Transaction reading;
    if (!reading.isActive()) {
        *failure = number + Db::failureReason(reading.error());
        return {};
    }
    // A project another program deleted since the list showed it has no
    // sheets to give: they would come out blank.
    if (const auto gone = ProyectoNoDisponible(tipo, n)) {
        *failure = *gone;
        return {};
    }
    const CertificateType* type = CertificateTypes::find(tipo);
    QString why;
    if (type && type->sheetCheck && !type->sheetCheck(n, &why)) {
        *failure = number + why;
        return {};
    }
    // A stored variant that cannot be read is a failure of the project:
    // printing its plain variant instead could give the wrong sheets.
    Db::Error error;
    ProjectSheets::ProjectFlags flags = ProjectSheets::storedFlags(tipo, n, &error);
    if (error.isSet()) {
        *failure = number + error.description;
        return {};
    }
    flags.declaracio = declaracio;
    QList<PreparedSheet> sheets;
    for (const ReportSheets::ProjectSheet& sheet : ProjectSheets::sheetsForProject(tipo, n, flags))
        sheets << PreparedSheet::of(sheet);
    return sheets;
}

} // namespace BatchSheets
