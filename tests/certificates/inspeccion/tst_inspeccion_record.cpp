/*
 * Tests the save, load and reset routines of the inspection records straight against the test
 * database, without any form. Each test starts from a new program folder, a fresh database,
 * scripted messages and empty global records. fillEverything gives each member a distinct value,
 * the routines write or read the globals, and a Snapshot or single stored columns check the
 * outcome. The tests cover which members each table holds, the Receptora5 mark in Campo1 and its
 * EsReceptora5 flag, Nulls and missing rows, saves across the two receiving tables that land whole
 * or not at all, and project copies.
 */
#include "../CertificateFixture.h"
#include "InspeccionFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/inspeccion/ProyectoInspeccion.h"
#include "common/ScriptedMessages.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"
#include "certificates/shared/StoredVariant.h"

#include <QtTest>

using namespace CertificateFixture;
using namespace InspeccionFixture;

namespace {

// Column and table names go through Db::ident, and the value and id are bound, so a test can write
// a Null or any type.
void setColumn(const QString& table, const QString& column, const QVariant& value, int id) {
    QVERIFY(Db::exec("UPDATE " + Db::ident(table) + " SET " + Db::ident(column) +
                         " = ? WHERE IdProyecto = ?",
                     {value, id}));
}

QVariant stored(const QString& table, const QString& column, int id) {
    return Db::query("SELECT " + Db::ident(column) + " FROM " + Db::ident(table) +
                         " WHERE IdProyecto = ?",
                     {id})
        .value(column);
}

// A copy's row carries its own IdProyecto, so the key column is dropped, in any letter case,
// before rows are compared.
QList<QPair<QString, QVariant>> withoutKey(QList<QPair<QString, QVariant>> row) {
    row.removeIf([](const auto& c) { return c.first.toLower() == "idproyecto"; });
    return row;
}

// The values of the members a binding names, in binding order.
QVariantList boundValues(const RecordBinding& tables) {
    QVariantList values;
    for (const RecordTable& t : tables)
        for (const RecordField& f : t.fields())
            values << std::visit(
                [](auto m) -> QVariant {
                    using M = decltype(m);
                    // A field with no member gives an invalid QVariant; 16-bit members are widened
                    // to int so that they compare like stored integers.
                    if constexpr (std::is_same_v<M, std::monostate>)
                        return {};
                    else if constexpr (std::is_same_v<M, std::int16_t*>)
                        return int(*m);
                    else
                        return QVariant::fromValue(*m);
                },
                f.member());
    return values;
}

} // namespace

class TestInspeccionRecord : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void receivingRoundTrip();
    void commonRoundTripLeavesTheRestAlone();
    void resetKeepsSnapshotsAndFlag();
    void markAndFlag_data();
    void markAndFlag();
    void loadNullRules_data();
    void loadNullRules();
    void rowOnlyInOneTable();
    void failureInSecondTableSavesNothing();
    void copiesEqualTheirSource_data();
    void copiesEqualTheirSource();
    void copyAfterAnAbove5BarProject();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
};

// The globals are reset here because each test leaves them filled.
void TestInspeccionRecord::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    RegProyecto = {};
    RegInspeccion = {};
    RegEmpresa = {};
    RegTecnico = {};
    EsReceptora5 = false;
}

