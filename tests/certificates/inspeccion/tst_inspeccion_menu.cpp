/*
 * Runs one receiving inspection end to end through the main window. The create menu action asks
 * whether the pressure exceeds 5 bar, and a no opens the inspection form together with the
 * technician chooser; accepting the chooser makes the form usable. After the form is filled and
 * saved, the print action opens the project list, and its PDF button writes three files for the
 * project into the folder answered for it.
 */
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

// A receiving inspection as a user makes it: the menu, the 5-bar question,
// the technician, the form, Acceptar; then the project list and its PDF
// button.
class TestInspeccionMenu : public QObject {
    Q_OBJECT
private slots:
    void newInspectionToPdf();
};

void TestInspeccionMenu::newInspectionToPdf() {
    // The folder and database live for this slot; the scripted messages answer each box in the
    // order queued.
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    QVERIFY(Db::exec("INSERT INTO Empresa (IdEmpresa, nombre, dni) VALUES (1, 'Gas Prova SL', "
                     "'B12345678')"));
    QVERIFY(Db::exec("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, Carnet) VALUES "
                     "(1, 'Pere', 'Soler', '11111111H', 'C-77')"));
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular, dni, direccion) VALUES "
                     "(1, 'Anna Puig', '12345678Z', 'Major')"));
    ScopedScriptedMessages messages;
    // The registry is cleared and refilled so that the menu actions open the program's windows.
    WindowRegistry::clear();
    registerAllWindows();
    MainWindow main;
    main.show();

    // The answer has to be queued before the trigger, because the question comes during it.
    messages->answer(MsgAnswer::vbNo); // not above 5 bar
    main.findChild<QAction*>("InspeccionReceptoraCre")->trigger();
    QCOMPARE(messages->lastMessage().text,
             QString("La pressió màxima d'operació és superior a 5 bar?"));
    QTRY_VERIFY(topLevel("frmInspeccion"));
    QTRY_VERIFY(topLevel("frmTecnicos"));
    FormDriver form(topLevel("frmInspeccion"));
    QVERIFY(form.form()->windowTitle().endsWith(" - INSTAL·LACIÓ RECEPTORA"));
    FormDriver chooser(topLevel("frmTecnicos"));
    chooser.click("cmdAcceptar");
    // The form is expected to stay disabled until a technician is accepted.
    QTRY_VERIFY(form.form()->isEnabled());

    form.choose("cboTitular", "Anna Puig");
    form.click("optGN");
    form.click("optDomestic");
    form.typeAt("quantitat", 0, "1");
    form.typeAt("potencia", 0, "24");
    form.typeAt("quantitat", 1, "1");
    form.typeAt("potencia", 1, "10");
    form.click("cmdSumar");
    // Two lines of 24 and 10 kW both count in full: 34.
    QCOMPARE(form.text("txtPotenciaNominal"), QString("34"));
    form.click("optFavorable");
    form.click("optEnServei");
    messages->answer(MsgAnswer::vbYes);
    form.click("cmdAcceptar");
    QTRY_VERIFY(!form.isOpen());
    QVERIFY(main.isEnabled());
    const Db::Rows sheet1 = Db::query("SELECT * FROM Inspeccion");
    QCOMPARE(sheet1.count(), 1);
    // The technician's first name and surname are joined in the saved row.
    QCOMPARE(sheet1.value("NombreTecnico").toString(), QString("Pere Soler"));
    QCOMPARE(sheet1.value("PotenciaNominal").toDouble(), 34.0);

    main.findChild<QAction*>("InspeccionReceptoraImp")->trigger();
    QTRY_VERIFY(topLevel("frmListaProyectos"));
    QWidget* list = topLevel("frmListaProyectos");
    auto* view = list->findChild<QTableView*>("ListView1");
    QTRY_COMPARE(view->model()->rowCount(), 1);
    view->selectAll();
    QTemporaryDir out;
    // The scripted answer gives the PDF button its output folder.
    messages->answerFolder(out.path());
    list->findChild<QPushButton*>("cmdPDF")->click();
    // The files are named from project number 1 plus a sheet number, three for one receiving
    // inspection.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files),
             QStringList({"1_InspeccioRec1.pdf", "1_InspeccioRec2.pdf", "1_InspeccioRec3.pdf"}));
    QVERIFY(messages->lastMessage().text.startsWith("Documentació generada correctament"));
}

QTEST_MAIN(TestInspeccionMenu)
#include "tst_inspeccion_menu.moc"
