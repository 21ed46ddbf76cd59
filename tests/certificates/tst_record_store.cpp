/*
 * Tests the record store, which moves values between program variables and table columns, and the
 * registry of certificate types whose bindings, load, save and reset are built on it. Each test
 * gets a fresh program folder and test database from init, and cleanup closes them in reverse
 * order. Some tests walk every registered type and check its bindings against the schema, its
 * indexes and a full save, reset and load. Others create a small table by SQL, bind a few locals
 * by hand and check one behaviour of save or load. Messages the store would show are captured, so
 * a test can require none or exactly one.
 */
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/shared/RecordStore.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "database/Db.h"

#include <QtTest>

#include <set>

namespace {

// Gives every bound member its own value through the bindings, so the round
// trip of any registered type needs no hand-written list.
struct DistinctValues {
    // Counts the members given a value so far, so each member gets a different number or text.
    int n = 0;
    void operator()(std::monostate) {}
    // The accented letters and the apostrophe make the round trip cover non-ASCII text and quoting
    // too.
    void operator()(QString* m) { *m = QStringLiteral("v%1 àç'").arg(++n); }
    // The modulo keeps the value inside the int16 range and the plus one keeps it above zero: the
    // first member gets 1 % 30000 + 1 = 2.
    void operator()(std::int16_t* m) { *m = static_cast<std::int16_t>(++n % 30000 + 1); }
    // Adding 70000 puts every 32-bit value above the int16 range.
    void operator()(std::int32_t* m) { *m = ++n + 70000; }
    // The fraction makes a value that comes back cut to a whole number show.
    void operator()(double* m) { *m = ++n + 0.25; }
    // Every bool gets true; bools are not told apart from one another.
    void operator()(bool* m) { *m = true; }
};

// The members' values as text, in binding order.
QStringList snapshot(const RecordBinding& tables) {
    // A member with no variable adds an empty entry, so positions still line up; every other entry
    // is column=value, so a value that comes back in another column shows too.
    QStringList values;
    for (const RecordTable& table : tables) {
        for (const RecordField& field : table.fields()) {
            std::visit(
                [&](auto m) {
                    if constexpr (std::is_same_v<decltype(m), std::monostate>)
                        values << QString();
                    else
                        values << field.column() + QLatin1Char('=') + QVariant(*m).toString();
                },
                field.member());
        }
    }
    return values;
}

QStringList columnsOf(const QString& table) {
    QStringList columns;
    const Db::Rows rows = Db::query("SELECT name FROM pragma_table_info(?)", {table});
    for (int i = 0; i < rows.count(); ++i)
        columns << rows.value(i, "name").toString();
    return columns;
}

} // namespace

class TestRecordStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyTypeRoundTrips_data();
    void everyTypeRoundTrips();
    void everyColumnIsBound_data();
    void everyColumnIsBound();
    void everyTableFindsAProjectWithoutAFullScan_data();
    void everyTableFindsAProjectWithoutAFullScan();
    void autoKeyInsertsThenUpdates();
    void slotRowsAreReplaced();
    void slotOutsideItsRangeIsReported();
    void campo1Kinds();
    void nullOrEmptyGivesTheResetValue_data();
    void nullOrEmptyGivesTheResetValue();

private:
    // A fresh program folder per test; the test database is opened inside it.
    std::unique_ptr<TestProgramFolder> m_folder;
    // Captures the messages that would be shown, so a test can read what was asked.
    std::unique_ptr<ScopedScriptedMessages> m_msgs;
};

// The folder must exist before the database is opened in it; messages are captured only after the
// database opened.
void TestRecordStore::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_msgs = std::make_unique<ScopedScriptedMessages>();
}

// Reverse of init: messages released, then the database closed before the folder it lives in goes.
void TestRecordStore::cleanup() {
    m_msgs.reset();
    Db::close();
    m_folder.reset();
}

// Every registered type with bindings: each schema column of its tables is
// bound, and a distinct value in every member comes back
// after save, reset and load. A type added later is held to it by registering its bindings.
void TestRecordStore::everyTypeRoundTrips_data() {
    QTest::addColumn<int>("tipo");
    for (const CertificateType* type : CertificateTypes::all())
        if (type->bindings)
            QTest::newRow(qPrintable(type->name)) << type->tipo;
}

