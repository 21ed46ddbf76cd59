// The commands of the program as shipped that open windows in a row, each
// once, answered by mouse clicks on the window in front: copies and delete
// from the menus, printing from the list without a print system, and the
// type chooser's Enter and Escape.
#include "../services/LoopbackSocket.h"
#include "CertificateForms.h"
#include "ShippedProgram.h"

#include "certificates/shared/CertificateType.h"
#include "common/Globals.h"
#include "database/Db.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest>

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void copiesFromTheMenu();
    void deleteFromTheMenu();
    void printFromTheList();
    void chooserEnterAndEscapeCancel_data();
    void chooserEnterAndEscapeCancel();

private:
    QTemporaryDir m_cupsFiles;
    ShippedProgram m_program;
    int m_project = 0;
};

void TestCommands::initTestCase() {
    // No print system answers: nothing on this machine can be printed on.
    qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(portLliure()));
    qputenv("CUPS_SERVERROOT", QFile::encodeName(m_cupsFiles.path()));
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    QString why = m_program.start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    m_project = m_program.create(*certificateForm(TipoIndividual), &why);
    QVERIFY2(m_project > 0, qPrintable(why));
}

void TestCommands::copiesFromTheMenu() {
    const int before = rowCount(QStringLiteral("Individual"));
    m_program.menu({QStringLiteral("proyectos"), QStringLiteral("CopiarProjecte"),
                    QStringLiteral("InstalacionIndividualCop")});
    QWidget* list = ShippedProgram::waitForWindow(QStringLiteral("frmListaProyectos"));
    QVERIFY(list && ShippedProgram::selectProjects(list, {m_project}));
    ClickingUser& user = m_program.user();
    user.expectInput(QStringLiteral("Indiqui el nombre de còpies que vol del Certificat Núm.: %1")
                         .arg(m_project),
                     QStringLiteral("2"));
    user.expectMessage(QStringLiteral("La còpia ha finalitzat correctament."),
                       QStringLiteral("Acceptar"));
    QVERIFY2(user.run([&] { ShippedProgram::click(list, QStringLiteral("cmdAcceptar")); }),
             qPrintable(user.failure()));
    QCOMPARE(rowCount(QStringLiteral("Individual")), before + 2);
    QTRY_VERIFY(m_program.main()->isEnabled());
}

void TestCommands::deleteFromTheMenu() {
    const int before = rowCount(QStringLiteral("Individual"));
    const int last = lastProject(TipoIndividual);
    m_program.menu({QStringLiteral("proyectos"), QStringLiteral("EliminarProyecto"),
                    QStringLiteral("InstalacionIndividualEli")});
    QWidget* list = ShippedProgram::waitForWindow(QStringLiteral("frmListaProyectos"));
    QVERIFY(list && ShippedProgram::selectProjects(list, {last}));
    ClickingUser& user = m_program.user();
    user.expectMessage(CertificateTypes::find(TipoIndividual)->deleteQuestion +
                           QString::number(last),
                       QStringLiteral("Sí"), true);
    QVERIFY2(user.run([&] { ShippedProgram::click(list, QStringLiteral("cmdAcceptar")); }),
             qPrintable(user.failure()));
    QCOMPARE(rowCount(QStringLiteral("Individual")), before - 1);
    QCOMPARE(
        Db::query(QStringLiteral("SELECT * FROM Individual WHERE IdProyecto = ?"), {last}).count(),
        0);
    QTRY_VERIFY(m_program.main()->isEnabled());
}

// With a print system that cannot be reached, the batch says so once the
// copies are known, prints nothing and leaves the list open; the printing
// itself, on a real print system, is tst_e2e_printing's.
void TestCommands::printFromTheList() {
    QWidget* list =
        m_program.openList(QStringLiteral("ImprimirProjecte"), *certificateForm(TipoIndividual));
    QVERIFY(list && ShippedProgram::selectProjects(list, {m_project}));
    ClickingUser& user = m_program.user();
    user.expectInput(QStringLiteral("Indiqui el nombre de còpies que vol imprimir:"),
                     QStringLiteral("1"));
    user.expectMessage(QStringLiteral("No es pot consultar el sistema d'impressió: "),
                       QStringLiteral("Acceptar"));
    QVERIFY2(user.run([&] { ShippedProgram::click(list, QStringLiteral("cmdImprimir")); }),
             qPrintable(user.failure()));
    QVERIFY(list->isVisible());
    QVERIFY(ShippedProgram::click(list, QStringLiteral("cmdCancelar")));
    QTRY_VERIFY(m_program.main()->isEnabled());
}

void TestCommands::chooserEnterAndEscapeCancel_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

// The chooser opens with Cancel·lar in focus: Enter and Escape both close it,
// and no form opens.
void TestCommands::chooserEnterAndEscapeCancel() {
    QFETCH(int, key);
    const int projects = rowCount(QStringLiteral("Individual"));
    m_program.toolbar(QStringLiteral("CrearProjecte"));
    const QPointer<QWidget> chooser = ShippedProgram::waitForWindow(QStringLiteral("frmPrincipal"));
    QVERIFY(chooser);
    QTRY_VERIFY(chooser->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), chooser->findChild<QPushButton*>("cmdCancelar"));
    QTest::keyClick(chooser->windowHandle(), Qt::Key(key));
    QTRY_VERIFY(!chooser || !chooser->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible() || w == m_program.main(),
                 qPrintable(QStringLiteral("open: ") + w->objectName()));
    QCOMPARE(rowCount(QStringLiteral("Individual")), projects);
}

void TestCommands::cleanup() {
    m_program.closeWindows();
}

SHIPPED_PROGRAM_TEST_MAIN(TestCommands)
#include "tst_e2e_commands.moc"
