// The signed batch of the program as shipped: from the project list's "Firma
// Digital", every window answered by mouse clicks, the signatures checked
// with pdfsig; then a PDF written from the sheet viewer, which is never signed.
#include "../reports/pdf/PdfTestTools.h"
#include "CertificateForms.h"
#include "ShippedProgram.h"

#include "certificates/shared/CertificateType.h"
#include "common/Globals.h"
#include "database/Db.h"

#include <QDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

using PdfTestTools::ThrowAwayCertificates;

namespace {

// The exit code pdfsig leaves in `code` is never read, so every verdict in this file rests only on
// the text that comes back.
QString pdfsig(const QString& file) {
    int code = -1;
    return PdfTestTools::run(QStringLiteral("pdfsig"), {file}, &code);
}

// `why` gets the file name and the whole report before any check, so a failing QVERIFY2 prints
// what pdfsig said. Both phrases must appear: a valid signature that does not cover the whole file
// still fails.
bool validlySigned(const QString& file, QString* why) {
    const QString report = pdfsig(file);
    *why = file + QStringLiteral(":\n") + report;
    return report.contains(QStringLiteral("Signature is Valid")) &&
           report.contains(QStringLiteral("Total document signed"));
}

} // namespace

class TestSignedBatch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void signedBatch_data();
    void signedBatch();
    void viewerPdfAfterASignedBatchIsUnsigned();

private:
    void expectCertificate();

    // One program serves every test function: it is started once in initTestCase and only has its
    // windows closed after each test. Projects created by one row stay for the next, which the
    // viewer test relies on ("after the batches above").
    ShippedProgram m_program;
};

