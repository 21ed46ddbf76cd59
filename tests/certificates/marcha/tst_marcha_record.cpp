/*
 * Tests the commissioning record against its two tables: Marcha holds the header and Marcha2 the
 * appliance columns. The record is RegMarcha, the certificate's members of RegProyecto and
 * gIdCliente, and it is driven through GrabarProyectoMarcha, InicializarVariablesMarcha and
 * CargarProyectoMarcha. Distinct and fillCertificate give every member its own value, and Snapshot
 * captures all the globals so two whole states compare with ==. setColumn and column read and
 * write single stored columns directly. Each test starts from a fresh database with the globals
 * reset in init. cleanup then releases the scripted messages and closes the database before the
 * folder goes.
 */
#include "../CertificateFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/marcha/ProyectoMarcha.h"
#include "certificates/marcha/RegMarcha.h"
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

// Gives every member of the commissioning record its own value, member by
// member (not through the bindings, so a member the bindings forget shows).
class Distinct {
public:
    // The counter is pre-incremented by every one() call, whatever the type. From start 0 the
    // first string is "v1 àñ", then an int16 gets 2, then a double gets 3.125, so no two members
    // share a value.
    explicit Distinct(int start) : m_n(start) {}
    // The accented characters make every string round trip exercise non-ASCII text as well.
    void one(QString& s) { s = QStringLiteral("v%1 àñ").arg(++m_n); }
    void one(std::int16_t& v) { v = static_cast<std::int16_t>(++m_n); }
    // The fraction 0.125 is exact in binary, so a double read back from the database compares
    // equal with QCOMPARE.
    void one(double& v) { v = ++m_n + 0.125; }
    // Each element of a fixed array goes to the one() overload for its element type.
    template <typename T, std::size_t N> void all(std::array<T, N>& rows) {
        for (T& v : rows)
            one(v);
    }

private:
    int m_n;
};

// The members of RegProyecto this certificate stores.
QList<QString*> projectTexts(ProjectRecord& r = RegProyecto) {
    // The default argument points at the global record. Passing a copy, as
    // resetClearsOnlyTheCertificate does, yields the same members of that copy instead.
    return {&r.Fecha,        &r.Cliente,   &r.NifTitular, &r.Via,  &r.IdVia,
            &r.Direccion,    &r.Num,       &r.Esc,        &r.Piso, &r.Puerta,
            &r.CodigoPostal, &r.Poblacion, &r.IdPob};
}
QList<std::int16_t*> projectFlags(ProjectRecord& r = RegProyecto) {
    return {&r.GN, &r.GLP, &r.BioGas, &r.GNL, &r.GNC};
}

// The order of members is fixed, so equal starts give equal states. Different starts (0, 500, 700)
// give states that differ in every filled member, and gIdCliente follows the start too.
void fillCertificate(int start = 0) {
    Distinct d(start);
    auto& m = RegMarcha;
    for (QString* s :
         {&m.NombreEmpresa, &m.NifEmpresa, &m.ReicEmpresa, &m.CategoriaEmpresa, &m.ViaEmpresa,
          &m.IdViaEmpresa, &m.DireccionEmpresa, &m.NumEmpresa, &m.EscaleraEmpresa, &m.PisoEmpresa,
          &m.PuertaEmpresa, &m.CodigoPostalEmpresa, &m.PoblacionEmpresa, &m.IdPobEmpresa,
          &m.EmailEmpresa, &m.ENAC, &m.SAT, &m.Fabricante})
        d.one(*s);
    for (std::int16_t* v : {&m.Nueva, &m.Correccion, &m.Verificacion})
        d.one(*v);
    d.all(m.Cantidad);
    d.all(m.Tipo);
    d.all(m.Marca);
    d.all(m.Modelo);
    d.all(m.Potencia);
    d.all(m.Contraseña);
    d.all(m.Resultado);
    for (QString* s : projectTexts())
        d.one(*s);
    for (std::int16_t* v : projectFlags())
        d.one(*v);
    // With start 0 this is 31234, the value roundTripKeepsEveryMember reads back from
    // Marcha.IdCliente.
    gIdCliente = 31234 + start;
}

// What the commissioning certificate holds in memory, with the neighbours a
// reset or a load must not touch.
struct Snapshot {
    // The default member initialisers copy the globals at construction. So "const Snapshot x;"
    // records the current state, and a temporary Snapshot() captures the state at the moment of
    // comparison.
    MarchaRecord marcha = RegMarcha;
    ProjectRecord record = RegProyecto;
    DatosEmpresa empresa = RegEmpresa;
    DatosTecnico tecnico = RegTecnico;
    std::int32_t idCliente = gIdCliente;
    bool operator==(const Snapshot&) const = default;
};