// The messages, database and folder are released in the reverse order of init.
void TestInspeccionRecord::cleanup() {
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

void TestInspeccionRecord::receivingRoundTrip() {
    fillEverything();
    EsReceptora5 = true;
    // Taken before the save, with the flag set.
    const Snapshot before;
    QVERIFY(GrabarProyectoInspeccion(40001)); // beyond 16 bits: numbers are 32-bit

    // Columns checked against their members, to catch a binding to the wrong
    // member that a round trip alone would not show.
    QCOMPARE(stored("Inspeccion", "Campo1", 40001).toString(), QString("Receptora5"));
    QCOMPARE(stored("Inspeccion", "IdCliente", 40001).toInt(), 31234);
    QCOMPARE(stored("Inspeccion", "Cantidad4", 40001).toInt(), int(before.record.Cantidad[3]));
    QCOMPARE(stored("Inspeccion", "Contraseña1", 40001).toString(), before.record.Contraseña[0]);
    QCOMPARE(stored("Inspeccion2", "Cantidad5", 40001).toInt(), int(before.record.Cantidad[4]));
    QCOMPARE(stored("Inspeccion2", "Potencia9", 40001).toDouble(), before.record.Potencia[8]);
    QCOMPARE(stored("Inspeccion2", "AnomaSecB10", 40001).toInt(),
             int(before.inspeccion.AnomaSecB[9]));
    QCOMPARE(stored("Inspeccion2", "AnomaSecA9", 40001).toInt(),
             int(before.inspeccion.AnomaSecA[8]));
    QCOMPARE(stored("Inspeccion2", "AnomaFuncSec8", 40001).toInt(),
             int(before.inspeccion.AnomaFuncSec[7]));
    QCOMPARE(stored("Inspeccion2", "NumCups", 40001).toString(), before.inspeccion.NumCups);

    // The reset clears the records and the client id but keeps the flag and the company, so those
    // are cleared by hand. The load must then bring all of them back.
    InicializarVariablesInspeccion();
    QCOMPARE(gIdCliente, -1);
    QCOMPARE(RegProyecto.Cantidad[8], std::int16_t(0));
    QCOMPARE(RegInspeccion.AnomaSecB[9], std::int16_t(0));
    QCOMPARE(RegInspeccion.NumCups, QString());
    QCOMPARE(RegTecnico.NombreTecnico, QString());
    EsReceptora5 = false;
    RegEmpresa = {};
    RegTecnico = {};
    // This makes sure the state really differs before the load.
    QVERIFY(!(Snapshot() == before));

    QVERIFY(CargarProyectoInspeccion(40001));
    QVERIFY(Snapshot() == before);
    // A complete load shows no message.
    QVERIFY((**m_messages).requests().isEmpty());
}

// The common inspection brings back what its row holds, and nothing of the
// receiving inspection's own members changes through its save and load.
void TestInspeccionRecord::commonRoundTripLeavesTheRestAlone() {
    fillEverything();
    QVERIFY(GrabarProyectoInspeccionComuna(40002));
    // The values of every member the common binding names, taken right after the save, to compare
    // after the load.
    const QVariantList saved = boundValues(tablasInspeccionComuna());
    QCOMPARE(stored("InspeccionComuna", "Campo1", 40002).toString(), QString(""));
    // Campo1 is stored as an empty text, not as Null.
    QVERIFY(!stored("InspeccionComuna", "Campo1", 40002).isNull());
    QCOMPARE(stored("InspeccionComuna", "AnomaSecA9", 40002).toInt(),
             int(RegInspeccion.AnomaSecA[8]));

    InicializarVariablesInspeccion();
    RegEmpresa = {};
    RegTecnico = {};
    // Refilling from 5000 makes every member the common row does not hold differ from its first
    // value, so any member the load touched would show.
    fillEverything(5000); // the members the row does not hold differ now
    const Snapshot others;
    // Set before the load to check that the common load leaves the flag alone.
    EsReceptora5 = true;
    QVERIFY(CargarProyectoInspeccionComuna(40002));
    QCOMPARE(boundValues(tablasInspeccionComuna()), saved);
    QVERIFY(EsReceptora5);
    QCOMPARE(RegInspeccion.AnomaSecB, others.inspeccion.AnomaSecB);
    QCOMPARE(RegInspeccion.AnomaFuncPrc, others.inspeccion.AnomaFuncPrc);
    QCOMPARE(RegInspeccion.AnomaFuncSec, others.inspeccion.AnomaFuncSec);
    QCOMPARE(RegInspeccion.NumCups, others.inspeccion.NumCups);
    QCOMPARE(RegInspeccion.AnomaPrc[1], others.inspeccion.AnomaPrc[1]);
    QCOMPARE(RegProyecto.Cantidad, others.record.Cantidad);
    QCOMPARE(RegProyecto.Potencia, others.record.Potencia);
    QVERIFY((**m_messages).requests().isEmpty());

    // Campo1 never reaches the record: a stored text is not written back.
    setColumn("InspeccionComuna", "Campo1", "altra", 40002);
    QVERIFY(CargarProyectoInspeccionComuna(40002));
    // A save after that load writes the empty Campo1 again.
    QVERIFY(GrabarProyectoInspeccionComuna(40002));
    QCOMPARE(stored("InspeccionComuna", "Campo1", 40002).toString(), QString(""));
}

void TestInspeccionRecord::resetKeepsSnapshotsAndFlag() {
    fillEverything();
    EsReceptora5 = true;
    NumProyecto = 77;
    // These two members are not filled by fillEverything. They show that the reset keeps Campo8
    // and clears only NombreTecnico of the technician.
    RegProyecto.Campo8 = "altre tipus";
    RegTecnico.IdentificadorSoldador = "S-1";
    const Snapshot before;
    InicializarVariablesInspeccion();
    QVERIFY(EsReceptora5);
    QCOMPARE(NumProyecto, 77);
    QVERIFY(RegEmpresa == before.empresa);
    DatosTecnico tecnico = before.tecnico;
    tecnico.NombreTecnico.clear();
    QVERIFY(RegTecnico == tecnico);
    // The inspection record goes back to its default values.
    QVERIFY(RegInspeccion == InspeccionRecord());
    ProjectRecord empty;
    empty.Campo8 = "altre tipus";
    QVERIFY(RegProyecto == empty);
    // The reset leaves the client id at -1.
    QCOMPARE(gIdCliente, -1);
}

void TestInspeccionRecord::markAndFlag_data() {
    QTest::addColumn<QVariant>("campo1"); // written over the stored mark; invalid: no row
    QTest::addColumn<bool>("flagBefore");
    QTest::addColumn<bool>("flagAfter");
    // Only the exact text Receptora5 sets the flag; another case, an empty text or a Null clears
    // it.
    QTest::newRow("mark, was clear") << QVariant("Receptora5") << false << true;
    QTest::newRow("other case, was set") << QVariant("receptora5") << true << false;
    QTest::newRow("empty, was set") << QVariant("") << true << false;
    QTest::newRow("Null, was set") << QVariant() << true << false;
    // An invalid Int-typed QVariant marks the rows that save nothing, so the load finds no row and
    // leaves the flag as it was.
    QTest::newRow("no row, set stays") << QVariant(QMetaType(QMetaType::Int)) << true << true;
    QTest::newRow("no row, clear stays") << QVariant(QMetaType(QMetaType::Int)) << false << false;
}

void TestInspeccionRecord::markAndFlag() {
    QFETCH(QVariant, campo1);
    QFETCH(bool, flagBefore);
    QFETCH(bool, flagAfter);
    const bool noRow = campo1.typeId() == QMetaType::Int;
    if (!noRow) {
        EsReceptora5 = false;
        // Two saves of the same project: the first writes an empty Campo1, and the second
        // overwrites it with the mark, so a save updates an existing row.
        QVERIFY(GrabarProyectoInspeccion(5));
        QCOMPARE(stored("Inspeccion", "Campo1", 5), QVariant(""));
        EsReceptora5 = true;
        QVERIFY(GrabarProyectoInspeccion(5));
        QCOMPARE(stored("Inspeccion", "Campo1", 5), QVariant("Receptora5"));
        // The column is then overwritten directly with the row's value.
        setColumn("Inspeccion", "Campo1", campo1, 5);
    }
    EsReceptora5 = flagBefore;
    QVERIFY(CargarProyectoInspeccion(5));
    QCOMPARE(EsReceptora5, flagAfter);
    QVERIFY((**m_messages).requests().isEmpty());
}

void TestInspeccionRecord::loadNullRules_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("reported");
    // reported means the load returns false and shows one error box. Nulls in IdCliente and
    // NumCups load silently and the load returns true.
    QTest::newRow("Fecha") << "Inspeccion" << "Fecha" << true;
    QTest::newRow("Cantidad2") << "Inspeccion" << "Cantidad2" << true;
    QTest::newRow("AnomaSecB4") << "Inspeccion2" << "AnomaSecB4" << true;
    QTest::newRow("IdCliente, later column") << "Inspeccion" << "IdCliente" << false;
    QTest::newRow("NumCups, later column") << "Inspeccion2" << "NumCups" << false;
    QTest::newRow("common Observs") << "InspeccionComuna" << "Observs" << true;
    QTest::newRow("common IdCliente") << "InspeccionComuna" << "IdCliente" << false;
}

