/*
 * Drives a commissioning certificate through the GUI from start to finish. It seeds a company and
 * a client in a fresh test database, opens the main window and creates a certificate with the
 * MarchaCre action. It then fills and accepts the form, prints the certificate from the project
 * list as a PDF and checks the PDF's extracted text. ScopedScriptedMessages answers the message
 * boxes: the save confirmation gets yes, and the folder prompt gets a temporary directory. The
 * printing half depends on the single certificate that the first half stores.
 */
#include "../../reports/ReportTestTools.h"
#include "../FormDriver.h"
#include "ShownWindows.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"
#include "database/Db.h"
#include "shell/MainWindow.h"
#include "shell/Registrations.h"
#include "shell/TypeChooser.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// A commissioning certificate from the main window's menu to its PDF, driven
// as a user would: menu item, the form, Acceptar, the list in print mode, PDF.
class TestMarchaMenu : public QObject {
    Q_OBJECT
private slots:
    void newCertificateToItsPdf();
};

void TestMarchaMenu::newCertificateToItsPdf() {
    TestProgramFolder folder;
    // The Empresa row and the client give the form a company and a titular to choose; their values
    // reappear in the PDF text checked at the end.
    QVERIFY(openTestDatabase(folder));
    QVERIFY(Db::exec("INSERT INTO Empresa (IdEmpresa, nombre, dni, registro, poblacion) VALUES "
                     "(1, 'Gas Prova SL', 'B12345674', '55', 'Granollers')"));
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular, dni, direccion) VALUES "
                     "(1, 'Anna Puig', '87654321X', 'Major')"));
    ScopedScriptedMessages messages;
    WindowRegistry::clear();
    registerAllWindows();
    MainWindow main;
    main.show();

    main.findChild<QAction*>("MarchaCre")->trigger();
    QTRY_VERIFY(topLevel("frmPuestaMarcha"));
    FormDriver form(topLevel("frmPuestaMarcha"));
    // No technician is chosen for this certificate.
    QVERIFY(!topLevel("frmTecnicos"));
    QVERIFY(form.form()->isEnabled());
    QVERIFY(!main.isEnabled());

    form.click("optCorreccio");
    form.choose("cboTitular", "Anna Puig");
    form.click("optGN");
    // Only row 0 of the appliance grid is filled: quantity 1, the first type, a brand, a power and
    // a result.
    form.typeAt("quantitat", 0, "1");
    form.at<QComboBox>("tipus", 0)->setCurrentIndex(0);
    form.typeAt("marca", 0, "Termo");
    form.typeAt("potencia", 0, "24,5");
    form.typeAt("resultat", 0, "35 ppm");
    messages->answer(MsgAnswer::vbYes);
    form.click("cmdAcceptar");
    QTRY_VERIFY(!form.isOpen());
    QVERIFY(main.isEnabled());
    QCOMPARE(messages->messageTexts(), QStringList{"Vol guardar el Projecte Actual?"});
    // One row in Marcha and one in Marcha2 show that a single Acceptar writes both tables.
    QCOMPARE(Db::query("SELECT * FROM Marcha").count(), 1);
    QCOMPARE(Db::query("SELECT * FROM Marcha2").count(), 1);

    main.findChild<QAction*>("MarchaImp")->trigger();
    QWidget* list = nullptr;
    QTRY_VERIFY((list = topLevel("frmListaProyectos")) != nullptr);
    auto* view = list->findChild<QTableView*>("ListView1");
    QTRY_COMPARE(view->model()->rowCount(), 1);
    // Clicking column 1 of the only row selects the stored certificate before exporting.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(0, 1)).center());
    QTemporaryDir out;
    messages->clear();
    // The folder prompt from cmdPDF is answered with the temporary directory, where the file is
    // named after project number 1.
    messages->answerFolder(out.path());
    QTest::mouseClick(list->findChild<QPushButton*>("cmdPDF"), Qt::LeftButton);
    const QString pdf = out.path() + "/1_Marxa.pdf";
    QTRY_VERIFY(QFile::exists(pdf));
    const QString text = ReportTestTools::pdfText(pdf).simplified();
    // Formatting is checked as well as content: power typed as "24,5" must appear as "24,50", and
    // registro '55' as the nine-digit "000000055".
    for (const char* expected :
         {"Gas Prova SL", "B12345674", "000000055", "Anna Puig", "Termo", "24,50", "35 ppm"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    QTRY_VERIFY(main.isEnabled());
    Db::close();
}

QTEST_MAIN(TestMarchaMenu)
#include "tst_marcha_menu.moc"
