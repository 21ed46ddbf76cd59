// The two LPG records over their four tables: every column bound, round trips,
// the resets, the null rules, the atomic three-table save and the copies.

#include "../CertificateFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/glp/ProyectoGLPDepositos.h"
#include "certificates/glp/ProyectoGLPPropio.h"
#include "certificates/glp/RegGLP.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "masterdata/DatosEmpresa.h"
#include "masterdata/DatosTecnico.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"

#include <QtTest>

using namespace CertificateFixture;

namespace {

// Gives members distinct values one by one (not through the bindings, so a
// member that the bindings forget shows in the comparison).
class Distinct {
public:
    // Each value comes from a counter advanced before use, so the first value written is start + 1
    // and no two members filled through one Distinct get the same number.
    explicit Distinct(int start) : m_n(start) {}
    // The accented letters and the trailing blank make a save or load that trims or mangles text
    // fail the comparison; with start 0 the first text is "v1 àç ".
    void one(QString& s) { s = QStringLiteral("v%1 àç ").arg(++m_n); }
    void one(std::int16_t& v) { v = static_cast<std::int16_t>(++m_n); }
    // The quarter keeps doubles off whole numbers, so a column that stored an integer would lose
    // it; the third counter value gives 3.25.
    void one(double& v) { v = ++m_n + 0.25; }
    // Yes/no columns keep only yes or no: the values a window puts there.
    void flag(std::int16_t& v) { v = (++m_n % 2) ? -1 : 0; }
    // Fills every element of a per-tank or per-line array in index order, each with its own
    // counter value.
    template <typename T, std::size_t N> void all(std::array<T, N>& rows) {
        for (T& v : rows)
            one(v);
    }
    template <std::size_t N> void flags(std::array<std::int16_t, N>& rows) {
        for (std::int16_t& v : rows)
            flag(v);
    }

private:
    int m_n;
};

// Fills the project, company and technician texts and then the four kind-of-work flags, in a fixed
// order; only distinctness matters to the tests, not which number a member gets.
void fillHead(Distinct& d) {
    auto& r = RegProyecto;
    for (QString* s :
         {&r.Fecha,         &r.Cliente,      &r.NifTitular,  &r.NombreRepre,  &r.DniRepre,
          &r.Reglamentario, &r.Digitos,      &r.NumContador, &r.LetraControl, &r.Via,
          &r.IdVia,         &r.Direccion,    &r.Num,         &r.Esc,          &r.Piso,
          &r.Puerta,        &r.CodigoPostal, &r.Poblacion,   &r.IdPob,        &r.Telefono,
          &r.Observs,       &r.Provincia,    &r.DescVia,     &r.Bloque,       &r.Poligono,
          &r.Nave,          &r.Comarca,      &r.Municipio,   &r.Pais})
        d.one(*s);
    auto& e = RegEmpresa;
    for (QString* s :
         {&e.NombreEmpresa, &e.NifEmpresa, &e.ReicEmpresa, &e.CategoriaEmpresa, &e.ViaEmpresa,
          &e.IdViaEmpresa, &e.DireccionEmpresa, &e.NumEmpresa, &e.EscaleraEmpresa, &e.PisoEmpresa,
          &e.PuertaEmpresa, &e.CodigoPostalEmpresa, &e.PoblacionEmpresa, &e.IdPobEmpresa,
          &e.TelefonoEmpresa, &e.InscritaEmpresa, &e.EmailEmpresa})
        d.one(*s);
    auto& t = RegTecnico;
    for (QString* s : {&t.NombreTecnico, &t.NifTecnico, &t.CarnetTecnico, &t.CategoriaTecnico,
                       &t.ExpeditTecnico})
        d.one(*s);
    // These four flags live in RegGLP but are cleared by the own-use reset, as
    // resetsLeaveTheOtherTypeAlone checks.
    for (std::int16_t* v :
         {&RegGLP.Nueva, &RegGLP.Modificacion, &RegGLP.Ampliacion, &RegGLP.Revision})
        d.flag(*v);
}

// The three values the own-use reset clears and the tank reset keeps.
void fillOwnUse(Distinct& d) {
    for (double* v : {&RegGLP.PresionMaxima, &RegGLP.NumeroEnvases, &RegGLP.CapacidadEnvases})
        d.one(*v);
}

// Test and document boxes are yes/no arrays, then the tank sheet's texts, uses and placements,
// then every per-tank and per-line array.
void fillTanks(Distinct& d) {
    auto& g = RegGLP;
    d.flags(g.Pruebas);
    d.flags(g.Docs);
    for (QString* s : {&g.PruebasOtras1, &g.PruebasOtras2, &g.Certificados, &g.CategoriaDepositos,
                       &g.Suministrador, &g.FirmaMemoria, &g.Notas})
        d.one(*s);
    d.one(g.CapacidadTotal);
    for (std::int16_t* v : {&g.UsoIndividual, &g.UsoColectivo, &g.UsoComercial, &g.UsoIndustrial,
                            &g.EmpEnterrado, &g.EmpSuperficie, &g.EmpPatio, &g.EmpTerrado})
        d.flag(*v);
    d.all(g.Volumen);
    d.all(g.NumSerie);
    d.all(g.PlacaInstalacion);
    d.all(g.AnyoInstalacion);
    d.all(g.Fabricante);
    d.all(g.NumFabricacion);
    d.all(g.AnyoFabricacion);
    d.all(g.PresionDisenyo);
    d.all(g.PresionPrueba);
    d.all(g.LongitudAerea);
    d.all(g.LongitudEnterrada);
    d.all(g.Material);
    d.all(g.TipoBoca);
    d.all(g.ProtCatodica);
    d.all(g.ProtAdicional);
    d.all(g.RegulaValvula);
    d.all(g.ResistTierra);
    d.all(g.Retimbrado);
    d.all(g.CantidadExtintores);
    d.all(g.TipoExtintores);
    d.all(g.CapacidadExtintores);
    d.all(g.OtrosDCI);
    d.all(g.OtrosCaudal);
    d.all(g.OtrosAutonomia);
}

// The same start always gives the same values, because the order never changes; a different start,
// such as 500, shifts every value and makes gIdCliente 31500, so a later fill can be told apart
// from a saved one.
void fillEverything(int start = 0) {
    Distinct d(start);
    fillHead(d);
    fillOwnUse(d);
    fillTanks(d);
    // The client id is not reached by Distinct, so it is derived from start to differ between
    // fills as well.
    gIdCliente = 31000 + start;
}

// Each default member initialiser reads a global, so constructing a Snapshot copies the four
// records and the client id as they are at that moment.
struct Snapshot {
    ProjectRecord record = RegProyecto;
    GLPRecord glp = RegGLP;
    DatosEmpresa empresa = RegEmpresa;
    DatosTecnico tecnico = RegTecnico;
    std::int32_t idCliente = gIdCliente;
    // The defaulted comparison checks every member, so one differing member of any record makes
    // two snapshots unequal.
    bool operator==(const Snapshot&) const = default;
};

// One record type's routines together, so each data row runs the same test against either type;
// tipo is what the copy routines are asked for.
struct Type {
    int tipo;
    const RecordBinding& (*tables)();
    void (*reset)();
    bool (*load)(std::int32_t);
    bool (*save)(std::int32_t);
};

// The two rows differ only in these routines, listed in the order of the Type fields.
const Type kPropio{TipoGLPPropio, tablasGLPPropio, InicializarVariablesGLPPropio,
                   CargarProyectoGLPPropio, GrabarProyectoGLPPropio};
const Type kDepositos{TipoGLPDepositos, tablasGLPDepositos, InicializarVariablesGLPDepositos,
                      CargarProyectoGLPDepositos, GrabarProyectoGLPDepositos};

// Writes one stored column directly, outside the save routines, so a test can plant a Null or a
// foreign value; table and column are quoted through Db::ident while value and id are bound.
void setColumn(const QString& table, const QString& column, const QVariant& value, int id) {
    QVERIFY(Db::exec("UPDATE " + Db::ident(table) + " SET " + Db::ident(column) +
                         " = ? WHERE IdProyecto = ?",
                     {value, id}));
}

// Drops the project number column in any letter case, so rows stored under different numbers can
// be compared column by column.
QList<QPair<QString, QVariant>> withoutKey(QList<QPair<QString, QVariant>> row) {
    row.removeIf([](const auto& c) { return c.first.toLower() == "idproyecto"; });
    return row;
}

} // namespace

