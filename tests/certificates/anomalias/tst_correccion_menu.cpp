/*
 * Drives one anomaly-correction project through the real main window, checking each step. The
 * creation menu action opens the form directly, the form is filled and accepted against scripted
 * message answers, and the stored row is checked. Then the print action's project list exports
 * that row to a PDF in a temporary folder, and the PDF's text is checked. The database, the
 * message script and the window registry are set up before the main window is built, because its
 * actions open the registered windows.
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

// An anomaly correction from the main window's menu to its PDF, as a user
// would: menu item (no technician chooser), the form, Acceptar, the print
// list, PDF into a folder.
class TestCorreccionMenu : public QObject {
    Q_OBJECT
private slots:
    void fromTheMenuToThePdf();
};

void TestCorreccionMenu::fromTheMenuToThePdf() {
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular, dni, direccion, numero) VALUES "
                     "(1, 'Anna Puig', '12345678Z', 'Major', '5')"));
    // A deleted row: the database does not give its number again.
    QVERIFY(Db::exec("INSERT INTO CorreccionAnomalias (ProId, CliNom) VALUES (7, 'Esborrat')"));
    // The table is now empty, so the form shows 1, which is no stored rows plus one. The save
    // still receives 8, and the second message checked below depends on that difference.
    QVERIFY(Db::exec("DELETE FROM CorreccionAnomalias"));
    QTemporaryDir out;
    ScopedScriptedMessages messages;
    // The registry is emptied before every window is registered, so the actions triggered below
    // open the windows this registration provides.
    WindowRegistry::clear();
    registerAllWindows();
    MainWindow main;
    main.show();

    main.findChild<QAction*>("CorreccionAnomaliasCre")->trigger();
    QTRY_VERIFY(topLevel("frmCorreccionAnomalias"));
    // The creation action must open the form without first showing the technician chooser.
    QVERIFY(!topLevel("frmTecnicos"));
    FormDriver form(topLevel("frmCorreccionAnomalias"));
    QVERIFY(form.form()->isEnabled());
    // While the form is open the main window is disabled. It is checked again once the form has
    // closed.
    QVERIFY(!main.isEnabled());
    form.choose("cboTitular", "Anna Puig");
    form.type("txtAnomaliaPrincipal", "Fuita a la clau");
    form.click("chkCorregido");
    // The yes answer is queued before the click because the save question is asked during
    // Acceptar.
    messages->answer(MsgAnswer::vbYes);
    form.click("cmdAcceptar");
    QTRY_VERIFY(!form.isOpen());
    QVERIFY(main.isEnabled());
    // The form showed 1, the highest stored number plus one.
    QCOMPARE(messages->messageTexts(),
             (QStringList{"Vol guardar el Projecte Actual?",
                          "Aquest projecte s'ha desat amb el número 8, no amb el 1 que mostrava "
                          "el formulari."}));
    const Db::Rows row = Db::query("SELECT * FROM CorreccionAnomalias");
    QCOMPARE(row.count(), 1);
    const int proId = row.value("ProId").toInt();
    QCOMPARE(proId, 8);
    // The stored address is built from the customer's direccion and numero, so "Major" and "5"
    // become "Carrer Major, 5".
    QCOMPARE(row.value("CliDirNom").toString(), QString("Carrer Major, 5"));

    main.findChild<QAction*>("CorreccionAnomaliasImp")->trigger();
    QTRY_VERIFY(topLevel("frmListaProyectos"));
    QWidget* list = topLevel("frmListaProyectos");
    auto* view = list->findChild<QTableView*>("ListView1");
    // The wait covers the list loading. Only one row exists, so selectAll picks project 8 alone.
    QTRY_COMPARE(view->model()->rowCount(), 1);
    view->selectAll();
    // The folder answer is queued before cmdPDF because the export asks for it. The file is named
    // by project number, here 8_CorreccionAnomalias.pdf.
    messages->answerFolder(out.path());
    list->findChild<QPushButton*>("cmdPDF")->click();
    const QString pdf = out.path() + QStringLiteral("/%1_CorreccionAnomalias.pdf").arg(proId);
    QTRY_VERIFY(QFile::exists(pdf));
    const QString text = ReportTestTools::pdfText(pdf);
    QVERIFY(text.contains("Anna Puig"));
    QVERIFY(text.contains("Fuita a la clau"));
    QVERIFY(text.contains(QStringLiteral("Núm. %1").arg(proId)));
    // The list window closes by itself once the export is done.
    QTRY_VERIFY(!topLevel("frmListaProyectos"));
    Db::close();
}

QTEST_MAIN(TestCorreccionMenu)
#include "tst_correccion_menu.moc"