// A Null leaves its member as it was; the rest still loads; only the columns
// that the schema added later stay silent.
void TestInspeccionRecord::loadNullRules() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, reported);
    const bool comuna = table == "InspeccionComuna";
    // A full row is saved, one column is set to Null, and then everything is refilled from 1000 so
    // that each member differs from what is stored.
    fillEverything();
    QVERIFY(comuna ? GrabarProyectoInspeccionComuna(9) : GrabarProyectoInspeccion(9));
    setColumn(table, column, QVariant(), 9);
    fillEverything(1000);
    const Snapshot before;
    // The load succeeds only when the Null is not reported.
    QCOMPARE(comuna ? CargarProyectoInspeccionComuna(9) : CargarProyectoInspeccion(9), !reported);
    const Snapshot after;
    auto valueOf = [&](const Snapshot& s) -> QVariant {
        if (column == "Fecha")
            return s.record.Fecha;
        if (column == "Cantidad2")
            return s.record.Cantidad[1];
        if (column == "AnomaSecB4")
            return s.inspeccion.AnomaSecB[3];
        if (column == "IdCliente")
            return s.idCliente;
        if (column == "NumCups")
            return s.inspeccion.NumCups;
        return s.record.Observs;
    };
    QCOMPARE(valueOf(after), valueOf(before));
    // Telefono and InspeCorreccion still load, so one Null does not stop the rest.
    QVERIFY(after.record.Telefono != before.record.Telefono);
    QVERIFY(after.inspeccion.InspeCorreccion != before.inspeccion.InspeCorreccion);
    const auto& requests = (**m_messages).requests();
    QCOMPARE(requests.size(), reported ? 1 : 0);
    if (reported) {
        QCOMPARE(requests[0].title, comuna ? QString("Funciones - CargarProyectoInspeccionComuna")
                                           : QString("Funciones - CargarProyectoInspeccion"));
        // The message starts with the same error prefix the kW sum's error box uses.
        QVERIFY(requests[0].text.startsWith("Se ha producido el siguiente error:\r\n"));
    }
}