// Lets addColumn and QFETCH carry a pointer to kPropio or kDepositos.
Q_DECLARE_METATYPE(const Type*)

class TestGlpRecord : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTripKeepsEveryMember_data();
    void roundTripKeepsEveryMember();
    void columnsHoldTheirOwnMembers();
    void resetsLeaveTheOtherTypeAlone();
    void onlyTheLinesRowGetsTheOthersOnSave();
    void loadNullRules_data();
    void loadNullRules();
    void failureWritingTanksSavesNothing();
    void copiesEqualTheirSource_data();
    void copiesEqualTheirSource();
    void copyWithoutTankRowHasEmptyTanks();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
};

// Every test starts with a fresh folder and database, empty records and a client id of -1, the
// value the resets are expected to restore.
void TestGlpRecord::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    RegProyecto = {};
    RegGLP = {};
    RegEmpresa = {};
    RegTecnico = {};
    gIdCliente = -1;
}

// Teardown runs in the reverse order of init, so the database is closed before its folder goes.
void TestGlpRecord::cleanup() {
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

void TestGlpRecord::roundTripKeepsEveryMember_data() {
    QTest::addColumn<const Type*>("type");
    QTest::newRow("own use") << &kPropio;
    QTest::newRow("tanks") << &kDepositos;
}

// Saves every member, resets, loads, and compares the whole of memory with what was saved.
void TestGlpRecord::roundTripKeepsEveryMember() {
    QFETCH(const Type*, type);
    fillEverything();
    const Snapshot before;
    QVERIFY(type->save(40001)); // beyond 16 bits: project numbers are 32-bit

    // The reset alone must already clear the head, the technician name, the flags and the client
    // id, and the inequality proves the final equality is not trivially true.
    type->reset();
    QCOMPARE(gIdCliente, -1);
    QCOMPARE(RegProyecto.Fecha, QString());
    QCOMPARE(RegTecnico.NombreTecnico, QString());
    QCOMPARE(RegGLP.Nueva, std::int16_t(0));
    QVERIFY(!(Snapshot() == before));

    // The own-use reset leaves the company alone and clears only the technician's name, so both
    // records are emptied by hand; the load must bring them back.
    RegEmpresa = {};
    RegTecnico = {};
    QVERIFY(type->load(40001));
    // Loaded members equal the saved ones; the other type's members were
    // neither saved nor reset, so they still hold what was filled.
    QVERIFY(Snapshot() == before);
    // No message was requested, so the load met no Null.
    QVERIFY((**m_messages).requests().isEmpty());
}

// A round trip cannot see two members swapped between columns: a few columns
// against the members they must come from.
void TestGlpRecord::columnsHoldTheirOwnMembers() {
    // Both types are saved under number 7, each into its own tables, so one fill is checked
    // against all four.
    fillEverything();
    RegGLP.Pruebas[0] = 1; // a ticked box as the window stores it
    QVERIFY(GrabarProyectoGLPDepositos(7));
    QVERIFY(GrabarProyectoGLPPropio(7));
    const auto sheet = Db::query("SELECT * FROM GLPDepositos WHERE IdProyecto = 7");
    const auto tanks = Db::query("SELECT * FROM GLPDepositos2 WHERE IdProyecto = 7");
    const auto lines = Db::query("SELECT * FROM GLPDepositos3 WHERE IdProyecto = 7");
    const auto own = Db::query("SELECT * FROM GLPPropio WHERE IdProyecto = 7");
    const auto& g = RegGLP;
    // Arrays count from 0 and columns from 1: Volumen[4] is stored as Volumen5.
    QCOMPARE(tanks.value("Volumen5").toDouble(), g.Volumen[4]);
    QCOMPARE(tanks.value("Volumen1").toDouble(), g.Volumen[0]);
    QCOMPARE(tanks.value("Fabricante2").toString(), g.Fabricante[1]);
    QCOMPARE(tanks.value("NumFabricacion2").toString(), g.NumFabricacion[1]);
    QCOMPARE(tanks.value("AnyoInstalacion3").toString(), g.AnyoInstalacion[2]);
    QCOMPARE(tanks.value("PresionPrueba5").toDouble(), g.PresionPrueba[4]);
    QCOMPARE(lines.value("LongitudAerea3").toDouble(), g.LongitudAerea[2]);
    QCOMPARE(lines.value("CantidadExtintores2").toInt(), int(g.CantidadExtintores[1]));
    QCOMPARE(lines.value("OtrosDCI1").toString(), g.OtrosDCI[0]);
    QCOMPARE(lines.value("Notas").toString(), g.Notas);
    // The ticked 1 comes back as 1, not turned into -1.
    QCOMPARE(sheet.value("Pruebas1").toInt(), 1);
    QCOMPARE(sheet.value("Docs7").toInt(), int(g.Docs[6]));
    // 31000 is the client id of a fill with start 0.
    QCOMPARE(sheet.value("IdCliente").toInt(), 31000);
    QCOMPARE(sheet.value("Provincia").toString(), RegProyecto.Provincia);
    QCOMPARE(own.value("NumeroEnvases").toDouble(), g.NumeroEnvases);
    QCOMPARE(own.value("CapacidadEnvases").toDouble(), g.CapacidadEnvases);
    // Campo1 is always the empty text, whatever the row held.
    setColumn("GLPPropio", "Campo1", "nova", 7);
    // A foreign text in one table and a Null in the other must both be empty text after the next
    // save; the column is read raw to tell Null from empty.
    setColumn("GLPDepositos", "Campo1", QVariant(), 7);
    QVERIFY(GrabarProyectoGLPDepositos(7));
    QVERIFY(GrabarProyectoGLPPropio(7));
    for (const char* table : {"GLPPropio", "GLPDepositos"}) {
        const QVariant campo1 =
            Db::query(QString("SELECT Campo1 FROM %1 WHERE IdProyecto = 7").arg(table))
                .value("Campo1");
        QVERIFY(!campo1.isNull());
        QCOMPARE(campo1.toString(), QString(""));
    }
}

void TestGlpRecord::resetsLeaveTheOtherTypeAlone() {
    fillEverything();
    const Snapshot before;

    // The own-use reset clears the four work flags, the three own-use values, the head and the
    // technician's name, and nothing else.
    InicializarVariablesGLPPropio();
    QCOMPARE(RegGLP.PresionMaxima, 0.0);
    QCOMPARE(RegGLP.Revision, std::int16_t(0));
    QCOMPARE(RegProyecto.Pais, QString());
    // Expected memory is the filled record with exactly those members zeroed, so any other member
    // cleared or left set fails the comparison.
    GLPRecord tanksKept = before.glp;
    tanksKept.Nueva = tanksKept.Modificacion = tanksKept.Ampliacion = tanksKept.Revision = 0;
    tanksKept.PresionMaxima = tanksKept.NumeroEnvases = tanksKept.CapacidadEnvases = 0;
    QVERIFY(RegGLP == tanksKept);
    QVERIFY(RegEmpresa == before.empresa);
    DatosTecnico tecnico = before.tecnico;
    tecnico.NombreTecnico.clear();
    QVERIFY(RegTecnico == tecnico);

    // The same start refills the same values, so the snapshot taken before still describes memory.
    fillEverything();
    // The tank reset clears all of RegGLP except the three own-use values and sets the client id
    // back to -1, again leaving the company.
    InicializarVariablesGLPDepositos();
    GLPRecord ownUseKept;
    ownUseKept.PresionMaxima = before.glp.PresionMaxima;
    ownUseKept.NumeroEnvases = before.glp.NumeroEnvases;
    ownUseKept.CapacidadEnvases = before.glp.CapacidadEnvases;
    QVERIFY(RegGLP == ownUseKept);
    QCOMPARE(gIdCliente, -1);
    QVERIFY(RegEmpresa == before.empresa);
}

// A number left with only its GLPDepositos3 row: the save rewrites that row
// and adds the other two, never a second row in any table.
void TestGlpRecord::onlyTheLinesRowGetsTheOthersOnSave() {
    QVERIFY(Db::exec("INSERT INTO GLPDepositos3 (IdProyecto, Notas, Material1) "
                     "VALUES (8, 'restes', 'coure')"));
    fillEverything();
    // The save must update the leftover row rather than add a second one beside it.
    QVERIFY(GrabarProyectoGLPDepositos(8));
    for (const char* table : {"GLPDepositos", "GLPDepositos2", "GLPDepositos3"})
        QCOMPARE(rowCount(table, 8), 1);
    // The leftover notes are replaced by those in memory.
    QCOMPARE(Db::query("SELECT Notas FROM GLPDepositos3 WHERE IdProyecto = 8").value("Notas"),
             QVariant(RegGLP.Notas));
}

// reported says whether the load shows one message and returns false for that Null.
void TestGlpRecord::loadNullRules_data() {
    QTest::addColumn<const Type*>("type");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("reported");
    QTest::newRow("own use: IdCliente silent") << &kPropio << "GLPPropio"
                                               << "IdCliente" << false;
    QTest::newRow("tanks: IdCliente silent") << &kDepositos << "GLPDepositos"
                                             << "IdCliente" << false;
    QTest::newRow("own use: Pais reported") << &kPropio << "GLPPropio"
                                            << "Pais" << true;
    QTest::newRow("tanks: Notas reported") << &kDepositos << "GLPDepositos3"
                                           << "Notas" << true;
    QTest::newRow("tanks: Volumen2 reported") << &kDepositos << "GLPDepositos2"
                                              << "Volumen2" << true;
}

// A Null leaves its member as the reset left it and everything else loads;
// only the holder's id (a later column) is silent about it.
void TestGlpRecord::loadNullRules() {
    QFETCH(const Type*, type);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, reported);
    fillEverything();
    // The project is saved whole first, so only the planted Null differs from a complete row.
    QVERIFY(type->save(9));
    setColumn(table, column, QVariant(), 9);
    const Snapshot saved;
    type->reset();
    // The load returns false exactly when it shows a message.
    QCOMPARE(type->load(9), !reported);
    // A column loaded apart from the Null one shows that the rest of the row still loaded.
    QCOMPARE(RegProyecto.Telefono, saved.record.Telefono);
    // Each Null member keeps the value the reset gave it: -1 for the client id, empty text or zero
    // otherwise.
    if (column == "IdCliente")
        QCOMPARE(gIdCliente, -1);
    else if (column == "Pais")
        QCOMPARE(RegProyecto.Pais, QString());
    else if (column == "Notas")
        QCOMPARE(RegGLP.Notas, QString());
    else
        QCOMPARE(RegGLP.Volumen[1], 0.0);
    const auto& requests = (**m_messages).requests();
    QCOMPARE(requests.size(), reported ? 1 : 0);
    if (reported) {
        // The title names the load routine of the type under test.
        QCOMPARE(requests[0].title, type == &kPropio
                                        ? QString("Funciones - CargarProyectoGLPPropio")
                                        : QString("Funciones - CargarProyectoGLPDepositos"));
        QVERIFY(requests[0].text.startsWith("Se ha producido el siguiente error:\r\n"));
    }
}

