// Saving, creating, copying and deleting projects when the database's file
// takes no change (a full disk, a file another program holds, a read-only
// file): nothing changes, and each box says in Catalan why and what was not
// done, never SQLite's English ("database or disk is full", "disk I/O error",
// "no such savepoint", "database is locked", "attempt to write a readonly
// database").

#include "FileSizeLimit.h"
#include "ProjectFixture.h"
#include "ShortLockWait.h"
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

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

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

// The ways the file refuses a change, and how a box says it: the reason
// before what was not done, the advice after it.
enum class Refusal { DiskFull, HeldByAnotherProgram, ReadOnly };

} // namespace

Q_DECLARE_METATYPE(Refusal)

namespace {

struct RefusalText {
    long number;
    QString reason;
    QString advice;
};

RefusalText textOf(Refusal refusal) {
    switch (refusal) {
    case Refusal::DiskFull:
        return {61, "El disc és ple", "Alliberi espai al disc i torni-ho a provar."};
    case Refusal::HeldByAnotherProgram:
        return {5, "La base de dades està bloquejada per un altre programa que la fa servir",
                "Tanqui l'altre programa i torni-ho a provar."};
    case Refusal::ReadOnly:
        break;
    }
    return {8, "La base de dades és només de lectura",
            "Comprovi que el fitxer de la base de dades i la seva carpeta es poden modificar."};
}

// Makes the open database refuse changes while in scope.
class RefusingFile {
public:
    RefusingFile(Refusal refusal, const QString& path) {
        switch (refusal) {
        case Refusal::DiskFull:
            // No file may grow: the first page SQLite writes finds no room.
            m_full.emplace(0);
            break;
        case Refusal::HeldByAnotherProgram: {
            // Another connection writes the file and holds it; this one waits
            // briefly for it, not the program's seconds.
            m_wait.emplace(std::chrono::milliseconds(50));
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec("BEGIN IMMEDIATE"));
            m_other = true;
            break;
        }
        case Refusal::ReadOnly:
            makeReadOnly(path);
            break;
        }
    }
    ~RefusingFile() {
        if (m_other) {
            QSqlDatabase::database("other").close();
            QSqlDatabase::removeDatabase("other");
        }
    }
    RefusingFile(const RefusingFile&) = delete;
    RefusingFile& operator=(const RefusingFile&) = delete;

    // A file SQLite must only read (its header names a write version it does
    // not know): the failure a read-only file, folder or disk gives, whatever
    // rights the test runs with.
    static void makeReadOnly(const QString& path) {
        Db::close();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(18));
        QCOMPARE(file.write("\x03", 1), qint64(1));
        file.close();
        QVERIFY(Db::open(path));
    }

private:
    std::optional<FileSizeLimit> m_full;
    std::optional<ShortLockWait> m_wait;
    bool m_other = false;
};

} // namespace

class TestFailingSaves : public QObject {
    Q_OBJECT
private slots:
    void failsInCatalan_data();
    void failsInCatalan();
};

void TestFailingSaves::failsInCatalan_data() {
    QTest::addColumn<std::function<bool(QString*)>>("operation");
    QTest::addColumn<QString>("consequence");
    QTest::addColumn<Refusal>("refusal");
    // What was not done: a full disk fails the first page written, a file
    // that takes no change fails the write lock, before a new project or a
    // copy has its number.
    struct Operation {
        const char* name;
        std::function<bool(QString*)> run;
        QString whenWriting;
        QString atTheLock;
    };
    const QList<Operation> operations = {
        {"saving a project",
         [](QString*) {
             RegProyecto.Cliente = "Canviat";
             return GrabarProyectoIndividual(1);
         },
         "no s'ha desat el projecte 1", "no s'ha desat el projecte 1"},
        {"creating a project",
         [](QString*) {
             RegProyecto.Cliente = "Nou";
             return GrabarProyectoNuevo(
                        "Individual", "IdProyecto",
                        [](std::int32_t& n) { return GrabarProyectoIndividual(n); },
                        "frmIndividual") > 0;
         },
         "no s'ha desat el projecte 3", "no s'ha desat el projecte"},
        {"copying a project",
         [](QString*) { return ProjectCopies::crearCopias(TipoIndividual, 1, 3); },
         "no s'ha desat el projecte 3", "no s'ha desat cap còpia"},
        {"deleting a project",
         [](QString* text) {
             Db::Error error;
             const bool ok = ProjectDeletion::remove(TipoIndividual, 2, &error);
             *text = textoError(error.number, error.description);
             return ok;
         },
         "no s'ha eliminat el projecte 2", "no s'ha eliminat el projecte 2"}};
    const QList<std::pair<const char*, Refusal>> refusals = {
        {"disk full", Refusal::DiskFull},
        {"held by another program", Refusal::HeldByAnotherProgram},
        {"read-only", Refusal::ReadOnly}};
    for (const Operation& operation : operations)
        for (const auto& [refusalName, refusal] : refusals)
            QTest::addRow("%s, %s", operation.name, refusalName)
                << operation.run
                << (refusal == Refusal::DiskFull ? operation.whenWriting : operation.atTheLock)
                << refusal;
}

void TestFailingSaves::failsInCatalan() {
    QFETCH(std::function<bool(QString*)>, operation);
    QFETCH(QString, consequence);
    QFETCH(Refusal, refusal);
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
        const QString database = Db::cn().databaseName();
        const RefusingFile refusing(refusal, database);
        ok = operation(&returned);
    }
    QVERIFY(!ok);
    QStringList shown = messages->messageTexts();
    if (!returned.isEmpty())
        shown << returned;
    const RefusalText text = textOf(refusal);
    QCOMPARE(shown.value(0), QString("Se ha producido el siguiente error:\r\n%1, %2: %3. %4")
                                 .arg(text.number)
                                 .arg(text.reason, consequence, text.advice));
    for (const QString& text : shown)
        for (const char* english :
             {"disk", "database", "savepoint", "no such", "locked", "readonly"})
            QVERIFY2(!text.contains(english, Qt::CaseInsensitive), qPrintable(text));
    QCOMPARE(stored(), before);
    Db::close();
}

QTEST_MAIN(TestFailingSaves)
#include "tst_failing_saves.moc"
