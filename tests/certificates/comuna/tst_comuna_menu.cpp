// A common-installation certificate from the main window's menu to its PDF
// sheets, driven as a user would: menu item, technician chooser, the form,
// "Calcular", Acceptar; then the print menu's list and its PDF button.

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
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Finds the print list by its table view ListView1 among visible top-level windows. It returns
// null until the list is shown, so callers poll it with QTRY.
QWidget* listWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QTableView*>(QStringLiteral("ListView1")))
            return w;
    return nullptr;
}

} // namespace

class TestComunaMenu : public QObject {
    Q_OBJECT
private slots:
    void newCertificateToItsSheets();
};

void TestComunaMenu::newCertificateToItsSheets() {
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    // Company, technician, customer and individual certificate 12, whose nominal power 23,3 serves
    // as the reference.
    QVERIFY(Db::exec("INSERT INTO Empresa (IdEmpresa, nombre, dni) VALUES (1, 'Gas Prova SL', "
                     "'B12345678')"));
    QVERIFY(Db::exec("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, Carnet) VALUES "
                     "(1, 'Pere', 'Soler', '11111111H', 'C-77')"));
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular, dni, direccion) VALUES "
                     "(1, 'Comunitat Major 5', 'H12345678', 'Major')"));
    QVERIFY(Db::exec("INSERT INTO Individual (IdProyecto, Cliente, Direccion, Num, Esc, Piso, "
                     "Puerta, PotenciaNominal) VALUES (12, 'ABC', 'Major', '5', 'A', '2', '1', "
                     "23.3)"));
    ScopedScriptedMessages messages;
    // The registry is emptied and refilled, so the menu opens exactly the windows this run
    // registers.
    WindowRegistry::clear();
    registerAllWindows();
    MainWindow main;
    main.show();

    main.findChild<QAction*>("InstalacionComunaCre")->trigger();
    QTRY_VERIFY(topLevel("frmComuna"));
    // The menu item opens the form and the technician chooser together. The form is enabled only
    // after the chooser's Acceptar.
    QTRY_VERIFY(topLevel("frmTecnicos"));
    FormDriver form(topLevel("frmComuna"));
    FormDriver chooser(topLevel("frmTecnicos"));
    chooser.click("cmdAcceptar");
    QTRY_VERIFY(form.form()->isEnabled());

    form.choose("cboTitular", "Comunitat Major 5");
    form.click("optAmpliat");
    form.click("optColectiu");
    form.click("optGLP");
    form.click("optGranel");
    QComboBox* reference = form.at<QComboBox>("cboNumProjecte", 0);
    reference->setFocus();
    // The list text joins the stored row as id-client-address,number staircase floor-door(power),
    // giving "12-ABC-Major,5 A 2-1(23,3)".
    QTest::keyClick(reference, Qt::Key_Down); // the list's first certificate
    QCOMPARE(reference->currentText(), QString("12-ABC-Major,5 A 2-1(23,3)"));
    form.typeAt("txtNumInstalaciones", 0, "8");
    messages->answer(MsgAnswer::vbYes); // heating
    form.click("cmdCalcular");
    QCOMPARE(form.text("txtPotenciaDisseny"), QString("83,88")); // 186,4 x 0,45
    form.click("chkUne60620");
    form.find<QComboBox>("cboResistencia")->setEditText("5");
    form.type("txtHoresProves", "24");
    messages->answer(MsgAnswer::vbYes);
    form.click("cmdAcceptar");
    QTRY_VERIFY(!form.isOpen());
    QVERIFY(main.isEnabled());

    const Db::Rows sheet1 = Db::query("SELECT * FROM Comuna");
    QCOMPARE(sheet1.count(), 1);
    // The technician's name joins Nombre and Apellidos with a space, and the company name comes
    // from the Empresa row.
    QCOMPARE(sheet1.value("NombreTecnico").toString(), QString("Pere Soler"));
    QCOMPARE(sheet1.value("NombreEmpresa").toString(), QString("Gas Prova SL"));
    QCOMPARE(sheet1.value("Campo2").toInt(), 12);
    QCOMPARE(sheet1.value("PotenciaDiseño").toDouble(), 83.88);
    QCOMPARE(Db::query("SELECT * FROM Comuna2 WHERE IdProyecto = 1").count(), 1);

    // The print menu's list: the project is listed; "PDF" writes both sheets.
    main.findChild<QAction*>("InstalacionComunaImp")->trigger();
    QTRY_VERIFY(listWindow());
    auto* view = listWindow()->findChild<QTableView*>(QStringLiteral("ListView1"));
    QTRY_COMPARE(view->model()->rowCount(), 1);
    // Selects the single listed project so the PDF button exports its sheets.
    view->selectAll();
    QTemporaryDir out;
    // The folder question is answered with the temporary folder, and the declaration question with
    // No.
    messages->answerFolder(out.path());
    messages->answer(MsgAnswer::vbNo); // no declaration
    listWindow()->findChild<QPushButton*>(QStringLiteral("cmdPDF"))->click();
    QTRY_COMPARE(QDir(out.path()).entryList(QDir::Files),
                 (QStringList{"1_Comuna1.pdf", "1_Comuna2.pdf"}));
    Db::close();
}

QTEST_MAIN(TestComunaMenu)
#include "tst_comuna_menu.moc"