void TestInspeccionRecord::rowOnlyInOneTable() {
    fillEverything();
    EsReceptora5 = true;
    QVERIFY(GrabarProyectoInspeccion(3));
    QVERIFY(GrabarProyectoInspeccion(4));
    const Snapshot saved;
    // Project 3 keeps only its first sheet and project 4 only its second.
    QVERIFY(Db::exec("DELETE FROM Inspeccion2 WHERE IdProyecto = 3"));
    QVERIFY(Db::exec("DELETE FROM Inspeccion WHERE IdProyecto = 4"));

    InicializarVariablesInspeccion();
    EsReceptora5 = false;
    QVERIFY(CargarProyectoInspeccion(3));
    QCOMPARE(RegProyecto.Fecha, saved.record.Fecha);
    QCOMPARE(RegProyecto.Cantidad[3], saved.record.Cantidad[3]);
    QCOMPARE(RegProyecto.Cantidad[4], std::int16_t(0));
    QCOMPARE(RegInspeccion.AnomaSecB[9], std::int16_t(0));
    // The mark lives in Inspeccion, so loading project 3 sets the flag.
    QVERIFY(EsReceptora5);

    // Only sheet 2: its members load, sheet 1's and the flag stay.
    InicializarVariablesInspeccion();
    EsReceptora5 = false;
    QVERIFY(CargarProyectoInspeccion(4));
    QCOMPARE(RegProyecto.Fecha, QString());
    QCOMPARE(RegProyecto.Cantidad[4], saved.record.Cantidad[4]);
    QCOMPARE(RegInspeccion.NumCups, saved.inspeccion.NumCups);
    QVERIFY(!EsReceptora5);
    QVERIFY((**m_messages).requests().isEmpty());

    // Saving adds the missing row beside the updated one.
    QVERIFY(GrabarProyectoInspeccion(3));
    // Each table now holds exactly one row for project 3.
    QCOMPARE(rowCount("Inspeccion", 3), 1);
    QCOMPARE(rowCount("Inspeccion2", 3), 1);
}