// Table and column names go through Db::ident and the values through placeholders. A failing
// QVERIFY here returns from this helper only, and the calling test carries on.
void setColumn(const QString& table, const QString& column, const QVariant& value, int id) {
    QVERIFY(Db::exec("UPDATE " + Db::ident(table) + " SET " + Db::ident(column) +
                         " = ? WHERE IdProyecto = ?",
                     {value, id}));
}

QVariant column(const QString& table, const QString& name, int id) {
    return Db::query("SELECT * FROM " + Db::ident(table) + " WHERE IdProyecto = ?", {id})
        .value(name);
}

} // namespace

class TestMarchaRecord : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTripKeepsEveryMember();
    void resetClearsOnlyTheCertificate();
    void campo1IsNeverWritten();
    void loadNullRules_data();
    void loadNullRules();
    void tablesLoadEachOnItsOwn();
    void failureInSecondTableSavesNothing();
    void copiesThroughTheProjectList();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
};

void TestMarchaRecord::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    RegMarcha = {};
    RegProyecto = {};
    RegEmpresa = {};
    RegTecnico = {};
    gIdCliente = -1;
}

void TestMarchaRecord::cleanup() {
    // Teardown runs in the reverse order of init, so the database is closed before its folder is
    // deleted.
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

void TestMarchaRecord::roundTripKeepsEveryMember() {
    fillCertificate();
    // Members of RegEmpresa and RegTecnico are set so that Snapshot == also shows save and load
    // leave those records alone.
    RegEmpresa.IdViaEmpresa = "c. empresa";
    RegTecnico.NifTecnico = "tècnic";
    const Snapshot before;
    // 40001 is above 32767, the int16 maximum, so finding the columns under IdProyecto 40001 shows
    // the number is stored whole.
    QVERIFY(GrabarProyectoMarcha(40001)); // beyond 16 bits: numbers are 32-bit

    // Columns checked against the members they come from, to catch a binding
    // to the wrong member that a round trip alone would not show.
    const MarchaRecord& m = before.marcha;
    QCOMPARE(column("Marcha", "IdCliente", 40001).toInt(), 31234);
    QCOMPARE(column("Marcha", "Biogas", 40001).toInt(), int(before.record.BioGas));
    QCOMPARE(column("Marcha", "IdViaEmpresa", 40001).toString(), m.IdViaEmpresa);
    QCOMPARE(column("Marcha", "IdPob", 40001).toString(), before.record.IdPob);
    QCOMPARE(column("Marcha", "Fabricante", 40001).toString(), m.Fabricante);
    // Array index i maps to the column suffix i+1: Cantidad[6] is Cantidad7 and Resultado[10] is
    // Resultado11.
    QCOMPARE(column("Marcha2", "Cantidad7", 40001).toInt(), int(m.Cantidad[6]));
    QCOMPARE(column("Marcha2", "Resultado11", 40001).toString(), m.Resultado[10]);
    QCOMPARE(column("Marcha2", "Contraseña1", 40001).toString(), m.Contraseña[0]);
    QCOMPARE(column("Marcha2", "Potencia11", 40001).toDouble(), m.Potencia[10]);

    InicializarVariablesMarcha();
    // The reset has to change the state; otherwise the equality after loading would prove nothing.
    QVERIFY(!(Snapshot() == before));
    QVERIFY(CargarProyectoMarcha(40001));
    QVERIFY(Snapshot() == before);
    QVERIFY((**m_messages).requests().isEmpty());
}

void TestMarchaRecord::resetClearsOnlyTheCertificate() {
    fillCertificate();
    auto& r = RegProyecto;
    r.Telefono = "telèfon";
    r.Observs = "observacions";
    r.Cantidad[0] = 5;
    RegEmpresa.NombreEmpresa = "empresa";
    RegEmpresa.IdViaEmpresa = "Av.";
    RegEmpresa.IdPobEmpresa = "GIRONA";
    RegTecnico.NombreTecnico = "nom";
    RegTecnico.NifTecnico = "nif";
    const Snapshot before;
    InicializarVariablesMarcha();

    QVERIFY(RegMarcha == MarchaRecord{});
    QCOMPARE(gIdCliente, -1);
    // The certificate's members of RegProyecto are cleared, the others kept.
    ProjectRecord expected = before.record;
    // Only the members the certificate stores are cleared in the expectation, so Telefono, Observs
    // and Cantidad[0] must survive the reset.
    for (QString* s : projectTexts(expected))
        s->clear();
    for (std::int16_t* v : projectFlags(expected))
        *v = 0;
    QVERIFY(RegProyecto == expected);
    QVERIFY(RegEmpresa == before.empresa);
    // Of RegTecnico, the reset clears NombreTecnico but keeps NifTecnico.
    QCOMPARE(RegTecnico.NombreTecnico, QString());
    QCOMPARE(RegTecnico.NifTecnico, QString("nif"));
}

void TestMarchaRecord::campo1IsNeverWritten() {
    fillCertificate();
    QVERIFY(GrabarProyectoMarcha(8));
    QVERIFY(column("Marcha", "Campo1", 8).toString().isEmpty());
    // Campo1 is written directly between the two saves. The second save must change ENAC yet keep
    // Campo1, and it leaves one row per table, so a save of an existing number updates instead of
    // inserting.
    setColumn("Marcha", "Campo1", "guardat", 8);
    RegMarcha.ENAC = "canviat";
    QVERIFY(GrabarProyectoMarcha(8));
    QCOMPARE(column("Marcha", "Campo1", 8).toString(), QString("guardat"));
    QCOMPARE(column("Marcha", "ENAC", 8).toString(), QString("canviat"));
    QCOMPARE(rowCount("Marcha", 8), 1);
    QCOMPARE(rowCount("Marcha2", 8), 1);
}

void TestMarchaRecord::loadNullRules_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("reported");
    // Added by later versions: silently kept as the reset left them.
    for (const char* c :
         {"Via", "ViaEmpresa", "IdVia", "IdPob", "IdViaEmpresa", "IdPobEmpresa", "IdCliente"})
        QTest::newRow(c) << "Marcha" << c << false;
    // Anything else: kept, and the failure reported once after the whole load.
    QTest::newRow("Fecha") << "Marcha"
                           << "Fecha" << true;
    QTest::newRow("Nueva") << "Marcha"
                           << "Nueva" << true;
    QTest::newRow("Cantidad3") << "Marcha2"
                               << "Cantidad3" << true;
    QTest::newRow("Potencia11") << "Marcha2"
                                << "Potencia11" << true;
}

