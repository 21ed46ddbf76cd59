// Signing against a throw-away certificate database: the chooser, FirmarPDF,
// the signing step of an exported file and the signed merge.

#include "PdfTestTools.h"
#include "SigningFixture.h"

#include "common/ProgramFolder.h"
#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "common/WorkFolder.h"
#include "database/Db.h"
#include "reports/pdf/CertificateStore.h"
#include "reports/pdf/Firma.h"
#include "reports/pdf/PasswordPrompt.h"
#include "reports/pdf/PdfMerger.h"
#include "reports/pdf/PdfSigner.h"
#include "reports/pdf/frmSelecCertificado.h"

#include <poppler-annotation.h>
#include <poppler-form.h>
#include <poppler-qt6.h>

#include <QDate>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace PdfTestTools;

// All tests share one fixture made in initTestCase, a throw-away certificate database with one
// certificate locked by kPassword, and they drive signing through the globals CertIdentificador,
// CertSubjecte, FirmaEmpresa, FirmaPoblacio and CertContrasenya, which cleanup resets between
// tests.
class TestPdfSigning : public QObject {
    Q_OBJECT

private:
    // The fixture owns the certificates and the program folder; m_certs and m_folder below only
    // borrow them and are null until initTestCase has run.
    SigningFixture m_fixture;
    ThrowAwayCertificates* m_certs = nullptr;
    TestProgramFolder* m_folder = nullptr;
    const QString m_password = QString::fromLatin1(ThrowAwayCertificates::kPassword);

