/*
 * Tests saving and loading the global RegCorreccionAnomalias record against the database. Saving
 * with number 0 or an unknown number inserts a row and returns its new number, while saving with a
 * stored number rewrites that row. Loading restores every member, copies duplicate a stored row,
 * and a failed save or load reports exactly one scripted message. Each test starts from a fresh
 * program folder, test database, message script and blank record, and these are released in
 * reverse order afterwards. fillEverything gives each member a distinct value, and storedById
 * reads a whole row back as name/value pairs.
 */
#include "../CertificateFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/anomalias/ProyectoCorreccionAnomalias.h"
#include "certificates/anomalias/RegCorreccionAnomalias.h"
#include "common/Globals.h"
#include "common/Regional.h"
#include "common/ScriptedMessages.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"

#include <QtTest>

using namespace CertificateFixture;

namespace {

// Every member its own value, member by member.
void fillEverything(int start = 0) {
    int n = start;
    auto& r = RegCorreccionAnomalias;
    // Each string member gets " aN àç ", with N counting up from start+1. For start 0, ProData is
    // " a1 àç " and AnoDesc2, the eighteenth, is " a18 àç ". The outer blanks and the accented
    // letters catch any trimming or re-encoding.
    for (QString* s : {&r.ProData,
                       &r.CliNom,
                       &r.CliNif,
                       &r.CliDirNom,
                       &r.CliTelefon,
                       &r.CliDirMunicipi,
                       &r.CliDirProvincia,
                       &r.CliMobil,
                       &r.CliPolissa,
                       &r.CliCUPS,
                       &r.AnoEmpDistriduidora,
                       &r.AnoEmpComercialitzadora,
                       &r.AnoNom1,
                       &r.AnoCodi1,
                       &r.AnoDesc1,
                       &r.AnoNom2,
                       &r.AnoCodi2,
                       &r.AnoDesc2,
                       &r.AnoDataExp,
                       &r.AnoEmesPer})
        *s = QStringLiteral(" a%1 àç ").arg(++n); // blanks are kept both ways
    // The three small integers continue the same count, so for start 0 they are 21, 22 and 23.
    for (std::int16_t* v : {&r.AnoTipoGas, &r.AnoInstCarac, &r.AnoInstTipo})
        *v = static_cast<std::int16_t>(++n);
    // The two flags get different values. CliId is 41000 plus start, so a stored row shows which
    // fill it came from: 41100 for start 100.
    r.AnoCorregit = -1;
    r.AnoVerificat = 0;
    r.CliId = 41000 + start;
}

// Returns an empty list unless exactly one row has the number, so a comparison with a missing row
// fails rather than passing. Pairs come in the query's column order, and the first pair is taken
// as ProId below.
QList<QPair<QString, QVariant>> storedById(int proId) {
    QList<QPair<QString, QVariant>> row;
    const Db::Rows rows = Db::query("SELECT * FROM CorreccionAnomalias WHERE ProId = ?", {proId});
    if (rows.count() != 1)
        return row;
    for (int i = 0; i < rows.row(0).count(); ++i)
        row.append({rows.row(0).fieldName(i), rows.row(0).value(i)});
    return row;
}

int rows() {
    return Db::query("SELECT COUNT(*) AS n FROM CorreccionAnomalias").value("n").toInt();
}

} // namespace

class TestCorreccionRecord : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTripKeepsEveryMember();
    void numberDecidesInsertOrUpdate_data();
    void numberDecidesInsertOrUpdate();
    void copiesAddRowsEqualToTheSource();
    void nullColumnIsReportedAndKept();
    void failedSaveLeavesNothing();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
};

void TestCorreccionRecord::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    // The record is global, so it is blanked here to stop one test's values reaching the next.
    RegCorreccionAnomalias = {};
}

