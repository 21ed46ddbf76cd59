// An installation in a recreational vehicle from the main window's menu to its
// two sheets, as a user would: menu item, technician chooser, the form with
// an appliance, Acceptar, the print list, PDF into a folder.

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

// Drives one recreational-vehicle installation through the running main window, then checks the
// database row and both PDF sheets it produces. The single slot seeds a company, a technician, a
// client and a review row. It then plays the user's clicks through FormDriver while
// ScopedScriptedMessages answers each message box and folder prompt. Each scripted answer has to
// be queued before the click that raises its prompt. Each step waits with QTRY_ for the windows it
// opens or closes.
class TestVehiclesMenu : public QObject {
    Q_OBJECT
private slots:
    void fromTheMenuToThePdf();
};

void TestVehiclesMenu::fromTheMenuToThePdf() {
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    QVERIFY(Db::exec("INSERT INTO Empresa (IdEmpresa, nombre, dni) VALUES (1, 'Gas Prova SL', "
                     "'B12345678')"));
    QVERIFY(Db::exec("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, Carnet) VALUES "
                     "(1, 'Pere', 'Soler', '11111111H', 'C-77')"));
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular, dni, direccion, numero) VALUES "
                     "(1, 'Anna Puig', '12345678Z', 'Major', '5')"));
    // A review in the same table is not listed among the installations.
    QVERIFY(Db::exec("INSERT INTO VehiclesEsbarjo (ProId, CliNom, EsCertGLP) VALUES "
                     "(3, 'Revisió', -1)"));
    QTemporaryDir out;
    ScopedScriptedMessages messages;
    // The registry is emptied and refilled before MainWindow is built, so the menu actions start
    // from a known set of windows.
    WindowRegistry::clear();
    registerAllWindows();
    MainWindow main;
    main.show();

    QAction* create = main.findChild<QAction*>("VehiclesEsbarjoCre");
    QVERIFY(create->isEnabled());
    create->trigger();
    QTRY_VERIFY(topLevel("frmVehiclesEsbarjo"));
    // The technician chooser opens over the form; with only one technician stored, accepting it
    // gives Pere Soler, which is checked further down.
    QTRY_VERIFY(topLevel("frmTecnicos"));
    FormDriver chooser(topLevel("frmTecnicos"));
    chooser.click("cmdAcceptar");
    FormDriver form(topLevel("frmVehiclesEsbarjo"));
    // The form stays disabled until the chooser closes, so the test waits before typing into it.
    QTRY_VERIFY(form.form()->isEnabled());
    form.choose("cmbCliNom", "Anna Puig");
    form.type("txtDecMat", "1234-ABC");
    form.at<QComboBox>("cmbDecAparell", 0)->setEditText("Cuina");
    form.typeAt("txtDecPotNom", 0, "2.5");
    form.typeAt("txtDecQuantitat", 0, "2");
    form.choose("cmbDecPressio", "0,03 bar");
    form.choose("cmbCerPressio", "0,05 bar");
    // Queued before the click, because Acceptar asks whether to save and the yes answer lets the
    // save go ahead.
    messages->answer(MsgAnswer::vbYes);
    form.click("cmdAcceptar");
    QTRY_VERIFY(!form.isOpen());
    QVERIFY(main.isEnabled());
    QCOMPARE(messages->messageTexts(), QStringList{"Vol guardar el Projecte Actual?"});
    const Db::Rows row = Db::query("SELECT * FROM VehiclesEsbarjo WHERE EsCertGLP = 0");
    QCOMPARE(row.count(), 1);
    const int proId = row.value("ProId").toInt();
    // The stored review already holds ProId 3, so the new installation takes 4.
    QCOMPARE(proId, 4);
    QCOMPARE(row.value("TecNomCognom").toString(), QString("Pere Soler"));
    QCOMPARE(row.value("EmpNom").toString(), QString("Gas Prova SL"));
    // Expected as the nominal power 2.5 times quantity 2, which is 5.0.
    QCOMPARE(row.value("DecPotDiss").toDouble(), 5.0);

    main.findChild<QAction*>("VehiclesEsbarjoImp")->trigger();
    QTRY_VERIFY(topLevel("frmListaProyectos"));
    QWidget* list = topLevel("frmListaProyectos");
    auto* view = list->findChild<QTableView*>("ListView1");
    QTRY_COMPARE(view->model()->rowCount(), 1);
    view->selectAll();
    // The folder answer must be queued before cmdPDF asks where to write.
    messages->answerFolder(out.path());
    list->findChild<QPushButton*>("cmdPDF")->click();
    // Each sheet's file is named from the project number; the test waits for the second sheet
    // before reading either one.
    const QString sheet2 = out.path() + QStringLiteral("/%1_VehiclesEsbarjo2.pdf").arg(proId);
    QTRY_VERIFY(QFile::exists(sheet2));
    const QString text1 =
        ReportTestTools::pdfText(out.path() + QStringLiteral("/%1_VehiclesEsbarjo.pdf").arg(proId));
    QVERIFY(text1.contains("Anna Puig"));
    QVERIFY(text1.contains("1234-ABC"));
    QVERIFY(text1.contains(QStringLiteral("Núm. %1").arg(proId)));
    const QString text2 = ReportTestTools::pdfText(sheet2);
    QVERIFY(text2.contains("Cuina"));
    // The sheet prints the power with a decimal comma.
    QVERIFY(text2.contains("2,5"));
    // The list window is expected to close on its own once printing is done.
    QTRY_VERIFY(!topLevel("frmListaProyectos"));
    Db::close();
}

QTEST_MAIN(TestVehiclesMenu)
#include "tst_vehicles_menu.moc"