    // Removing the old file first means a leftover from an earlier test, or from a signed copy,
    // can never pass as the sample. An empty return means writing failed, and callers check for
    // it.
    QString sample(const QString& name, const QStringList& pages) {
        const QString path = m_folder->file(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        if (!writePdf(path, pages))
            return QString();
        return path;
    }

    // This sets the same globals that an accepted chooser fills in, so the signing steps can be
    // tested without showing the dialog; `password` can be wrong or empty on purpose.
    void chooseCertificate(const QString& password) {
        CertIdentificador = m_certs->identifier();
        CertSubjecte = QStringLiteral("NOM COGNOM");
        FirmaEmpresa = QStringLiteral("Gas Vic SL");
        FirmaPoblacio = QStringLiteral("Vic");
        CertContrasenya = password;
    }

    // The -nssdir option points pdfsig at the throw-away database, which holds the self-signed
    // certificate. The exit code is asked for so that the output comes back even when pdfsig exits
    // non-zero.
    QString pdfsig(const QString& path) {
        int code = -1;
        return run(QStringLiteral("pdfsig"), {QStringLiteral("-nssdir"), m_certs->database(), path},
                   &code);
    }

private slots:
    void initTestCase() {
        // setUp reports a failure as text: the certificate tools, the vesk.ini setting naming the
        // database, the test database, or the company row. QVERIFY2 prints that text.
        const QString error = m_fixture.setUp(QStringLiteral("Gas Vic SL"), QStringLiteral("Vic"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_certs = m_fixture.certs.get();
        m_folder = m_fixture.folder.get();
        QVERIFY(CertificateStore::open());
    }

    // Clearing the provider, the remembered password and the chosen identifier after every test
    // keeps one test's answers or unlocked state out of the next.
    void cleanup() {
        PasswordPrompt::setProvider(nullptr);
        OblidarContrasenya();
        CertIdentificador.clear();
    }

    void chooserListsAndAsksPasswordOnlyOnFirmar() {
        // Message boxes raised while `scripted` lives are recorded, and lastMessage reads them
        // back.
        ScopedScriptedMessages scripted;
        int asked = 0;
        QString answer = QStringLiteral("no és aquesta");
        // The provider counts how often a password is asked for and returns `answer`, which starts
        // wrong and is set to the right password before the last click.
        PasswordPrompt::setProvider([&](const QString&) {
            ++asked;
            return answer;
        });
        frmSelecCertificado chooser;
        auto* list = chooser.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        QVERIFY(list);
        QCOMPARE(list->topLevelItemCount(), 1);
        const QTreeWidgetItem* item = list->topLevelItem(0);
        QCOMPARE(item->text(0), QStringLiteral("NOM COGNOM"));
        QCOMPARE(item->text(1), QStringLiteral("NOM COGNOM"));
        QCOMPARE(item->text(2), m_certs->identifier());
        // The third column holds the certificate's fingerprint, which is used for the choice but
        // kept hidden.
        QVERIFY(list->isColumnHidden(2));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Emès per"));
        // Nothing is preselected, and the subject and place fields come from the company row
        // written by the fixture.
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(chooser.findChild<QLineEdit*>(QStringLiteral("txtAsunto"))->text(),
                 QStringLiteral("Gas Vic SL"));
        QCOMPARE(chooser.findChild<QLineEdit*>(QStringLiteral("txtLugar"))->text(),
                 QStringLiteral("Vic"));
        QCOMPARE(asked, 0); // listing needs no password

        auto* firmar = chooser.findChild<QPushButton*>(QStringLiteral("cmdFirmar"));
        // Pressing the button with no row selected must only show a message and must not ask for a
        // password.
        firmar->click();
        QCOMPARE(scripted->lastMessage().text,
                 QStringLiteral("No s'ha seleccionat cap certificat"));
        QCOMPARE(scripted->lastMessage().style, 16);

        list->topLevelItem(0)->setSelected(true);
        chooser.findChild<QLineEdit*>(QStringLiteral("txtLugar"))
            ->setText(QStringLiteral(" Osona "));
        // With a row selected, the first click asks once. The wrong answer gives an "Error"
        // message, chooses nothing and leaves the dialog not accepted.
        firmar->click(); // wrong password
        QCOMPARE(asked, 1);
        QCOMPARE(scripted->lastMessage().title, QStringLiteral("Error"));
        QVERIFY(CertIdentificador.isEmpty());
        QCOMPARE(chooser.result(), int(QDialog::Rejected));

        answer = m_password;
        firmar->click();
        // The right password accepts the dialog and fills every signing global, with the place
        // kept exactly as typed, spaces included.
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(CertIdentificador, m_certs->identifier());
        QCOMPARE(CertSubjecte, QStringLiteral("NOM COGNOM"));
        QCOMPARE(FirmaEmpresa, QStringLiteral("Gas Vic SL"));
        QCOMPARE(FirmaPoblacio, QStringLiteral(" Osona ")); // as typed
        QCOMPARE(CertContrasenya, m_password);
        // Checking the password did not leave the key unlocked.
        QVERIFY(CertificateStore::needsPassword(m_certs->identifier()));
    }

    void chooserCancelEmptiesTheSigningValues() {
        // The globals are filled first, so the test can show that cancelling empties every one of
        // them rather than leaving an earlier choice in place.
        chooseCertificate(m_password);
        frmSelecCertificado chooser;
        chooser.findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->click();
        QVERIFY(CertIdentificador.isEmpty());
        QVERIFY(CertSubjecte.isEmpty());
        QVERIFY(FirmaEmpresa.isEmpty());
        QVERIFY(FirmaPoblacio.isEmpty());
        QVERIFY(CertContrasenya.isEmpty());
    }

    void signedCopyValidatesAndCarriesStampAndField() {
        const QString input = sample(
            QStringLiteral("copy/57_Comuna.pdf"),
            {QStringLiteral("Full u"), QStringLiteral("Full dos"), QStringLiteral("Full tres")});
        QVERIFY(!input.isEmpty());
        const QByteArray before = fileHash(input);
        // signedTwin names the copy after the input, with "-Signat" before the extension, in the
        // same folder.
        const QString twin = PdfSigner::signedTwin(input);
        QVERIFY(twin.endsWith(QStringLiteral("/57_Comuna-Signat.pdf")));

        // FirmarPDF returns 0 on success. The signer name is padded with spaces and the company is
        // empty, and the stamp checks below show both: the name without the padding, and
        // "Empresa:" with nothing after it.
        QCOMPARE(FirmarPDF(m_certs->identifier(), QStringLiteral("  NOM COGNOM  "), QString(),
                           QStringLiteral("Vic"), input, m_password),
                 0);
        QCOMPARE(fileHash(input), before); // the input is never changed
        QVERIFY(QFileInfo::exists(twin));
        // The input stays unchanged next to its twin, and no other file is left in that folder.
        QCOMPARE(
            filesIn(QFileInfo(input).absolutePath()),
            QStringList({QStringLiteral("57_Comuna-Signat.pdf"), QStringLiteral("57_Comuna.pdf")}));

        const QString sig = pdfsig(twin);
        QVERIFY2(sig.contains(QStringLiteral("Signature Validation: Signature is Valid.")),
                 qPrintable(sig));
        // "Total document signed" means the signature covers the whole file, so no page or stamp
        // was added after signing.
        QVERIFY2(sig.contains(QStringLiteral("Total document signed")), qPrintable(sig));
        QVERIFY(sig.contains(QStringLiteral("Signer Certificate Common Name: NOM COGNOM")));

        QCOMPARE(pageCount(twin), 3);
        // The stamp's date is compared as dd/MM/yyyy for today, so the test expects the signing
        // and this check to happen on the same day.
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        for (int page = 1; page <= 3; ++page) {
            const QString text = pdfText(twin, page);
            QVERIFY2(text.contains(QStringLiteral("Signat Digitalment per NOM COGNOM\n")),
                     qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Empresa: \n")) ||
                    text.contains(QStringLiteral("Empresa:\n")));
            QVERIFY(text.contains(QStringLiteral("Població: Vic")));
            QVERIFY(text.contains(QStringLiteral("Data: ") + today));
        }

        // One stamp per page in the lower-left corner; the signature field
        // on page 1 only, 244 x 55 points at (10, 10).
        const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(twin);
        QVERIFY(doc);
        for (int i = 0; i < doc->numPages(); ++i) {
            const std::unique_ptr<Poppler::Page> page(doc->page(i));
            const QSizeF size = page->pageSizeF();
            int stamps = 0;
            for (const auto& annot : page->annotations()) {
                if (annot->subType() != Poppler::Annotation::AStamp)
                    continue;
                ++stamps;
                // Poppler gives annotation boundaries as fractions of the page, with the origin at
                // the top left, so multiplying by the page size gives points. A bottom equal to
                // the page height means the stamp touches the lower edge.
                const QRectF r = annot->boundary();
                QVERIFY(qAbs(r.left() * size.width()) < 0.5);
                QVERIFY(qAbs(r.width() * size.width() - 380) < 0.5);
                QVERIFY(qAbs(r.bottom() * size.height() - size.height()) < 0.5);
            }
            QCOMPARE(stamps, 1);
            int signatures = 0;
            for (const auto& field : page->formFields()) {
                if (field->type() != Poppler::FormField::FormSignature)
                    continue;
                ++signatures;
                const QRectF r = field->rect();
                QVERIFY(qAbs(r.left() * size.width() - 10) < 0.5);
                QVERIFY(qAbs(r.width() * size.width() - 244) < 0.5);
                // Since the fractions run from the top, (1 − bottom) × height is the field's
                // distance from the lower edge: 10 points.
                QVERIFY(qAbs((1 - r.bottom()) * size.height() - 10) < 0.5);
                QVERIFY(qAbs(r.height() * size.height() - 55) < 0.5);
                const auto* signature =
                    static_cast<const Poppler::FormFieldSignature*>(field.get());
                // Validation here skips the OCSP revocation check, which a self-signed certificate
                // could not pass; the location recorded is the place passed to FirmarPDF.
                const auto info = signature->validate(
                    Poppler::FormFieldSignature::ValidateWithoutOCSPRevocationCheck);
                QCOMPARE(info.signatureStatus(), Poppler::SignatureValidationInfo::SignatureValid);
                QCOMPARE(info.location(), QStringLiteral("Vic"));
            }
            QCOMPARE(signatures, i == 0 ? 1 : 0);
        }
    }

    void failedSigningLeavesNothing_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("createInput");
        // "*" stands for the fixture's own identifier or password; the test swaps it in, so each
        // row changes exactly one thing from a call that would succeed.
        QTest::newRow("wrong password") << "*"
                                        << "no és aquesta"
                                        << "7_Marxa.pdf" << true;
        QTest::newRow("no password") << "*"
                                     << ""
                                     << "7_Marxa.pdf" << true;
        QTest::newRow("unknown certificate")
            << "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"
            << "*"
            << "7_Marxa.pdf" << true;
        QTest::newRow("no certificate") << ""
                                        << "*"
                                        << "7_Marxa.pdf" << true;
        QTest::newRow("missing file") << "*"
                                      << "*"
                                      << "7_Marxa.pdf" << false;
        // The input's extension is in capitals, so the test writes no stale twin for this row (its
        // endsWith check is case-sensitive), and the call must still fail.
        QTest::newRow("extension in capitals") << "*"
                                               << "*"
                                               << "7_Marxa.PDF" << true;
    }

    void failedSigningLeavesNothing() {
        QFETCH(QString, identifier);
        QFETCH(QString, password);
        QFETCH(QString, name);
        QFETCH(bool, createInput);
        if (identifier == QStringLiteral("*"))
            identifier = m_certs->identifier();
        if (password == QStringLiteral("*"))
            password = m_password;
        // Each row starts from an empty "fail" folder, so only this row's files are listed.
        const QString folder = m_folder->file(QStringLiteral("fail"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString input = folder + QLatin1Char('/') + name;
        if (createInput)
            QVERIFY(writePdf(input, {QStringLiteral("Marxa")}));
        // A twin left by an earlier run must not survive a failed call.
        const QString stale = folder + QStringLiteral("/7_Marxa-Signat.pdf");
        if (name.endsWith(QStringLiteral(".pdf")))
            QVERIFY(writePdf(stale, {QStringLiteral("vell")}));
        // When the input was never written, fileHash returns an empty array both before and after,
        // so the comparison still holds.
        const QByteArray before = fileHash(input);

        // FirmarPDF returns 1 on every one of these failures.
        QCOMPARE(FirmarPDF(identifier, QStringLiteral("NOM COGNOM"), QStringLiteral("Gas Vic SL"),
                           QStringLiteral("Vic"), input, password),
                 1);
        // The stale twin must be gone, leaving the input alone, or nothing at all when the input
        // never existed.
        QCOMPARE(filesIn(folder), createInput ? QStringList({name}) : QStringList());
        QCOMPARE(fileHash(input), before);
    }

    void signingStepReplacesOrRemovesTheFile() {
        const QString file = sample(QStringLiteral("step/7_Marxa.pdf"), {QStringLiteral("Marxa")});
        chooseCertificate(m_password);
        // signInPlace replaces the exported file with its signed version under the same name, and
        // no "-Signat" twin is left beside it.
        QVERIFY(PdfSigner::signInPlace(file));
        QCOMPARE(filesIn(QFileInfo(file).absolutePath()),
                 QStringList({QStringLiteral("7_Marxa.pdf")}));
        QVERIFY(pdfsig(file).contains(QStringLiteral("Signature is Valid")));

        QVERIFY(writePdf(file, {QStringLiteral("Marxa")}));
        chooseCertificate(QStringLiteral("dolenta"));
        // With a wrong password the step fails and the exported file is removed, so the folder
        // ends up empty.
        QVERIFY(!PdfSigner::signInPlace(file));
        QVERIFY(filesIn(QFileInfo(file).absolutePath()).isEmpty());

        // No certificate chosen: the export stays as it is, unsigned.
        QVERIFY(writePdf(file, {QStringLiteral("Marxa")}));
        const QByteArray before = fileHash(file);
        // An identifier of blanks counts as no certificate chosen: the step reports success and
        // the file keeps the same bytes.
        CertIdentificador = QStringLiteral("   ");
        QVERIFY(PdfSigner::signInPlace(file));
        QCOMPARE(fileHash(file), before);
    }

    // A batch keeps the key unlocked while it signs, and locks it after.
    void keyKeptUnlockedForABatch() {
        const QString file = sample(QStringLiteral("kept/8_Marxa.pdf"), {QStringLiteral("Marxa")});
        {
            // A wrong password unlocks nothing.
            const KeyKeptUnlocked wrong(m_certs->identifier(), QStringLiteral("dolenta"));
            QVERIFY(CertificateStore::needsPassword(m_certs->identifier()));
        }
        QVERIFY(CertificateStore::needsPassword(m_certs->identifier()));
        {
            const KeyKeptUnlocked unlocked(m_certs->identifier(), m_password);
            QVERIFY(!CertificateStore::needsPassword(m_certs->identifier()));
            // Each signature finds the key unlocked and leaves it so.
            chooseCertificate(QString());
            QVERIFY(PdfSigner::signInPlace(file));
            QVERIFY(pdfsig(file).contains(QStringLiteral("Signature is Valid")));
            QVERIFY(!CertificateStore::needsPassword(m_certs->identifier()));
        }
        // Once `unlocked` is destroyed, the key needs its password again.
        QVERIFY(CertificateStore::needsPassword(m_certs->identifier()));
    }

    // A long certificate name keeps its tax id on the stamp (wrapped or made
    // smaller), and the signed file is as readable as any other output.
    void longSignerNameAndPermissions() {
        const QString input =
            sample(QStringLiteral("long/58_Comuna.pdf"), {QStringLiteral("Full u")});
        QVERIFY(!input.isEmpty());
        const QString signer =
            QStringLiteral("MARTÍ D'ÀGER SOLÉ, NÚRIA MONTSERRAT ÇAPDEVILA - 40123456J");
        // The long name carries accented letters, an apostrophe and a tax id at the end; the whole
        // string must reach the stamp.
        QCOMPARE(FirmarPDF(m_certs->identifier(), signer, QStringLiteral("Instal·lacions Solà SL"),
                           QStringLiteral("Vic"), input, m_password),
                 0);
        const QString twin = PdfSigner::signedTwin(input);
        // The twin must have the same permission bits as its input.
        QCOMPARE(QFileInfo(twin).permissions(), QFileInfo(input).permissions());
        QVERIFY(pdfsig(twin).contains(QStringLiteral("Signature is Valid")));
        QString text = pdfText(twin, 1);
        // A name wrapped over lines comes out of pdftotext with line breaks, so breaks become
        // spaces and double spaces become single before the name is matched.
        text.replace(QLatin1Char('\n'), QLatin1Char(' '))
            .replace(QStringLiteral("  "), QStringLiteral(" "));
        QVERIFY2(text.contains(QStringLiteral("Signat Digitalment per ") + signer),
                 qPrintable(text));

        // The stamp's text keeps 5 mm (14.2 points) from the paper's edges.
        const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(twin);
        QVERIFY(doc);
        const std::unique_ptr<Poppler::Page> page(doc->page(0));
        const QSizeF size = page->pageSizeF();
        bool found = false;
        for (const auto& box : page->textList()) {
            if (!box->text().startsWith(QStringLiteral("Signat")))
                continue;
            found = true;
            // Text boxes are measured in points from the top-left corner, so the distance from the
            // lower edge is the page height minus the box's bottom.
            const QRectF r = box->boundingBox();
            QVERIFY(r.left() >= 14.1);
            QVERIFY(size.height() - r.bottom() >= 14.1);
        }
        QVERIFY(found);
    }

    void signedMerge() {
        const QString folder = m_folder->file(QStringLiteral("IND_12"));
        QDir().mkpath(folder);
        const QString one = folder + QStringLiteral("/12_Individual1.pdf");
        const QString two = folder + QStringLiteral("/12_Individual2.pdf");
        const QString merged = folder + QStringLiteral("/12_Individual.pdf");
        QVERIFY(writePdf(one, {QStringLiteral("Full u")}));
        QVERIFY(writePdf(two, {QStringLiteral("Full dos A"), QStringLiteral("Full dos B")}));

        // A wrong password must make the signed merge fail as a whole: no merged file, and both
        // inputs kept.
        chooseCertificate(QStringLiteral("dolenta"));
        QVERIFY(!UnirPDFs({one, two}, folder, merged, CertIdentificador));
        QCOMPARE(filesIn(folder), QStringList({QStringLiteral("12_Individual1.pdf"),
                                               QStringLiteral("12_Individual2.pdf")}));

        chooseCertificate(m_password);
        // With the right password the inputs are replaced by one signed, 3-page file, and the
        // stamp is found on the last page.
        QVERIFY(UnirPDFs({one, two}, folder, merged, CertIdentificador));
        QCOMPARE(filesIn(folder), QStringList({QStringLiteral("12_Individual.pdf")}));
        QCOMPARE(pageCount(merged), 3);
        QVERIFY(pdfsig(merged).contains(QStringLiteral("Signature is Valid")));
        QVERIFY(pdfText(merged, 3).contains(QStringLiteral("Signat Digitalment per NOM COGNOM")));
        const QString plain = m_folder->file(QStringLiteral("plain.pdf"));
        QVERIFY(writePdf(plain, {QStringLiteral("Full")}));
        // A file just written by writePdf gives the permissions expected of an ordinary output.
        QCOMPARE(QFileInfo(merged).permissions(), QFileInfo(plain).permissions());
        // The merged file declares the version its pages need and keeps a title.
        const QString info = run(QStringLiteral("pdfinfo"), {merged});
        QVERIFY2(info.contains(QStringLiteral("Title:           Certificat Individual núm. 12")),
                 qPrintable(info));
        // pdfinfo pads its field names with spaces, hence " +" before the version number.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("PDF version: +1\\.4"))),
                 qPrintable(info));
    }

    // A signing process killed at several moments: the next run sweeps its
    // work folder, and the user's folder holds the input and, at most, a
    // whole signed twin, never a temporary or a half file.
    void killedSigningStrandsNothing() {
        const QString input =
            sample(QStringLiteral("kill/8_Individual.pdf"), {QStringLiteral("Full u")});
        QVERIFY(!input.isEmpty());
        const QString folder = QFileInfo(input).absolutePath();
        const QString twin = PdfSigner::signedTwin(input);
        // The child is killed after each of these delays in milliseconds, to catch it at different
        // points of its signing loop.
        for (const int ms : {30, 120, 250, 400, 700}) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // Setting this variable makes main in the child run signUntilKilled on the input
            // instead of the tests; the other two variables pass the certificate and password it
            // should use.
            env.insert(QStringLiteral("VESK_SIGNA_FINS_MORIR"), input);
            env.insert(QStringLiteral("VESK_SIGNA_CERT"), m_certs->identifier());
            env.insert(QStringLiteral("VESK_SIGNA_CLAU"), m_password);
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(child.waitForStarted());
            // The process id is kept because the child's work folders in the temp directory are
            // named after it.
            const qint64 pid = child.processId();
            QTest::qWait(ms);
            child.kill();
            QVERIFY(child.waitForFinished());
            // After sweepStale, no "vesk-treball-<pid>-*" folder of the killed child may be left
            // in the temp directory.
            WorkFolder::sweepStale();
            QVERIFY(QDir(QDir::tempPath())
                        .entryList({QStringLiteral("vesk-treball-%1-*").arg(pid)}, QDir::Dirs)
                        .isEmpty());
            const QStringList files = filesIn(folder);
            QVERIFY2(files == QStringList({QStringLiteral("8_Individual.pdf")}) ||
                         files == QStringList({QStringLiteral("8_Individual-Signat.pdf"),
                                               QStringLiteral("8_Individual.pdf")}),
                     qPrintable(files.join(QLatin1Char(' '))));
            // When a twin exists, it must be a whole, validly signed file, not a file cut short by
            // the kill.
            if (files.size() == 2)
                QVERIFY2(pdfsig(twin).contains(QStringLiteral("Signature is Valid")),
                         qPrintable(pdfsig(twin)));
        }
    }

    // The signature field names a standard font that is never embedded: the
    // signed file outgrows the unsigned one by the stamp and the signature
    // only (a system font embedded whole for the field added some 480 KB).
    // A file signed before, whose form already names fonts, is signed again.
    void signedFileStaysSmall() {
        const QString input = sample(QStringLiteral("size/7_Individual.pdf"),
                                     {QStringLiteral("Full u"), QStringLiteral("Full dos")});
        QVERIFY(!input.isEmpty());
        QCOMPARE(FirmarPDF(m_certs->identifier(), QStringLiteral("NOM COGNOM"), QString(),
                           QStringLiteral("Vic"), input, m_password),
                 0);
        const QString twin = PdfSigner::signedTwin(input);
        // The signed copy may grow by less than 80 KiB in all over the unsigned input.
        const qint64 growth = QFileInfo(twin).size() - QFileInfo(input).size();
        QVERIFY2(growth < 80 * 1024, qPrintable(QString::number(growth)));
        QVERIFY(pdfsig(twin).contains(QStringLiteral("Signature is Valid")));
        const QString twice = m_folder->file(QStringLiteral("size/7_Individual-bis.pdf"));
        // The signed twin is copied under a new name and signed again, so a file whose form
        // already carries a signature field goes through FirmarPDF a second time.
        QVERIFY(QFile::copy(twin, twice));
        QCOMPARE(FirmarPDF(m_certs->identifier(), QStringLiteral("NOM COGNOM"), QString(),
                           QStringLiteral("Vic"), twice, m_password),
                 0);
        const QString sig = pdfsig(PdfSigner::signedTwin(twice));
        QVERIFY2(sig.contains(QStringLiteral("Signature is Valid")), qPrintable(sig));
        QVERIFY2(sig.contains(QStringLiteral("Total document signed")), qPrintable(sig));
    }
};

// Run as a child by killedSigningStrandsNothing: signs the file again and
// again until it is killed.
int signUntilKilled(const QString& file) {
    // The child never runs initTestCase, so it sets FitxerINI itself before signing.
    FitxerINI = ProgramFolder::file(QStringLiteral("vesk.ini"));
    const QString identifier = qEnvironmentVariable("VESK_SIGNA_CERT");
    const QString password = qEnvironmentVariable("VESK_SIGNA_CLAU");
    // The loop signs the same file over and over and ends only when a call fails, returning 1, or
    // when the parent kills the process.
    for (;;) {
        if (FirmarPDF(identifier, QStringLiteral("NOM COGNOM"), QStringLiteral("Gas Vic SL"),
                      QStringLiteral("Vic"), file, password) != 0)
            return 1;
    }
}

int main(int argc, char** argv) {
    // A QApplication is needed because the tests create the chooser's widgets; the fixed 96 DPI
    // keeps painted sizes the same on every machine.
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QString child = qEnvironmentVariable("VESK_SIGNA_FINS_MORIR");
    // With the variable set, this process is the child started by killedSigningStrandsNothing, and
    // it never reaches the tests.
    if (!child.isEmpty())
        return signUntilKilled(child);
    TestPdfSigning test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pdfsigning.moc"