void TestCorreccionRecord::cleanup() {
    // The folder is removed last, after the database opened in it has been closed.
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

void TestCorreccionRecord::roundTripKeepsEveryMember() {
    fillEverything();
    const CorreccionAnomaliasRecord before = RegCorreccionAnomalias;
    std::int32_t id = 0;
    QVERIFY(GrabarProyectoCorreccionAnomalias(id));
    QVERIFY(id > 0);
    const auto row = Db::query("SELECT * FROM CorreccionAnomalias WHERE ProId = ?", {id});
    QCOMPARE(row.value("CliId").toInt(), 41000);
    QCOMPARE(row.value("AnoEmpDistriduidora").toString(), before.AnoEmpDistriduidora);
    QCOMPARE(row.value("AnoCorregit").toInt(), -1);
    QCOMPARE(row.value("AnoInstTipo").toInt(), int(before.AnoInstTipo));

    // After initialisation the record equals a default record with today's date and CliId -1. The
    // load below therefore has to bring back every member itself.
    InicializarVariablesCorreccionAnomalias();
    CorreccionAnomaliasRecord reset;
    reset.ProData = Regional::formatDate(QDate::currentDate());
    reset.CliId = -1;
    QVERIFY(RegCorreccionAnomalias == reset);
    QVERIFY(CargarProyectoCorreccionAnomalias(id));
    QVERIFY(RegCorreccionAnomalias == before);
    // A clean save and load produce no messages at all.
    QVERIFY((**m_messages).requests().isEmpty());
}

void TestCorreccionRecord::numberDecidesInsertOrUpdate_data() {
    QTest::addColumn<int>("number"); // -1: the number of the stored row
    QTest::addColumn<bool>("adds");
    QTest::newRow("0 adds") << 0 << true;
    QTest::newRow("unknown number adds") << 77 << true;
    QTest::newRow("stored number rewrites") << -1 << false;
}

void TestCorreccionRecord::numberDecidesInsertOrUpdate() {
    QFETCH(int, number);
    QFETCH(bool, adds);
    fillEverything();
    std::int32_t first = 0;
    QVERIFY(GrabarProyectoCorreccionAnomalias(first));
    fillEverything(100);
    // The -1 row is mapped to the number of the row just stored.
    std::int32_t id = number < 0 ? first : number;
    QVERIFY(GrabarProyectoCorreccionAnomalias(id));
    QCOMPARE(rows(), adds ? 2 : 1);
    if (adds)
        QVERIFY(id != first && id > 0);
    else
        QCOMPARE(id, first);
    // Whichever row id names must hold the second fill's CliId, 41100. That is the new row when
    // adding and the rewritten row otherwise.
    QCOMPARE(Db::query("SELECT CliId FROM CorreccionAnomalias WHERE ProId = ?", {id})
                 .value("CliId")
                 .toInt(),
             41100);
}

void TestCorreccionRecord::copiesAddRowsEqualToTheSource() {
    registerProjectCopyRoutines();
    fillEverything();
    std::int32_t source = 0;
    QVERIFY(GrabarProyectoCorreccionAnomalias(source));
    auto sourceRow = storedById(source);
    // Refilling the record in memory with start 300 shows that the copies come from the stored
    // source row, not from the record.
    fillEverything(300);
    int made = 0;
    QVERIFY(ProjectCopies::crearCopias(TipoCorreccionAnomalias, source, 3, {}, &made));
    QCOMPARE(made, 3);
    const Db::Rows all = Db::query("SELECT ProId FROM CorreccionAnomalias ORDER BY ProId");
    QCOMPARE(all.count(), 4);
    // ProId is taken off the source and off each copy, because each copy gets its own number while
    // every other column must match.
    const QVariant sourceKey = sourceRow.takeFirst().second;
    QCOMPARE(sourceKey.toInt(), source);
    for (int i = 1; i < 4; ++i) {
        auto copy = storedById(all.value(i, "ProId").toInt());
        copy.removeFirst();
        QCOMPARE(copy, sourceRow);
    }
}

void TestCorreccionRecord::nullColumnIsReportedAndKept() {
    fillEverything();
    std::int32_t id = 0;
    QVERIFY(GrabarProyectoCorreccionAnomalias(id));
    QVERIFY(Db::exec("UPDATE CorreccionAnomalias SET AnoDesc1 = NULL WHERE ProId = ?", {id}));
    InicializarVariablesCorreccionAnomalias();
    RegCorreccionAnomalias.AnoDesc1 = "abans";
    // The failed load leaves AnoDesc1 as it was but still loads the other columns, such as
    // AnoDesc2, and reports one message under this function's title.
    QVERIFY(!CargarProyectoCorreccionAnomalias(id));
    QCOMPARE(RegCorreccionAnomalias.AnoDesc1, QString("abans"));
    QCOMPARE(RegCorreccionAnomalias.AnoDesc2, QString(" a18 àç "));
    const auto& requests = (**m_messages).requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].title, QString("Funciones - CargarProyectoCorreccionAnomalias"));
    // A number without a row changes nothing and says nothing.
    const CorreccionAnomaliasRecord loaded = RegCorreccionAnomalias;
    // A number with no row makes the load return true, with the record and the message list
    // unchanged.
    QVERIFY(CargarProyectoCorreccionAnomalias(9999));
    QVERIFY(RegCorreccionAnomalias == loaded);
    QCOMPARE(requests.size(), 1);
}

void TestCorreccionRecord::failedSaveLeavesNothing() {
    fillEverything();
    // The trigger aborts every insert with the text 'disc ple', so the save's insert fails and
    // that text must appear in its message.
    QVERIFY(Db::exec("CREATE TRIGGER full_disk BEFORE INSERT ON CorreccionAnomalias "
                     "BEGIN SELECT RAISE(ABORT, 'disc ple'); END"));
    std::int32_t id = 0;
    QVERIFY(!GrabarProyectoCorreccionAnomalias(id));
    // The number stays 0 and no row is left behind.
    QCOMPARE(id, 0);
    QCOMPARE(rows(), 0);
    const auto& requests = (**m_messages).requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].title, QString("Funciones - GrabarProyectoCorreccionAnomalias"));
    QVERIFY(requests[0].text.contains("disc ple"));
}

QTEST_GUILESS_MAIN(TestCorreccionRecord)
#include "tst_correccion_record.moc"