// The first half checks one direction: every schema column must be a bound field, the key or, for
// slot tables, the position column, compared in lower case. The second half gives every member a
// distinct value and needs them all back after save, reset and load.
void TestRecordStore::everyTypeRoundTrips() {
    QFETCH(int, tipo);
    const CertificateType* type = CertificateTypes::find(tipo);
    const RecordBinding& tables = type->bindings();
    for (const RecordTable& table : tables) {
        std::set<QString> bound;
        for (const RecordField& field : table.fields())
            bound.insert(field.column().toLower());
        bound.insert(table.keyColumn().toLower());
        if (table.isSlots())
            bound.insert(table.positionColumn().toLower());
        for (const QString& column : columnsOf(table.table()))
            QVERIFY2(bound.count(column.toLower()), qPrintable(table.table() + "." + column));
    }

    DistinctValues distinct;
    for (const RecordTable& table : tables)
        for (const RecordField& field : table.fields())
            std::visit(distinct, field.member());
    const QStringList before = snapshot(tables);
    // A type keyed by the database gets 0, so save must assign a key; any other is given 41.
    // Either way the key must end positive.
    std::int32_t id = type->databaseKey ? 0 : 41;
    QVERIFY(type->save(id));
    QVERIFY(id > 0);
    type->reset();
    QVERIFY(type->load(id));
    QCOMPARE(snapshot(tables), before);
    // A save or load that reported an error through a message box also fails here.
    QVERIFY((*m_msgs)->requests().isEmpty());
}

// The same rows as the round trip: one per type with bindings.
void TestRecordStore::everyTableFindsAProjectWithoutAFullScan_data() {
    everyTypeRoundTrips_data();
}

void TestRecordStore::everyColumnIsBound_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("columns");     // the schema's and the bindings', key included; -1: any
    QTest::addColumn<QString>("spelled"); // a column whose spelling the schema keeps
    // Each row is named after its table; columns -1 skips both counts and an empty spelled skips
    // the spelling check.
    auto row = [](int tipo, const char* table, int columns = -1, const char* spelled = "") {
        QTest::newRow(table) << tipo << QString::fromUtf8(table) << columns
                             << QString::fromUtf8(spelled);
    };
    row(TipoIndividual, "Individual");
    row(TipoIndividual, "Individual2");
    row(TipoComuna, "Comuna", 85);
    row(TipoComuna, "Comuna2", 21);
    row(TipoEscomesa, "Escomesa", 88);
    row(TipoEscomesa, "Escomesa2", 20);
    row(TipoRevisionPeriodica, "Revision", 58);
    row(TipoMarcha, "Marcha");
    row(TipoMarcha, "Marcha2");
    row(TipoInspeccion, "Inspeccion", 67);
    row(TipoInspeccion, "Inspeccion2", 75);
    row(TipoInspeccionComuna, "InspeccionComuna", 65);
    row(TipoGLPPropio, "GLPPropio", 61);
    row(TipoGLPDepositos, "GLPDepositos", 86);
    row(TipoGLPDepositos, "GLPDepositos2", 46);
    row(TipoGLPDepositos, "GLPDepositos3", 47);
    row(TipoCorreccionAnomalias, "CorreccionAnomalias", 27, "AnoEmpDistriduidora");
}

// The schema's columns and a type's bindings must agree both ways: a column
// nobody binds would be lost on every save, a binding without a column fails
// it.
void TestRecordStore::everyColumnIsBound() {
    QFETCH(int, tipo);
    QFETCH(QString, table);
    QFETCH(int, columns);
    QFETCH(QString, spelled);
    const CertificateType* type = CertificateTypes::find(tipo);
    QVERIFY(type && type->bindings);
    QStringList bound;
    for (const RecordTable& t : type->bindings()) {
        if (t.table() != table)
            continue;
        bound << t.keyColumn();
        for (const RecordField& f : t.fields())
            bound << f.column();
    }
    QStringList schema = columnsOf(table);
    // A misnamed table would leave both lists empty and so equal; an empty schema fails here
    // instead.
    QVERIFY(!schema.isEmpty());
    if (columns >= 0) {
        QCOMPARE(schema.size(), columns);
        QCOMPARE(bound.size(), columns);
    }
    if (!spelled.isEmpty())
        QVERIFY(schema.contains(spelled));
    bound.sort(Qt::CaseInsensitive);
    schema.sort(Qt::CaseInsensitive);
    QCOMPARE(schema.join(',').toLower(), bound.join(',').toLower());
}

