// The copy machinery every type shares: reading the count, numbering from the
// highest stored number, the reset before the load, one transaction per copy,
// the progress, and stopping at a failure. A small stand-in record plays the
// certificate type; the real types are tested in tst_projectcopies.
#include "ProjectFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"
#include "common/ScriptedMessages.h"
#include "projects/ProjectCopies.h"

#include <QtTest>

#include <memory>

namespace {

// The stand-in record: a holder, kept in Individual (sheet 1) and
// Individual2 (sheet 2, here only the number).
struct StandIn {
    QString holder = "stale";
    int resets = 0;
    int failOnSave = 0; // the save of this copy (1-based) fails half-way
    int saves = 0;
    // Holds the reset count at each load, so {1} means one reset came before the single load.
    QList<int> loadedWithResetsBefore;
};
// Global because the routines' lambdas capture nothing; init replaces it with a fresh one for each
// test.
StandIn record;

ProjectCopies::Routines standInRoutines() {
    ProjectCopies::Routines r;
    r.name = "CrearCopiasIndividual";
    r.numberedTable = "Individual";
    r.firstTable = "Individual";
    r.keyColumn = "IdProyecto";
    // reset clears only the holder; marks such as EsNova are left as they are.
    r.reset = [] {
        record.holder.clear();
        ++record.resets;
    };
    // Fails unless exactly one source row exists; it sets EsNova only when the source is marked
    // and never clears it, so a leftover mark must be cleared by the copy machinery itself.
    r.load = [](std::int32_t id) {
        record.loadedWithResetsBefore << record.resets;
        const Db::Rows rows =
            Db::query("SELECT Cliente, Campo1 FROM Individual WHERE IdProyecto = ?", {id});
        if (rows.count() != 1)
            return false;
        record.holder = rows.value("Cliente").toString();
        if (rows.value("Campo1").toString() == "nova")
            EsNova = true;
        return true;
    };
    // Sheet 1 is written first; with failOnSave set, save returns false after sheet 1 is written,
    // so the test sees whether the copy's transaction undoes it.
    r.save = [](std::int32_t& id) {
        ++record.saves;
        if (!ProjectFixture::run("INSERT INTO Individual (IdProyecto, Cliente, Campo1) "
                                 "VALUES (?, ?, ?)",
                                 {id, record.holder, EsNova ? "nova" : ""}))
            return false;
        if (record.saves == record.failOnSave)
            return false; // sheet 2 could not be written
        return ProjectFixture::run("INSERT INTO Individual2 (IdProyecto) VALUES (?)", {id});
    };
    return r;
}

// Returns a table's numbers in ascending order.
QList<int> numbers(const QString& table) {
    const Db::Rows rows = Db::query(QString("SELECT IdProyecto FROM %1 ORDER BY 1").arg(table));
    QList<int> result;
    for (int i = 0; i < rows.count(); ++i)
        result << rows.value(i, "IdProyecto").toInt();
    return result;
}

} // namespace

class TestProjectCopyCore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsTheCount_data();
    void readsTheCount();
    void numbersFromTheHighestStored();
    void resetsBeforeLoadingAndClearsTheMarks();
    void keepsTheSourceMark();
    void aFailedCopyLeavesNothingAndStops();
    void anUnreadableSourceIsNotCopied();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestProjectCopyCore::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    QVERIFY(ProjectFixture::requireTables());
    record = StandIn();
    ProjectCopies::add(TipoIndividual, standInRoutines());
    QVERIFY(ProjectFixture::run("INSERT INTO Individual (IdProyecto, Cliente) VALUES (7, 'Font')"));
    QVERIFY(ProjectFixture::run("INSERT INTO Individual (IdProyecto, Cliente) VALUES (40, 'Alt')"));
}

void TestProjectCopyCore::cleanup() {
    ProjectCopies::clear();
    Db::close();
    m_folder.reset();
}