void TestSignedBatch::initTestCase() {
    const QString why = m_program.start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

// The certificate chooser: the certificate clicked in the list, "Firmar",
// then its key's password.
void TestSignedBatch::expectCertificate() {
    // Both answers are queued on the user before the run that makes their windows appear, in the
    // order the windows come: first the chooser, then the password box.
    ClickingUser& user = m_program.user();
    user.expect(
        QStringLiteral("the certificate chooser"),
        [] { return ShippedProgram::waitForWindow(QStringLiteral("frmSelecCertificado")); },
        [](QWidget* chooser) {
            auto* list = chooser->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
            const auto items = list->findItems(QString::fromLatin1(ThrowAwayCertificates::kSubject),
                                               Qt::MatchExactly);
            // Without the throw-away certificate in the list the handler returns without clicking
            // "Firmar", so nothing gets signed and the checks on the signed files fail.
            if (items.isEmpty())
                return;
            // Item rectangles are in viewport coordinates, so the click goes to the viewport at
            // the centre of the first exact match.
            ClickingUser::click(list->viewport(), list->visualItemRect(items.first()).center());
            ClickingUser::clickButton(chooser, QStringLiteral("Firmar"));
        });
    user.expectInput(QStringLiteral("Contrasenya del certificat"),
                     QString::fromLatin1(ThrowAwayCertificates::kPassword));
}

void TestSignedBatch::signedBatch_data() {
    QTest::addColumn<int>("tipo");
    QTest::newRow("individual") << int(TipoIndividual);
    QTest::newRow("comuna") << int(TipoComuna);
    QTest::newRow("escomesa") << int(TipoEscomesa);
}

// Two projects, the second a new building (as an older database holds it):
// the first merged into one signed file with its declaration, the second's
// one sheet signed; the end message names the folder the user chose.
void TestSignedBatch::signedBatch() {
    QFETCH(int, tipo);
    // Each row makes its own individual certificate first, so comuna and escomesa always have one
    // in the database.
    if (tipo == TipoComuna || tipo == TipoEscomesa) {
        // Their power comes from an individual certificate.
        QString why;
        QVERIFY2(m_program.create(*certificateForm(TipoIndividual), &why) > 0, qPrintable(why));
    }
    const CertificateForm& form = *certificateForm(tipo);
    const CertificateType& type = *CertificateTypes::find(tipo);
    QString why;
    const int ordinary = m_program.create(form, &why);
    QVERIFY2(ordinary > 0, qPrintable(why));
    const int nova = m_program.create(form, &why);
    QVERIFY2(nova > 0, qPrintable(why));
    // Marks the second project as a new building in the type's first table, with its id bound as a
    // parameter.
    QVERIFY(Db::exec(
        QStringLiteral("UPDATE %1 SET Campo1 = 'nova' WHERE IdProyecto = ?").arg(type.firstTable),
        {nova}));

    QWidget* list = m_program.openList(QStringLiteral("ImprimirProjecte"), form);
    QVERIFY(list);
    QVERIFY(ShippedProgram::selectProjects(list, {nova, ordinary}));
    const QString out = m_program.outputFolder();
    ClickingUser& user = m_program.user();
    user.expectFolder(out);
    expectCertificate();
    // The list shows the newest first.
    user.expectMessage(
        QStringLiteral("Vol imprimir la Declaració Responsable del projecte nº %1?").arg(nova),
        QStringLiteral("No"));
    user.expectMessage(
        QStringLiteral("Vol imprimir la Declaració Responsable del projecte nº %1?").arg(ordinary),
        QStringLiteral("Sí"));
    user.expectMessage(QStringLiteral("Documentació generada correctament a la carpeta: ") + out,
                       QStringLiteral("Acceptar"), true);
    // One click on cmdFirmar drives every queued answer. If a window comes that was not expected,
    // or an expected one never comes, `answered` is false and failure() says which.
    const bool answered =
        user.run([&] { ShippedProgram::click(list, QStringLiteral("cmdFirmar")); });
    QVERIFY2(answered, qPrintable(user.failure()));

    // Example: with ordinary = 7, the folder is signedPrefix + "7" inside `out`, and the merged
    // file is "7" + signedMergedSuffix inside it.
    const QString ordinaryFolder =
        QDir(out).filePath(type.signedPrefix + QString::number(ordinary));
    const QString merged =
        QDir(ordinaryFolder).filePath(QString::number(ordinary) + type.signedMergedSuffix);
    QVERIFY2(validlySigned(merged, &why), qPrintable(why));
    // The comparison is of whole lists in order: the merged file and exactly three Responsable
    // sheets, with nothing else in the folder.
    QCOMPARE(PdfTestTools::filesIn(ordinaryFolder),
             (QStringList{QFileInfo(merged).fileName(),
                          QStringLiteral("%1_Responsable1.pdf").arg(ordinary),
                          QStringLiteral("%1_Responsable2.pdf").arg(ordinary),
                          QStringLiteral("%1_Responsable3.pdf").arg(ordinary)}));
    const QString novaFolder = QDir(out).filePath(type.signedPrefix + QString::number(nova));
    const QStringList novaFiles = PdfTestTools::filesIn(novaFolder);
    // Only the count and the signature are checked for nova; its single file's name is taken from
    // the listing as it is.
    QCOMPARE(novaFiles.size(), 1);
    QVERIFY2(validlySigned(QDir(novaFolder).filePath(novaFiles.first()), &why), qPrintable(why));
}

// A commissioning sheet signs its export only inside a signed batch: after
// the batches above, the viewer's "PDF" writes it unsigned.
void TestSignedBatch::viewerPdfAfterASignedBatchIsUnsigned() {
    const CertificateForm& form = *certificateForm(TipoMarcha);
    QString why;
    const int n = m_program.create(form, &why);
    QVERIFY2(n > 0, qPrintable(why));
    QWidget* list = m_program.openList(QStringLiteral("VisualitzarProjecte"), form);
    QVERIFY(list);
    QVERIFY(ShippedProgram::selectProjects(list, {n}));
    ClickingUser& user = m_program.user();
    user.expectMessage(QStringLiteral("Fi de la visualització."), QStringLiteral("Acceptar"));
    QVERIFY2(user.run([&] { ShippedProgram::click(list, QStringLiteral("cmdAcceptar")); }),
             qPrintable(user.failure()));
    QWidget* viewer = ShippedProgram::waitForWindow(QStringLiteral("frmVisorProjecte"));
    QVERIFY(viewer);

    const QString out = m_program.outputFolder();
    user.expectFolder(out);
    // Only the fixed prefix is given here, without `out` appended and without the third argument
    // used in signedBatch.
    user.expectMessage(QStringLiteral("Documentació generada correctament a la carpeta: "),
                       QStringLiteral("Acceptar"));
    auto* bar = viewer->findChild<QToolBar*>(QStringLiteral("barraVisor"));
    QAction* pdf = viewer->findChild<QAction*>(QStringLiteral("actPdf"));
    // The click goes to the button the tool bar made for actPdf, as a user clicks it, rather than
    // triggering the action directly.
    QVERIFY2(user.run([&] { ClickingUser::click(bar->widgetForAction(pdf)); }),
             qPrintable(user.failure()));
    // Example: with n = 12, the file must be "12_Marxa.pdf" directly in `out`, with no signed
    // subfolder.
    const QString file = QDir(out).filePath(QStringLiteral("%1_Marxa.pdf").arg(n));
    QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    // An unsigned file has no "Signature #" entry in the report. pdfsig runs a second time only to
    // print the report when the check fails.
    QVERIFY2(!pdfsig(file).contains(QStringLiteral("Signature #")), qPrintable(pdfsig(file)));
    ShippedProgram::closeWindow(viewer);
}

void TestSignedBatch::cleanup() {
    m_program.closeWindows();
}

SHIPPED_PROGRAM_TEST_MAIN(TestSignedBatch)
#include "tst_e2e_signed.moc"
