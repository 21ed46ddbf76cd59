#pragma once

// A fresh program folder whose settings point the signing at a throw-away
// certificate database, with a company row for the chooser.

#include "PdfTestTools.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/SystemRoutines.h"
#include "database/Db.h"

#include <memory>

struct SigningFixture {
    std::unique_ptr<PdfTestTools::ThrowAwayCertificates> certs;
    std::unique_ptr<TestProgramFolder> folder;

    // An empty text when all is ready, otherwise what went wrong.
    QString setUp(const QString& company, const QString& town) {
        certs = std::make_unique<PdfTestTools::ThrowAwayCertificates>();
        if (!certs->ok())
            return certs->error();
        folder = std::make_unique<TestProgramFolder>();
        FitxerINI = folder->file(QStringLiteral("vesk.ini"));
        if (!EscribirINI(FitxerINI, QStringLiteral("FIRMA"), QStringLiteral("BaseCertificats"),
                         certs->database()))
            return QStringLiteral("vesk.ini cannot be written");
        if (!openTestDatabase(*folder))
            return QStringLiteral("no test database");
        const bool stored =
            Db::exec(QStringLiteral("DELETE FROM Empresa")) &&
            Db::exec(QStringLiteral(
                         "INSERT INTO Empresa (IdEmpresa, nombre, poblacion) VALUES (1, ?, ?)"),
                     {company, town});
        return stored ? QString() : QStringLiteral("no company row");
    }
};