void TestMarchaRecord::loadNullRules() {
    QFETCH(QString, table);
    QFETCH(QString, name);
    QFETCH(bool, reported);
    fillCertificate();
    QVERIFY(GrabarProyectoMarcha(9));
    const Snapshot saved;
    // The column is nulled after saving and the globals are reset before loading, so the member
    // that cannot load shows its reset value.
    setColumn(table, name, QVariant(), 9);
    InicializarVariablesMarcha();
    const Snapshot reset;
    // The load returns true exactly for the silent columns.
    QCOMPARE(CargarProyectoMarcha(9), !reported);

    // The one member keeps its reset value; every other member loaded.
    Snapshot expected = saved;
    auto& m = expected.marcha;
    auto& r = expected.record;
    // Each data row's name maps to the change that puts its member back to its reset value:
    // strings take the reset string, numbers 0 and IdCliente -1. Every row added in
    // loadNullRules_data has an entry here, so keep.value(name) is never an empty function.
    const QHash<QString, std::function<void()>> keep = {
        {"Via", [&] { r.Via = reset.record.Via; }},
        {"ViaEmpresa", [&] { m.ViaEmpresa = reset.marcha.ViaEmpresa; }},
        {"IdVia", [&] { r.IdVia = reset.record.IdVia; }},
        {"IdPob", [&] { r.IdPob = reset.record.IdPob; }},
        {"IdViaEmpresa", [&] { m.IdViaEmpresa = reset.marcha.IdViaEmpresa; }},
        {"IdPobEmpresa", [&] { m.IdPobEmpresa = reset.marcha.IdPobEmpresa; }},
        {"IdCliente", [&] { expected.idCliente = -1; }},
        {"Fecha", [&] { r.Fecha = reset.record.Fecha; }},
        {"Nueva", [&] { m.Nueva = 0; }},
        {"Cantidad3", [&] { m.Cantidad[2] = 0; }},
        {"Potencia11", [&] { m.Potencia[10] = 0; }},
    };
    keep.value(name)();
    QVERIFY(Snapshot() == expected);

    const auto& requests = (**m_messages).requests();
    // Exactly one message is expected, raised after the whole load.
    QCOMPARE(requests.size(), reported ? 1 : 0);
    if (reported) {
        QCOMPARE(requests[0].title, QString("Funciones - CargarProyectoMarcha"));
        QVERIFY(requests[0].text.startsWith("Se ha producido el siguiente error:\r\n"));
    }
}

