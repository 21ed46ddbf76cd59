// The signed batch of a service-line project: its two sheets are merged
// unsigned and the merged file carries one signature, valid over the whole
// file, and one stamp a page. Sheet 2 signed on its own still signs itself.

#include "../../reports/pdf/PdfTestTools.h"
#include "../../reports/pdf/SigningFixture.h"

#include "certificates/escomesa/ProyectoEscomesa.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "projects/batch/BatchCommands.h"
#include "reports/ReportWindow.h"
#include "reports/pdf/Firma.h"
#include "reports/pdf/PasswordPrompt.h"
#include "reports/pdf/SigningStep.h"

#include <poppler-annotation.h>
#include <poppler-qt6.h>

#include <QApplication>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

using namespace PdfTestTools;

namespace {

// Loads the PDF with Poppler and returns -1 if it cannot be read; otherwise it writes the page
// count and returns the stamp count of the first page that has other than one stamp, or 1 when
// each page has exactly one. A document with no pages gives 0.
int stampsOn(const QString& path, int* pages) {
    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(path);
    if (!doc)
        return -1;
    *pages = doc->numPages();
    int most = 0;
    for (int i = 0; i < doc->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page(doc->page(i));
        int stamps = 0;
        for (const auto& annot : page->annotations())
            stamps += annot->subType() == Poppler::Annotation::AStamp ? 1 : 0;
        if (stamps != 1)
            return stamps;
        most = stamps;
    }
    return most;
}

} // namespace

class TestEscomesaSigned : public QObject {
    Q_OBJECT

    SigningFixture m_fixture;

    // Runs pdfsig with the fixture's certificate database as its NSS directory, so it can check
    // the signature, and returns the output the tests search.
    QString pdfsig(const QString& path) {
        return run(QStringLiteral("pdfsig"),
                   {QStringLiteral("-nssdir"), m_fixture.certs->database(), path});
    }

private slots:
    // Runs once: the fixture's setup returns an empty string on success; project 5 is saved, and
    // the password provider always answers with the throwaway password, so no prompt waits for a
    // user.
    void initTestCase() {
        const QString error = m_fixture.setUp(QStringLiteral("Instal·lacions Gasmar, SL"),
                                              QStringLiteral("Granollers"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        InicializarVariablesEscomesa();
        RegProyecto.Cliente = QStringLiteral("Comunitat Major 5");
        RegProyecto.Fecha = QStringLiteral("07/02/2025");
        EsNova = false;
        QVERIFY(GrabarProyectoEscomesa(5));
        registerSigningStep();
        PasswordPrompt::setProvider(
            [](const QString&) { return QString::fromLatin1(ThrowAwayCertificates::kPassword); });
        // The batch works on the current type, so it is set to the service line.
        TipoCertificado = TipoEscomesa;
    }

    void batchSignsTheMergedFileOnce() {
        QTemporaryDir out;
        ScopedScriptedMessages scripted;
        // The scripted answers are taken in order: the output folder, then No to the declaration,
        // then the certificate pick.
        scripted->answerFolder(out.path());
        scripted->answer(MsgAnswer::vbNo); // no declaration
        pickCertificateWhenAsked(this);
        QCOMPARE(BatchCommands::cmdFirmar_Click({5}), BatchEnd::KeepList);
        // Only one file appears, in folder ESC_5: the two sheets were merged rather than written
        // apart.
        QCOMPARE(treeOf(out.path()), QStringList{"ESC_5/5_Escomesa.pdf"});

        const QString merged = out.filePath(QStringLiteral("ESC_5/5_Escomesa.pdf"));
        const QString sig = pdfsig(merged);
        QVERIFY2(sig.contains(QStringLiteral("Signature #1")), qPrintable(sig));
        // No second signature: the merged file is signed once, not once per sheet.
        QVERIFY2(!sig.contains(QStringLiteral("Signature #2")), qPrintable(sig));
        QVERIFY2(sig.contains(QStringLiteral("Signature is Valid")), qPrintable(sig));
        QVERIFY2(sig.contains(QStringLiteral("Total document signed")), qPrintable(sig));
        int pages = 0;
        // Each of the two pages carries exactly one stamp.
        QCOMPARE(stampsOn(merged, &pages), 1);
        QCOMPARE(pages, 2);
        QVERIFY(pdfText(merged, 2).contains(QStringLiteral("Full 2 de 2")));
    }

    // Sheet 2 exported on its own with a certificate chosen signs itself.
    void sheetTwoAloneSignsItself() {
        QTemporaryDir out;
        // The certificate globals are set directly, so the report signs without the batch asking
        // for a certificate.
        CertIdentificador = m_fixture.certs->identifier();
        CertSubjecte = QStringLiteral("NOM COGNOM");
        CertContrasenya = QString::fromLatin1(ThrowAwayCertificates::kPassword);
        EsNova = false;
        QVERIFY(
            ReportWindow::get(QStringLiteral("frmRptEscomesa2"))->ImprimirReport(5, 1, out.path()));
        // The password and identifier are dropped afterwards so later exports do not sign.
        OblidarContrasenya();
        CertIdentificador.clear();
        QCOMPARE(treeOf(out.path()), QStringList{"5_Escomesa2.pdf"});
        const QString sig = pdfsig(out.filePath(QStringLiteral("5_Escomesa2.pdf")));
        QVERIFY2(sig.contains(QStringLiteral("Signature is Valid")), qPrintable(sig));
    }
};

QTEST_MAIN(TestEscomesaSigned)
#include "tst_escomesa_signed.moc"
