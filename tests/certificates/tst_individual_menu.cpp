/*
 * Drives a new individual certificate from the main window's menu to its stored rows. A fresh test
 * database gets one company, one technician and one client, and then the windows are registered
 * and the main window is shown. The menu opens the form with a technician chooser above it. After
 * the chooser and the form are both accepted, the test checks the Individual and Individual2 rows
 * and the single question the form asked.
 */
#include "FormDriver.h"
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
#include <QtTest>

// A new individual certificate from the main window's menu to its stored rows,
// driven as a user would: menu item, technician chooser, the form, Acceptar.
class TestIndividualMenu : public QObject {
    Q_OBJECT
private slots:
    void newCertificateFromTheMenu();
};

void TestIndividualMenu::newCertificateFromTheMenu() {
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    QVERIFY(Db::exec("INSERT INTO Empresa (IdEmpresa, nombre, dni) VALUES (1, 'Gas Prova SL', "
                     "'B12345678')"));
    QVERIFY(Db::exec("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, Carnet) VALUES "
                     "(1, 'Pere', 'Soler', '11111111H', 'C-77')"));
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular, dni, direccion) VALUES "
                     "(1, 'Anna Puig', '12345678Z', 'Major')"));
    ScopedScriptedMessages messages;
    // The registry is emptied before registering, so the only windows found by name are the ones
    // registered here.
    WindowRegistry::clear();
    registerAllWindows();
    MainWindow main;
    main.show();

    // The action is looked up by its object name and triggered directly, the same as a click on
    // its menu item.
    main.findChild<QAction*>("InstalacionIndividualCre")->trigger();
    QTRY_VERIFY(topLevel("frmIndividual"));
    QTRY_VERIFY(topLevel("frmTecnicos"));
    FormDriver form(topLevel("frmIndividual"));
    FormDriver chooser(topLevel("frmTecnicos"));
    // While the chooser is open, both the main window and the form stay disabled; only the
    // chooser's Acceptar enables the form again.
    QVERIFY(!main.isEnabled());
    QVERIFY(!form.form()->isEnabled());
    chooser.click("cmdAcceptar");
    QTRY_VERIFY(form.form()->isEnabled());

    form.choose("cboTitular", "Anna Puig");
    form.click("optModificat");
    form.click("optGLP");
    form.click("optComercial");
    form.click("optEnvasat");
    // The power figures checked below come from this one row, quantity 1 and power 35, which
    // cmdSumar adds up.
    form.typeAt("quantitat", 0, "1");
    form.typeAt("potencia", 0, "35");
    form.click("cmdSumar");
    form.click("chkUne60620");
    form.find<QComboBox>("cboResistencia")->setEditText("3");
    form.type("txtHoresProves", "2");
    // The answer is queued before Acceptar, so the save question gets a yes. The final check shows
    // that this question is the only message shown.
    messages->answer(MsgAnswer::vbYes);
    form.click("cmdAcceptar");
    // QTRY waits here because the form closes only after the save has run.
    QTRY_VERIFY(!form.isOpen());
    QVERIFY(main.isEnabled());

    const Db::Rows sheet1 = Db::query("SELECT * FROM Individual");
    QCOMPARE(sheet1.count(), 1);
    // The first project gets number 1, and the technician, company and client names are stored in
    // the row as text taken from the inserted master rows.
    QCOMPARE(sheet1.value("IdProyecto").toInt(), 1);
    QCOMPARE(sheet1.value("NombreTecnico").toString(), QString("Pere Soler"));
    QCOMPARE(sheet1.value("CarnetTecnico").toString(), QString("C-77"));
    QCOMPARE(sheet1.value("NombreEmpresa").toString(), QString("Gas Prova SL"));
    QCOMPARE(sheet1.value("Cliente").toString(), QString("Anna Puig"));
    QCOMPARE(sheet1.value("PotenciaNominal").toDouble(), 38.5);
    QCOMPARE(sheet1.value("Potencia1").toDouble(), 35.0);
    QCOMPARE(sheet1.value("PotenciaKcal1").toDouble(), 30100.0);
    QCOMPARE(sheet1.value("ResistenciaMecanica").toString(), QString("3"));
    QCOMPARE(Db::query("SELECT * FROM Individual2 WHERE IdProyecto = 1").count(), 1);
    QCOMPARE(messages->messageTexts(), QStringList{"Vol guardar el Projecte Actual?"});
    Db::close();
}

QTEST_MAIN(TestIndividualMenu)
#include "tst_individual_menu.moc"