// A table without exactly one row for the number is skipped silently; the
// other table still loads.
void TestMarchaRecord::tablesLoadEachOnItsOwn() {
    fillCertificate();
    QVERIFY(GrabarProyectoMarcha(3));
    const Snapshot saved;
    // Only the Marcha2 row goes, yet the load still returns true. Header members come back while
    // appliance members stay at 0 or empty.
    QVERIFY(Db::exec("DELETE FROM Marcha2 WHERE IdProyecto = 3"));
    InicializarVariablesMarcha();
    QVERIFY(CargarProyectoMarcha(3));
    QCOMPARE(RegMarcha.NombreEmpresa, saved.marcha.NombreEmpresa);
    QCOMPARE(RegProyecto.Fecha, saved.record.Fecha);
    QCOMPARE(RegMarcha.Cantidad[0], std::int16_t(0));
    QCOMPARE(RegMarcha.Resultado[10], QString());

    // Saving again adds the missing row beside the updated one.
    QVERIFY(GrabarProyectoMarcha(3));
    QCOMPARE(rowCount("Marcha", 3), 1);
    QCOMPARE(rowCount("Marcha2", 3), 1);

    // A number with no rows changes nothing.
    fillCertificate(500);
    const Snapshot loaded;
    QVERIFY(CargarProyectoMarcha(12345));
    QVERIFY(Snapshot() == loaded);
    QVERIFY((**m_messages).requests().isEmpty());
}

// The two tables are one save: a refused appliance row leaves no header.
void TestMarchaRecord::failureInSecondTableSavesNothing() {
    fillCertificate();
    // The trigger aborts every insert into Marcha2 with "disc ple". No Marcha row for 6 afterwards
    // shows the header insert was undone with it, and the in-memory state stays as it was.
    QVERIFY(Db::exec("CREATE TRIGGER full_disk BEFORE INSERT ON Marcha2 "
                     "BEGIN SELECT RAISE(ABORT, 'disc ple'); END"));
    const Snapshot before;
    QVERIFY(!GrabarProyectoMarcha(6));
    QCOMPARE(rowCount("Marcha", 6), 0);
    QCOMPARE(rowCount("Marcha2", 6), 0);
    QVERIFY(Snapshot() == before);
    const auto& requests = (**m_messages).requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].title, QString("Funciones - GrabarProyectoMarcha"));
    QVERIFY(requests[0].text.contains("disc ple"));
}

// The project list copies with the type's own reset, load and save: each copy
// equals its source column for column but for the number.
void TestMarchaRecord::copiesThroughTheProjectList() {
    // Registration supplies crearCopias with the routines for TipoMarcha.
    registerProjectCopyRoutines();
    fillCertificate();
    QVERIFY(GrabarProyectoMarcha(1));
    // The globals are overwritten after saving, so the copies can equal project 1 only if they
    // were loaded from the database, not taken from memory.
    fillCertificate(700);
    int made = 0;
    // Project 1 is the source of two copies, which are expected below at numbers 2 and 3.
    QVERIFY(ProjectCopies::crearCopias(TipoMarcha, 1, 2, {}, &made));
    QCOMPARE(made, 2);
    // The IdProyecto column is dropped case-insensitively, so rows compare column for column
    // except for the number.
    auto withoutKey = [](QList<QPair<QString, QVariant>> row) {
        row.removeIf([](const auto& c) { return c.first.toLower() == "idproyecto"; });
        return row;
    };
    for (const QString& table : {QString("Marcha"), QString("Marcha2")}) {
        const auto source = withoutKey(storedRow(table, 1));
        // A non-empty source keeps the comparison from passing with both sides empty.
        QVERIFY(!source.isEmpty());
        for (int copy : {2, 3})
            QCOMPARE(withoutKey(storedRow(table, copy)), source);
    }
    QVERIFY((**m_messages).requests().isEmpty());
}

QTEST_GUILESS_MAIN(TestMarchaRecord)
#include "tst_marcha_record.moc"
