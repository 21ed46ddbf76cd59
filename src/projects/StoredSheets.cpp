#include "projects/StoredSheets.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/shared/ProjectSheets.h"
#include "common/Globals.h"
#include "projects/ProjectOpening.h"

namespace StoredSheets {

namespace {

Read failed(const Db::Error& failure) {
    Read read;
    read.failure = failure;
    return read;
}

} // namespace

Read read(int tipo, std::int32_t n, bool declaracio) {
    // One read transaction: the file stays as it was at its first read until
    // the last sheet's data is in. It writes nothing; its end lets the file go
    // before anything is shown, printed or written.
    Db::Transaction reading;
    if (!reading.isActive())
        return failed(reading.error());
    // A project another program deleted since the list showed it has no
    // sheets to give: they would come out blank.
    Db::Error error;
    const std::optional<bool> stored = ProyectoExiste(tipo, n, &error);
    if (!stored)
        return failed(error);
    Read read;
    if (!*stored) {
        read.outcome = Read::Outcome::Gone;
        return read;
    }
    const CertificateType* type = CertificateTypes::find(tipo);
    if (type && type->sheetCheck && !type->sheetCheck(n, &read.refusal)) {
        read.outcome = Read::Outcome::Refused;
        return read;
    }
    // A stored variant that cannot be read is a failure of the project:
    // showing its plain variant instead could give the wrong sheets.
    ProjectSheets::ProjectFlags flags = ProjectSheets::storedFlags(tipo, n, &error);
    if (error.isSet())
        return failed(error);
    flags.declaracio = declaracio;
    for (const ReportSheets::ProjectSheet& sheet : ProjectSheets::sheetsForProject(tipo, n, flags))
        read.sheets << PreparedSheet::of(sheet);
    read.outcome = Read::Outcome::Read;
    return read;
}

QList<PreparedSheet> forBatch(std::int32_t n, bool declaracio, QString* failure) {
    Read sheets = read(TipoCertificado, n, declaracio);
    switch (sheets.outcome) {
    case Read::Outcome::Read:
        return std::move(sheets.sheets);
    case Read::Outcome::Gone:
        *failure = LineaProyectoNoDisponible(n);
        break;
    case Read::Outcome::Refused:
        *failure = QString::number(n) + QStringLiteral(": ") + sheets.refusal;
        break;
    case Read::Outcome::Failed:
        *failure = LineaProyectoNoDisponible(n, sheets.failure);
        break;
    }
    return {};
}

} // namespace StoredSheets