// Both rows land or neither: a failing second table leaves no first row.
void TestInspeccionRecord::failureInSecondTableSavesNothing() {
    fillEverything();
    // The trigger makes every insert into Inspeccion2 fail with the message "disc ple".
    QVERIFY(Db::exec("CREATE TRIGGER full_disk BEFORE INSERT ON Inspeccion2 "
                     "BEGIN SELECT RAISE(ABORT, 'disc ple'); END"));
    QVERIFY(!GrabarProyectoInspeccion(6));
    // The first table's row is expected to be gone along with the second.
    QCOMPARE(rowCount("Inspeccion", 6), 0);
    QCOMPARE(rowCount("Inspeccion2", 6), 0);
    const auto& requests = (**m_messages).requests();
    // Exactly one error box, titled after the save routine, carries the database's message.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].title, QString("Funciones - GrabarProyectoInspeccion"));
    QVERIFY(requests[0].text.contains("disc ple"));
}

void TestInspeccionRecord::copiesEqualTheirSource_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("above5Bar");
    QTest::addColumn<QStringList>("tables");
    QTest::newRow("receiving up to 5 bar")
        << int(TipoInspeccion) << false << QStringList{"Inspeccion", "Inspeccion2"};
    QTest::newRow("receiving above 5 bar")
        << int(TipoInspeccion) << true << QStringList{"Inspeccion", "Inspeccion2"};
    QTest::newRow("common") << int(TipoInspeccionComuna) << false
                            << QStringList{"InspeccionComuna"};
}

void TestInspeccionRecord::copiesEqualTheirSource() {
    QFETCH(int, tipo);
    QFETCH(bool, above5Bar);
    QFETCH(QStringList, tables);
    // The copy routines have to be registered before ProjectCopies can copy these types.
    registerProjectCopyRoutines();
    fillEverything();
    EsReceptora5 = above5Bar;
    QVERIFY(tipo == TipoInspeccion ? GrabarProyectoInspeccion(1)
                                   : GrabarProyectoInspeccionComuna(1));
    // The records are cleared and the flag inverted, so a copy that used the globals instead of
    // the stored rows would differ.
    RegProyecto = {};
    RegInspeccion = {};
    EsReceptora5 = !above5Bar;
    int made = 0;
    // Two copies of project 1 are asked for, and they are expected at ids 2 and 3.
    QVERIFY(ProjectCopies::crearCopias(tipo, 1, 2, {}, &made));
    QCOMPARE(made, 2);
    for (const QString& table : tables) {
        // In each table, only the key may differ between the source and its copies.
        const auto source = withoutKey(storedRow(table, 1));
        QVERIFY(!source.isEmpty());
        for (int copy : {2, 3})
            QCOMPARE(withoutKey(storedRow(table, copy)), source);
    }
}

// Opening a project above 5 bar leaves EsReceptora5 set; copying a project up
// to 5 bar afterwards must not carry the mark over, so the copy opens in the
// form up to 5 bar.
void TestInspeccionRecord::copyAfterAnAbove5BarProject() {
    registerProjectCopyRoutines();
    fillEverything();
    EsReceptora5 = false;
    QVERIFY(GrabarProyectoInspeccion(1));
    EsReceptora5 = true;
    QVERIFY(GrabarProyectoInspeccion(2));
    // Reading project 2's variant sets the flag, as opening that project would.
    QVERIFY(LeerVarianteProyecto(TipoInspeccion, 2));
    QVERIFY(EsReceptora5);

    // One copy of project 1 is expected at id 3.
    QVERIFY(ProjectCopies::crearCopias(TipoInspeccion, 1, 1));
    // The copy carries no mark even though the flag was set.
    QCOMPARE(stored("Inspeccion", "Campo1", 3), QVariant(""));
    QVERIFY(LeerVarianteProyecto(TipoInspeccion, 3));
    QVERIFY(!EsReceptora5);
}

// Runs without a widget application because these tests never open a form.
QTEST_GUILESS_MAIN(TestInspeccionRecord)
#include "tst_inspeccion_record.moc"
