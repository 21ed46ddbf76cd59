#pragma once

// A fresh program folder whose settings point the signing at a throw-away
// certificate database, with a company row for the chooser.

#include "PdfTestTools.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/SystemRoutines.h"
#include "database/Db.h"
#include "reports/pdf/frmSelecCertificado.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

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

// Picks the first certificate in the chooser as soon as a batch shows it.
inline void pickCertificateWhenAsked(QObject* owner) {
    auto* timer = new QTimer(owner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, owner, [timer] {
        auto* chooser = qobject_cast<frmSelecCertificado*>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        timer->stop();
        timer->deleteLater();
        auto* list = chooser->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        if (list->topLevelItemCount() > 0)
            list->topLevelItem(0)->setSelected(true);
        chooser->findChild<QPushButton*>(QStringLiteral("cmdFirmar"))->click();
    });
    timer->start();
}
