// Saving, creating, copying and deleting projects on a full disk: nothing
// changes, and each box says in Catalan that the disk is full and what was
// not done, never SQLite's English ("database or disk is full", "disk I/O
// error", "no such savepoint").

#include "FileSizeLimit.h"
#include "ProjectFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/individual/ProyectoIndividual.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "common/Messages.h"
#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "database/Numbering.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"
#include "projects/ProjectDeletion.h"

#include <QtTest>

#include <functional>

namespace {

// Every row of the tables a project of the individual type lives in.
QStringList stored() {
    QStringList rows;
    const Db::Rows sheet1 = Db::query("SELECT IdProyecto, Cliente FROM Individual ORDER BY 1");
    for (int r = 0; r < sheet1.count(); ++r)
        rows << "Individual:" + sheet1.row(r).value(0).toString() + ':' +
                    sheet1.row(r).value(1).toString();
    const Db::Rows sheet2 = Db::query("SELECT IdProyecto FROM Individual2 ORDER BY 1");
    for (int r = 0; r < sheet2.count(); ++r)
        rows << "Individual2:" + sheet2.row(r).value(0).toString();
    return rows;
}

} // namespace

class TestFullDiskSaves : public QObject {
    Q_OBJECT
private slots:
    void failsInCatalan_data();
    void failsInCatalan();
};

void TestFullDiskSaves::failsInCatalan_data() {
    // What a box says after the standard error header and the number.
    const QString full = "Se ha producido el siguiente error:\r\n61, El disc és ple: ";
    const QString after = ". Alliberi espai al disc i torni-ho a provar.";
    QTest::addColumn<std::function<bool(QString*)>>("operation");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("saving a project") << std::function<bool(QString*)>([](QString*) {
        RegProyecto.Cliente = "Canviat";
        return GrabarProyectoIndividual(1);
    }) << QStringList{full + "no s'ha desat el projecte 1" + after};
    QTest::newRow("creating a project") << std::function<bool(QString*)>([](QString*) {
        RegProyecto.Cliente = "Nou";
        return GrabarProyectoNuevo(
                   "Individual", "IdProyecto",
                   [](std::int32_t& n) { return GrabarProyectoIndividual(n); },
                   "frmIndividual") > 0;
    }) << QStringList{full + "no s'ha desat el projecte 3" + after};
    QTest::newRow("copying a project") << std::function<bool(QString*)>([](QString*) {
        return ProjectCopies::crearCopias(TipoIndividual, 1, 3);
    }) << QStringList{full + "no s'ha desat el projecte 3" + after};
    QTest::newRow("deleting a project") << std::function<bool(QString*)>([](QString* text) {
        Db::Error error;
        const bool ok = ProjectDeletion::remove(TipoIndividual, 2, &error);
        *text = textoError(error.number, error.description);
        return ok;
    }) << QStringList{full + "no s'ha eliminat el projecte 2" + after};
}

void TestFullDiskSaves::failsInCatalan() {
    QFETCH(std::function<bool(QString*)>, operation);
    QFETCH(QStringList, texts);
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    registerProjectCopyRoutines();
    ScopedScriptedMessages messages;
    InicializarVariablesIndividual();
    RegProyecto.Cliente = "Anna Puig";
    QVERIFY(GrabarProyectoIndividual(1));
    RegProyecto.Cliente = "Bernat Vila";
    QVERIFY(GrabarProyectoIndividual(2));
    const QStringList before = stored();

    QString returned;
    bool ok = true;
    {
        // No file may grow: the first page SQLite writes finds no room.
        const FileSizeLimit full(0);
        ok = operation(&returned);
    }
    QVERIFY(!ok);
    QStringList shown = messages->messageTexts();
    if (!returned.isEmpty())
        shown << returned;
    QCOMPARE(shown.value(0), texts.value(0));
    for (const QString& text : shown)
        for (const char* english : {"disk", "database", "savepoint", "no such"})
            QVERIFY2(!text.contains(english, Qt::CaseInsensitive), qPrintable(text));
    QCOMPARE(stored(), before);
    Db::close();
}

QTEST_MAIN(TestFullDiskSaves)
#include "tst_fulldisk_saves.moc"