// A trigger aborts the insert into the tank table; no row in any of the three tables afterwards
// shows that the sheet and lines rows were not kept either.
void TestGlpRecord::failureWritingTanksSavesNothing() {
    fillEverything();
    QVERIFY(Db::exec("CREATE TRIGGER full_disk BEFORE INSERT ON GLPDepositos2 "
                     "BEGIN SELECT RAISE(ABORT, 'disc ple'); END"));
    QVERIFY(!GrabarProyectoGLPDepositos(6));
    for (const char* table : {"GLPDepositos", "GLPDepositos2", "GLPDepositos3"})
        QCOMPARE(rowCount(table, 6), 0);
    const auto& requests = (**m_messages).requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].title, QString("Funciones - GrabarProyectoGLPDepositos"));
    // The database's own error text reaches the message.
    QVERIFY(requests[0].text.contains("disc ple"));
}

void TestGlpRecord::copiesEqualTheirSource_data() {
    QTest::addColumn<const Type*>("type");
    QTest::addColumn<QStringList>("tables");
    QTest::newRow("own use") << &kPropio << QStringList{"GLPPropio"};
    QTest::newRow("tanks") << &kDepositos
                           << QStringList{"GLPDepositos", "GLPDepositos2", "GLPDepositos3"};
}

void TestGlpRecord::copiesEqualTheirSource() {
    QFETCH(const Type*, type);
    QFETCH(QStringList, tables);
    // Clearing before registering leaves only the routines registered here to run.
    ProjectCopies::clear();
    registerProjectCopyRoutines();
    fillEverything();
    QVERIFY(type->save(1));
    fillEverything(500); // what a window left in memory must not leak into the copies
    int made = 0;
    // Two copies of project 1 are asked for, and the checks below expect them under numbers 2 and
    // 3.
    QVERIFY(ProjectCopies::crearCopias(type->tipo, 1, 2, {}, &made));
    QCOMPARE(made, 2);
    for (const QString& table : tables) {
        const auto source = withoutKey(storedRow(table, 1));
        // A non-empty source keeps two missing rows from comparing equal as empty lists.
        QVERIFY(!source.isEmpty());
        for (int copy : {2, 3})
            QCOMPARE(withoutKey(storedRow(table, copy)), source);
    }
}