// Each table of a registered type, and each table its delete empties, finds a
// project's rows by the project's key through an index: no sheet, load, save,
// copy or delete reads the whole table. A type added later is held to it.
void TestRecordStore::everyTableFindsAProjectWithoutAFullScan() {
    QFETCH(int, tipo);
    const CertificateType* type = CertificateTypes::find(tipo);
    QList<QPair<QString, QString>> lookups;
    for (const RecordTable& table : type->bindings())
        lookups.append({table.table(), table.keyColumn()});
    for (const QString& table : type->deleteTables)
        lookups.append({table, type->keyColumn});
    for (const auto& [table, key] : lookups) {
        // SQLite's query plan has a detail column per step; a step starting with SCAN reads the
        // whole table, while an indexed lookup starts with SEARCH. The bound value 1 only fills
        // the parameter.
        const Db::Rows plan = Db::query("EXPLAIN QUERY PLAN SELECT * FROM " + Db::ident(table) +
                                            " WHERE " + Db::ident(key) + " = ?",
                                        {1});
        // A failed or empty plan also fails, so a wrong table name is not passed as having no
        // scan.
        QVERIFY2(plan.ok() && plan.count() > 0, qPrintable(table));
        for (int i = 0; i < plan.count(); ++i) {
            const QString step = plan.value(i, "detail").toString();
            QVERIFY2(!step.startsWith("SCAN"), qPrintable(table + ": " + step));
        }
    }
}

// With an auto key, id 0 means insert and the new key is written back; a nonzero id updates that
// row. Traced: the first save gives 1, the second keeps 1 and changes Nom to Pere, a fresh 0 gives
// 2, leaving two rows.
void TestRecordStore::autoKeyInsertsThenUpdates() {
    QVERIFY(Db::exec("CREATE TABLE T (ProId INTEGER PRIMARY KEY AUTOINCREMENT, Nom TEXT)"));
    QString nom = "Anna";
    const RecordBinding tables = {
        RecordTable("T", "ProId").autoKey().add(RecordField::text("Nom", nom))};
    std::int32_t id = 0;
    QVERIFY(RecordStore::save(tables, &id, "T"));
    QCOMPARE(id, 1);
    nom = "Pere";
    QVERIFY(RecordStore::save(tables, &id, "T"));
    QCOMPARE(id, 1);
    std::int32_t other = 0;
    QVERIFY(RecordStore::save(tables, &other, "T"));
    QCOMPARE(other, 2);
    QCOMPARE(Db::query("SELECT Nom FROM T WHERE ProId = 1").value("Nom").toString(), "Pere");
    QCOMPARE(Db::query("SELECT * FROM T").count(), 2);
}

// Nine slots of one project are stored as rows keyed by ProId and Pos. Save writes a row only for
// a slot with something in it: five names give five rows. After reset, slot 0's name and slot 3's
// quantity give two rows, so every old row of project 7 is replaced. Loading brings both back and
// leaves slot 3's name empty.
void TestRecordStore::slotRowsAreReplaced() {
    QVERIFY(Db::exec("CREATE TABLE S (ProId INTEGER, Pos INTEGER, Nom TEXT, Q INTEGER)"));
    std::array<QString, 9> noms;
    std::array<std::int16_t, 9> qs{};
    RecordTable slotTable = RecordTable::slotRows("S", "ProId", "Pos", 9);
    slotTable.slotField("Nom", noms).slotField("Q", qs);
    const RecordBinding tables = {slotTable};
    for (int i = 0; i < 5; ++i)
        noms[i] = QString("A%1").arg(i);
    QVERIFY(RecordStore::save(tables, 7, "S"));
    QCOMPARE(Db::query("SELECT * FROM S WHERE ProId = 7").count(), 5);

    RecordStore::reset(tables);
    noms[0] = "X";
    qs[3] = 2; // a slot with only a quantity is kept
    QVERIFY(RecordStore::save(tables, 7, "S"));
    QCOMPARE(Db::query("SELECT * FROM S WHERE ProId = 7").count(), 2);

    RecordStore::reset(tables);
    QVERIFY(RecordStore::load(tables, 7, "S"));
    QCOMPARE(noms[0], "X");
    QCOMPARE(qs[3], 2);
    QCOMPARE(noms[3], "");
}

