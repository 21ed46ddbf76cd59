/*
 * Runs a review from the project list to its PDF. Two reviews are stored directly, variant 1 with
 * no distributor and variant 2 with one, and a plain widget named MDIfrmMain is registered as the
 * main window. A list in modify mode opens project 2 in frmRevision2 with the technician chooser,
 * whose acceptance enables the form. Saving then stores the accreditation, the variant and the
 * technician's name, and the list closes. A second list in print mode exports both selected
 * reviews as PDFs to a scripted folder, and each PDF's text shows its variant's layout.
 */
#include "../../reports/ReportTestTools.h"
#include "../FormDriver.h"
#include "ShownWindows.h"
#include "StoredReview.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/revision/ProyectoRevision.h"
#include "certificates/revision/RegRevision.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"
#include "database/Db.h"
#include "projects/ProjectListWindow.h"
#include "shell/Registrations.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Selects the list's row of a project number.
void selectProject(QTableView* view, int number) {
    // Every cell is compared as text with the number, and the first match selects its row. A QFAIL
    // here returns from the helper only.
    for (int r = 0; r < view->model()->rowCount(); ++r)
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (view->model()->index(r, c).data().toString() == QString::number(number)) {
                view->selectRow(r);
                return;
            }
    QFAIL("project not in the list");
}

} // namespace

// No menu reaches the review; the project list does: a stored review opens
// in the form of its variant with the technician chooser, is saved, and is
// printed to PDF in the layout of its variant.
class TestRevisionList : public QObject {
    Q_OBJECT
private slots:
    void fromTheListToThePdf();
};

void TestRevisionList::fromTheListToThePdf() {
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    // The technician row the chooser offers; its name and surname, joined, are expected as the
    // stored NombreTecnico.
    QVERIFY(Db::exec("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, Carnet) VALUES "
                     "(1, 'Pere', 'Soler', '11111111H', 'C-77')"));
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular, dni) VALUES "
                     "(1, 'Anna Puig', '12345678Z')"));
    QVERIFY(storeReview(1, 1));
    QVERIFY(storeReview(2, 2));
    QTemporaryDir out;
    ScopedScriptedMessages messages;
    // The registry is cleared and filled again, so the list can resolve every form it opens.
    WindowRegistry::clear();
    registerAllWindows();
    QWidget main;
    main.setObjectName("MDIfrmMain");
    // The widget is registered as the main window until the call with nullptr at the end, which
    // runs before the widget is destroyed.
    RegistrarVentanaPrincipal(&main);
    main.show();

    TipoRevision = 1; // left over: the list reads the row's own variant
    Accion = AccionModificar;
    TipoCertificado = TipoRevisionPeriodica;
    auto* list = new ProjectListWindow;
    list->show();
    auto* view = list->findChild<QTableView*>("ListView1");
    // The list loads its rows after it is shown, so the count is polled.
    QTRY_COMPARE(view->model()->rowCount(), 2);
    selectProject(view, 2);
    list->findChild<QPushButton*>("cmdAcceptar")->click();
    QTRY_VERIFY(topLevel("frmRevision2"));
    // The form and the technician chooser both appear. The form stays disabled until the chooser
    // is accepted.
    QTRY_VERIFY(topLevel("frmTecnicos"));
    FormDriver form(topLevel("frmRevision2"));
    QCOMPARE(form.form()->windowTitle(), QString("CERTIFICAT DE REVISIÓ PERIÒDICA DE GAS"));
    FormDriver(topLevel("frmTecnicos")).click("cmdAcceptar");
    QTRY_VERIFY(form.form()->isEnabled());
    // The distributor name comes from the stored variant-2 row.
    QCOMPARE(form.text("txtNomDist"), QString("Distribuidora SA"));
    form.type("txtNumAcredita", "A-77");
    messages->answer(MsgAnswer::vbYes);
    form.click("cmdAcceptar");
    QTRY_VERIFY(!form.isOpen());
    const Db::Rows row = Db::query("SELECT * FROM Revision WHERE IdProyecto = 2");
    QCOMPARE(row.value("NumAcredita").toString(), QString("A-77"));
    QCOMPARE(row.value("Tipo").toInt(), 2);
    QCOMPARE(row.value("NombreTecnico").toString(), QString("Pere Soler"));
    // The list in modify mode closes once the review is saved.
    QTRY_VERIFY(!topLevel("frmListaProyectos"));

    Accion = AccionImprimir;
    auto* printList = new ProjectListWindow;
    printList->show();
    view = printList->findChild<QTableView*>("ListView1");
    QTRY_COMPARE(view->model()->rowCount(), 2);
    // Both reviews are selected, so one PDF is written for each. The folder question is answered
    // with the temporary directory.
    view->selectAll();
    messages->answerFolder(out.path());
    printList->findChild<QPushButton*>("cmdPDF")->click();
    QTRY_VERIFY(QFile::exists(out.path() + "/2_Revisio.pdf"));
    QTRY_VERIFY(QFile::exists(out.path() + "/1_Revisio.pdf"));
    const QString first = ReportTestTools::pdfText(out.path() + "/1_Revisio.pdf");
    const QString second = ReportTestTools::pdfText(out.path() + "/2_Revisio.pdf");
    // Variant 1 prints the supply section without the accredited staff section; variant 2 prints
    // that section with the number entered in the form.
    QVERIFY(first.contains("Tipus de subministrament") && !first.contains("PERSONAL ACREDITAT"));
    QVERIFY(second.contains("PERSONAL ACREDITAT") && second.contains("A-77"));
    RegistrarVentanaPrincipal(nullptr);
    Db::close();
}

QTEST_MAIN(TestRevisionList)
#include "tst_revision_list.moc"