// The copy resets before it loads: a source without its tank row gives empty
// tanks, not those of the project opened before.
void TestGlpRecord::copyWithoutTankRowHasEmptyTanks() {
    ProjectCopies::clear();
    registerProjectCopyRoutines();
    fillEverything();
    QVERIFY(GrabarProyectoGLPDepositos(1));
    QVERIFY(GrabarProyectoGLPDepositos(2));
    // Project 2 keeps its sheet and lines rows but loses its tank row.
    QVERIFY(Db::exec("DELETE FROM GLPDepositos2 WHERE IdProyecto = 2"));
    InicializarVariablesGLPDepositos();
    QVERIFY(CargarProyectoGLPDepositos(1)); // a full project opened first
    // One copy of project 2, stored as project 3.
    QVERIFY(ProjectCopies::crearCopias(TipoGLPDepositos, 2, 1));
    const auto tanks = Db::query("SELECT * FROM GLPDepositos2 WHERE IdProyecto = 3");
    // The copy still writes a tank row, holding reset values.
    QCOMPARE(tanks.count(), 1);
    QCOMPARE(tanks.value("Volumen1").toDouble(), 0.0);
    QCOMPARE(tanks.value("NumSerie5").toString(), QString(""));
    // Projects 1 and 2 were saved from one fill, so their notes match what memory holds.
    QCOMPARE(Db::query("SELECT Notas FROM GLPDepositos3 WHERE IdProyecto = 3").value("Notas"),
             QVariant(RegGLP.Notas));
}

QTEST_GUILESS_MAIN(TestGlpRecord)
#include "tst_glp_record.moc"