// Positions run from 0 to 8 for nine slots, so the row at 9 is outside. Load returns false but
// still fills slot 0, and asks one message whose text names the bad position.
void TestRecordStore::slotOutsideItsRangeIsReported() {
    QVERIFY(Db::exec("CREATE TABLE S (ProId INTEGER, Pos INTEGER, Nom TEXT)"));
    QVERIFY(Db::exec("INSERT INTO S VALUES (1, 0, 'a'), (1, 9, 'b')"));
    std::array<QString, 9> noms;
    RecordTable slotTable = RecordTable::slotRows("S", "ProId", "Pos", 9);
    slotTable.slotField("Nom", noms);
    QVERIFY(!RecordStore::load({slotTable}, 1, "Carregar"));
    QCOMPARE(noms[0], "a");
    QCOMPARE((*m_msgs)->requests().size(), 1);
    QVERIFY((*m_msgs)->requests().first().text.contains(": 9"));
}

// Four kinds of field are checked on save: the marker left 'x' because its flag was false, the
// two-way mark wrote "" over Receptora5, the constant wrote "" over 'y', and the untouched column
// kept its text.
void TestRecordStore::campo1Kinds() {
    QVERIFY(Db::exec("CREATE TABLE K (IdProyecto INTEGER PRIMARY KEY, M TEXT, F TEXT, C TEXT, "
                     "U TEXT)"));
    bool mark = false, flag = false;
    const RecordBinding tables = {RecordTable("K")
                                      .add(RecordField::marker("M", mark, "nova"))
                                      .add(RecordField::flagMark("F", flag, "Receptora5"))
                                      .add(RecordField::constant("C", ""))
                                      .add(RecordField::untouched("U"))};
    QVERIFY(Db::exec("INSERT INTO K VALUES (1, 'x', 'Receptora5', 'y', 'kept')"));
    QVERIFY(RecordStore::save(tables, 1, "K"));
    const Db::Rows row = Db::query("SELECT * FROM K WHERE IdProyecto = 1");
    QCOMPARE(row.value("M").toString(), "x"); // a marker only writes its mark
    QCOMPARE(row.value("F").toString(), "");  // a two-way mark always writes
    QCOMPARE(row.value("C").toString(), "");
    QCOMPARE(row.value("U").toString(), "kept");

    struct Case {
        QVariant stored;
        bool before, after;
    };
    // On load the two-way mark is true only for exactly Receptora5: the lower-case spelling, an
    // empty text and NULL all give false, whatever the flag held before.
    for (const Case& c : {Case{"Receptora5", false, true}, Case{"receptora5", true, false},
                          Case{"", true, false}, Case{QVariant(), true, false}}) {
        QVERIFY(Db::exec("UPDATE K SET F = ? WHERE IdProyecto = 1", {c.stored}));
        flag = c.before;
        QVERIFY(RecordStore::load(tables, 1, "K"));
        QCOMPARE(flag, c.after);
    }
    flag = true; // no row: left as it was
    QVERIFY(RecordStore::load(tables, 2, "K"));
    QVERIFY(flag);
}

void TestRecordStore::nullOrEmptyGivesTheResetValue_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("expected");
    QTest::newRow("null") << QVariant() << 0.0;
    QTest::newRow("empty") << QVariant("") << 0.0;
    QTest::newRow("value") << QVariant(2.5) << 2.5;
}

// With NullOrEmptyResets a NULL or empty column loads the member's reset value: 0 for the real,
// which sets none, and "r" for the text through resetTo. A stored 2.5 loads as 2.5 and as the text
// "2.5". The starting values 9 and "old" show the members were written, and no message may be
// asked.
void TestRecordStore::nullOrEmptyGivesTheResetValue() {
    QFETCH(QVariant, stored);
    QFETCH(double, expected);
    QVERIFY(Db::exec("CREATE TABLE N (IdProyecto INTEGER PRIMARY KEY, D REAL, T TEXT)"));
    QVERIFY(Db::exec("INSERT INTO N VALUES (1, ?, ?)", {stored, stored}));
    double d = 9;
    QString t = "old";
    const RecordBinding tables = {
        RecordTable("N")
            .add(RecordField::real("D", d).onNull(RecordField::OnNull::NullOrEmptyResets))
            .add(RecordField::text("T", t).resetTo("r").onNull(
                RecordField::OnNull::NullOrEmptyResets))};
    QVERIFY(RecordStore::load(tables, 1, "N"));
    QCOMPARE(d, expected);
    QCOMPARE(t, stored.toString().isEmpty() ? QString("r") : stored.toString());
    QVERIFY((*m_msgs)->requests().isEmpty());
}

QTEST_MAIN(TestRecordStore)
#include "tst_record_store.moc"
