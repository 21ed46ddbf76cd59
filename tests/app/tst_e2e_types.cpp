// Every certificate type through the program as shipped, as a user goes:
// the tool bar and the type chooser, the form, Acceptar, the project list in
// print mode and its PDF, the list in view mode and the sheet viewer. Every
// window is answered by mouse clicks on the window in front.
#include "../certificates/revision/StoredReview.h"
#include "CertificateForms.h"
#include "ShippedProgram.h"

#include "common/Globals.h"
#include "common/WindowRegistry.h"
#include "database/Db.h"
#include "reports/ProjectSheetsWindow.h"

#include <QDir>
#include <QTabWidget>
#include <QtTest>

namespace {

// The files of one project in a folder: every one a PDF named by its number.
QString checkFiles(const QString& folder, int n) {
    const QStringList files = QDir(folder).entryList(QDir::Files);
    if (files.isEmpty())
        return QStringLiteral("no file in ") + folder;
    for (const QString& name : files) {
        QFile file(QDir(folder).filePath(name));
        if (!name.startsWith(QString::number(n) + QLatin1Char('_')) || !name.endsWith(".pdf") ||
            !file.open(QIODevice::ReadOnly) || file.read(5) != "%PDF-")
            return QStringLiteral("not a sheet of project %1: %2").arg(n).arg(name);
    }
    return QString();
}

} // namespace

class TestEveryType : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void formListPdfView_data();
    void formListPdfView();
    void reviewFromItsList();

private:
    QString pdfAndView(const CertificateForm& form, int n, QWidget* printList,
                       const std::function<QWidget*()>& viewList);

    ShippedProgram m_program;
};

void TestEveryType::initTestCase() {
    const QString why = m_program.start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

void TestEveryType::formListPdfView_data() {
    QTest::addColumn<int>("tipo");
    for (const CertificateForm& form : certificateForms())
        QTest::newRow(qPrintable(form.name)) << form.tipo;
}

// The list's PDF into a fresh folder, then the project in the viewer.
QString TestEveryType::pdfAndView(const CertificateForm& form, int n, QWidget* printList,
                                  const std::function<QWidget*()>& viewList) {
    ClickingUser& user = m_program.user();
    if (!ShippedProgram::selectProjects(printList, {n}))
        return QStringLiteral("project %1 is not in the print list").arg(n);
    const QString out = m_program.outputFolder();
    user.expectFolder(out);
    if (form.declaration)
        user.expectMessage(QStringLiteral("Vol imprimir la Declaració Responsable?"),
                           QStringLiteral("No"));
    user.expectMessage(QStringLiteral("Documentació generada correctament a la carpeta: ") + out,
                       QStringLiteral("Acceptar"), true);
    if (!user.run([&] { ShippedProgram::click(printList, QStringLiteral("cmdPDF")); }))
        return user.failure();
    QString why = checkFiles(out, n);
    if (!why.isEmpty())
        return why;

    QWidget* list = viewList();
    if (!list || !ShippedProgram::selectProjects(list, {n}))
        return QStringLiteral("project %1 is not in the view list").arg(n);
    if (form.declaration)
        user.expectMessage(QStringLiteral("Vol visualitzar la Declaració Responsable?"),
                           QStringLiteral("Sí"));
    if (form.viewEndMessage)
        user.expectMessage(QStringLiteral("Fi de la visualització."), QStringLiteral("Acceptar"));
    if (!user.run([&] { ShippedProgram::click(list, QStringLiteral("cmdAcceptar")); }))
        return user.failure();
    auto* viewer = qobject_cast<ProjectSheetsWindow*>(
        ShippedProgram::waitForWindow(QStringLiteral("frmVisorProjecte")));
    if (!viewer)
        return QStringLiteral("no sheet viewer");
    for (int i = 0; i < viewer->sheetCount(); ++i) {
        if (!viewer->viewer(i))
            why = QStringLiteral("sheet %1 of the viewer was not prepared").arg(i + 1);
    }
    if (form.declaration && viewer->sheetCount() < 4)
        why = QStringLiteral("the declaration is not in the viewer");
    ShippedProgram::closeWindow(viewer);
    return why;
}

void TestEveryType::formListPdfView() {
    QFETCH(int, tipo);
    const CertificateForm& form = *certificateForm(tipo);
    QString why;
    if ((tipo == TipoComuna || tipo == TipoEscomesa) && lastProject(TipoIndividual) == 0)
        // Their power comes from an individual certificate.
        QVERIFY2(m_program.create(*certificateForm(TipoIndividual), &why) > 0, qPrintable(why));
    const int n = m_program.create(form, &why);
    QVERIFY2(n > 0, qPrintable(why));
    QWidget* printList = m_program.openList(QStringLiteral("ImprimirProjecte"), form);
    QVERIFY(printList);
    why = pdfAndView(form, n, printList, [&] {
        return m_program.openList(QStringLiteral("VisualitzarProjecte"), form);
    });
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QTRY_VERIFY(m_program.main()->isEnabled());
}

// No menu and no chooser reach the periodic review: its list, opened as the
// window table opens it, does. A stored review (as an older database holds
// one) is modified in its form, then written and viewed.
void TestEveryType::reviewFromItsList() {
    const int n = 1;
    QVERIFY(storeReview(n, 2));

    CertificateForm form;
    form.tipo = TipoRevisionPeriodica;
    const auto openList = [](int accion) {
        Accion = accion;
        TipoCertificado = TipoRevisionPeriodica;
        WindowRegistry::open(TipoRevisionPeriodica, WindowRegistry::Kind::ProjectList);
        return ShippedProgram::projectList();
    };
    QWidget* list = openList(AccionModificar);
    QVERIFY(list && ShippedProgram::selectProjects(list, {n}));
    QVERIFY(ShippedProgram::click(list, QStringLiteral("cmdAcceptar")));
    const QPointer<QWidget> review = ShippedProgram::waitForWindow(QStringLiteral("frmRevision2"));
    QVERIFY(review);
    QVERIFY(m_program.acceptTechnician());
    QTRY_VERIFY(review->isEnabled());
    ClickingUser& user = m_program.user();
    user.expectMessage(QStringLiteral("Vol guardar el Projecte Actual?"), QStringLiteral("Sí"));
    QVERIFY2(user.run([&] { ShippedProgram::click(review, QStringLiteral("cmdAcceptar")); }),
             qPrintable(user.failure()));
    QTRY_VERIFY(!review || !review->isVisible());

    const QString why =
        pdfAndView(form, n, openList(AccionImprimir), [&] { return openList(AccionVisualizar); });
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

void TestEveryType::cleanup() {
    m_program.closeWindows();
}

SHIPPED_PROGRAM_TEST_MAIN(TestEveryType)
#include "tst_e2e_types.moc"