// The answer is read with a decimal comma and rounded half to even; text, a number followed by
// text, an empty answer, 32768 and -32769 all give 0, while -2 comes back unchanged.
void TestProjectCopyCore::readsTheCount_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("count");
    QTest::newRow("whole") << "3" << 3;
    QTest::newRow("blanks") << " 2 " << 2;
    QTest::newRow("cancel or empty") << "" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("text") << "tres" << 0;
    QTest::newRow("number then text") << "3 còpies" << 0;
    QTest::newRow("negative") << "-2" << -2;
    QTest::newRow("half to even down") << "2,5" << 2;
    QTest::newRow("half to even up") << "3,5" << 4;
    QTest::newRow("largest") << "32767" << 32767;
    QTest::newRow("too large") << "32768" << 0;
    QTest::newRow("too small") << "-32769" << 0;
}

void TestProjectCopyCore::readsTheCount() {
    QFETCH(QString, answer);
    QFETCH(int, count);
    QCOMPARE(ProjectCopies::llegirNombreCopies(answer), count);
}

void TestProjectCopyCore::numbersFromTheHighestStored() {
    QList<QPair<int, int>> progress;
    int made = 0;
    QVERIFY(ProjectCopies::crearCopias(
        TipoIndividual, 7, 3,
        [&](int value, int maximum) { progress << qMakePair(value, maximum); }, &made));
    QCOMPARE(made, 3);
    // The copies follow 40; sheet 2 holds only the copies, since the seeded rows have none there.
    QCOMPARE(numbers("Individual"), (QList<int>{7, 40, 41, 42, 43}));
    QCOMPARE(numbers("Individual2"), (QList<int>{41, 42, 43}));
    // The source and its three copies share the holder Font.
    QCOMPARE(ProjectFixture::count("Individual", "Cliente = 'Font'"), 4);
    // Maximum N + 1; 1 once the source is loaded, N + 1 after the last copy.
    QCOMPARE(progress.last(), qMakePair(4, 4));
    QVERIFY(progress.contains(qMakePair(1, 4)));
    QVERIFY(progress.contains(qMakePair(2, 4)));
}

void TestProjectCopyCore::resetsBeforeLoadingAndClearsTheMarks() {
    EsNova = true; // left by an earlier new-building project
    EsReceptora5 = true;
    // One copy, under number 41.
    QVERIFY(ProjectCopies::crearCopias(TipoIndividual, 7, 1));
    // One reset, made before the only load.
    QCOMPARE(record.loadedWithResetsBefore, QList<int>{1});
    QVERIFY(!EsReceptora5);
    // Source 7 is unmarked, so copy 41 is unmarked too, although EsNova was true beforehand.
    QCOMPARE(ProjectFixture::count("Individual", "IdProyecto = 41 AND Campo1 = 'nova'"), 0);
}

void TestProjectCopyCore::keepsTheSourceMark() {
    QVERIFY(ProjectFixture::run("UPDATE Individual SET Campo1 = 'nova' WHERE IdProyecto = 7"));
    // Starting false, the mark can only reach the copies through the load of the source.
    EsNova = false;
    QVERIFY(ProjectCopies::crearCopias(TipoIndividual, 7, 2));
    QCOMPARE(ProjectFixture::count("Individual", "IdProyecto > 40 AND Campo1 = 'nova'"), 2);
}

// Copy 2 writes sheet 1 and then fails: it leaves no row at all, copy 3 is
// not attempted, copy 1 stays.
void TestProjectCopyCore::aFailedCopyLeavesNothingAndStops() {
    ScopedScriptedMessages messages;
    record.failOnSave = 2;
    // Starts at -1 so that the test sees made was written.
    int made = -1;
    // The call fails overall, and made counts only copy 1.
    QVERIFY(!ProjectCopies::crearCopias(TipoIndividual, 7, 3, {}, &made));
    QCOMPARE(made, 1);
    // The third save never runs.
    QCOMPARE(record.saves, 2);
    QCOMPARE(numbers("Individual"), (QList<int>{7, 40, 41}));
    QCOMPARE(numbers("Individual2"), (QList<int>{41}));
}

void TestProjectCopyCore::anUnreadableSourceIsNotCopied() {
    // Project 99 is not stored, so the load fails before any save.
    QVERIFY(!ProjectCopies::crearCopias(TipoIndividual, 99, 2));
    QCOMPARE(record.saves, 0);
    QCOMPARE(numbers("Individual"), (QList<int>{7, 40}));
}

QTEST_MAIN(TestProjectCopyCore)
#include "tst_projectcopycore.moc"
