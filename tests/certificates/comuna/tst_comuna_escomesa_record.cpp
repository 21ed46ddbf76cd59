// The records of the common installation (tables Comuna, Comuna2) and the
// service line (Escomesa, Escomesa2): bindings, reset, save, load, and the
// project list's copies, each case run for both types.

#include "../CertificateFixture.h"
#include "ComunaFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/comuna/ProyectoComuna.h"
#include "certificates/escomesa/ProyectoEscomesa.h"
#include "common/ScriptedMessages.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"

#include <QtTest>

using namespace CertificateFixture;
using namespace ComunaFixture;

namespace {

// What the tests need of one type.
struct Type {
    int tipo;
    // tables returns the type's RecordBinding; the other pointers are the type's reset, load and
    // save, and load and save take the project id.
    const RecordBinding& (*tables)();
    void (*reset)();
    bool (*load)(std::int32_t);
    bool (*save)(std::int32_t);
    // first and second name the two sheet tables; the titles are those of the load and save error
    // boxes.
    QString first, second;
    QString loadTitle, saveTitle;
};

// The static entries are built once; any type but TipoComuna gets the service-line entry.
const Type& typeOf(int tipo) {
    static const Type comuna = {TipoComuna,
                                tablasComuna,
                                InicializarVariablesComuna,
                                CargarProyectoComuna,
                                GrabarProyectoComuna,
                                "Comuna",
                                "Comuna2",
                                "Funciones - CargarProyectoComuna",
                                "Funciones - GrabarProyectoComuna"};
    static const Type escomesa = {TipoEscomesa,
                                  tablasEscomesa,
                                  InicializarVariablesEscomesa,
                                  CargarProyectoEscomesa,
                                  GrabarProyectoEscomesa,
                                  "Escomesa",
                                  "Escomesa2",
                                  "Funciones - CargarProyectoEscomesa",
                                  "Funciones - Grabar Proyecto Escomesa"};
    return tipo == TipoComuna ? comuna : escomesa;
}

// Shared _data for the tests that run once per type.
void bothTypes() {
    QTest::addColumn<int>("tipo");
    QTest::newRow("common installation") << int(TipoComuna);
    QTest::newRow("service line") << int(TipoEscomesa);
}

// The value and id are bound as parameters; a failing QVERIFY returns only from this helper.
void setColumn(const QString& table, const QString& column, const QVariant& value, int id) {
    QVERIFY(Db::exec("UPDATE " + Db::ident(table) + " SET " + Db::ident(column) +
                         " = ? WHERE IdProyecto = ?",
                     {value, id}));
}

} // namespace

// Checks the two records against a fresh test database in each test, with scripted messages
// capturing any error box.
class TestComunaEscomesaRecord : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTripKeepsEveryMember_data() { bothTypes(); }
    void roundTripKeepsEveryMember();
    void resetTouchesOnlyTheRecord_data() { bothTypes(); }
    void resetTouchesOnlyTheRecord();
    void loadNullRules_data();
    void loadNullRules();
    void failureInSecondTableSavesNothing_data() { bothTypes(); }
    void failureInSecondTableSavesNothing();
    void copiesThroughTheProjectList_data() { bothTypes(); }
    void copiesThroughTheProjectList();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
};

void TestComunaEscomesaRecord::init() {
    // Each test gets its own program folder and database; message scripting is installed after the
    // database opens and removed first in cleanup.
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    // All four globals and EsNova start empty, so fills and snapshots begin from known values.
    RegProyecto = {};
    RegComunaEscomesa = {};
    RegEmpresa = {};
    RegTecnico = {};
    EsNova = false;
}

void TestComunaEscomesaRecord::cleanup() {
    // Teardown runs in reverse order of setup: messages, database, then folder.
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

void TestComunaEscomesaRecord::roundTripKeepsEveryMember() {
    QFETCH(int, tipo);
    const Type& type = typeOf(tipo);
    // Every member gets its own value, so any member lost or swapped between save and load changes
    // the snapshot.
    fillEverything();
    EsNova = true;
    const Snapshot before;
    QVERIFY(type.save(40001)); // beyond 16 bits: numbers are 32-bit

    // A few columns checked against their members, to catch a binding to the
    // wrong member that a round trip alone would not show.
    const auto sheet1 = Db::query("SELECT * FROM " + type.first + " WHERE IdProyecto = 40001");
    const auto sheet2 = Db::query("SELECT * FROM " + type.second + " WHERE IdProyecto = 40001");
    // 31234 is the gIdCliente set by fillEverything from start 0; a save with EsNova true stores
    // 'nova' in Campo1.
    QCOMPARE(sheet1.value("IdCliente").toInt(), 31234);
    QCOMPARE(sheet1.value("Campo1").toString(), QString("nova"));
    QCOMPARE(sheet1.value("Campo2").toInt(), before.comuna.Campo2);
    QCOMPARE(sheet1.value("Campo7").toInt(), int(before.comuna.Campo7));
    QCOMPARE(sheet1.value("Campo8").toString(), before.record.Campo8);
    QCOMPARE(sheet1.value("PotenciaDiseño").toDouble(), before.comuna.PotenciaDiseño);
    QCOMPARE(sheet1.value("ExpeditSoldador").toString(), before.tecnico.ExpeditSoldador);
    QCOMPARE(sheet2.value("DescVia").toString(), before.record.DescVia);
    // Each type also stores members that only it has.
    if (tipo == TipoComuna) {
        QCOMPARE(sheet1.value("NumEnvasos").toString(), before.comuna.NumEnvasos);
        QCOMPARE(sheet2.value("Planol").toInt(), int(before.comuna.Planol));
    } else {
        // The service line stores Duracion1 in its Duracion column.
        QCOMPARE(sheet1.value("Duracion").toString(), before.record.Duracion1);
        QCOMPARE(sheet1.value("Sdr").toInt(), int(before.comuna.Sdr));
        QCOMPARE(sheet2.value("Tecnica").toInt(), int(before.comuna.Tecnica));
    }

    type.reset();
    EsNova = false;
    // The snapshot must differ after the reset, so equality after the load shows that the load
    // restored the values.
    QVERIFY(!(Snapshot() == before));
    // Company and technician are cleared as well, since the reset leaves most of their members.
    RegEmpresa = {};
    RegTecnico = {};
    QVERIFY(type.load(40001));
    QVERIFY(Snapshot() == before);
    // The load sets EsNova back from the stored mark.
    QVERIFY(EsNova);
    // Neither the save nor the load raised an error box.
    QVERIFY((**m_messages).requests().isEmpty());
}

// The reset gives the type's members their start values and leaves the
// snapshots (but the technician's name and welder), EsNova, the working sum
// and the members of other types alone.
void TestComunaEscomesaRecord::resetTouchesOnlyTheRecord() {
    QFETCH(int, tipo);
    fillEverything();
    EsNova = true;
    const Snapshot before;
    typeOf(tipo).reset();

    // Builds the expected state: a default record with the members the reset leaves copied over
    // from before.
    Snapshot expected;
    const ProjectRecord& was = before.record;
    ProjectRecord& r = expected.record;
    r = ProjectRecord{};
    // The individual certificate's members.
    r.Campo2Individual = was.Campo2Individual;
    r.Campo3Individual = was.Campo3Individual;
    r.PotenciaNominal = was.PotenciaNominal;
    r.Comprobado = was.Comprobado;
    r.Cantidad = was.Cantidad;
    r.Tipo = was.Tipo;
    r.InstaladoPrevisto = was.InstaladoPrevisto;
    r.PotenciaKcal = was.PotenciaKcal;
    r.Potencia = was.Potencia;
    r.Contraseña = was.Contraseña;
    const ComunaEscomesaRecord& c = before.comuna;
    ComunaEscomesaRecord& e = expected.comuna;
    e = ComunaEscomesaRecord{};
    e.gPotTotal = c.gPotTotal;
    if (tipo == TipoComuna) {
        // The common-installation reset sets NumEnvasos to "0" and leaves the service-line members
        // alone.
        e.NumEnvasos = "0";
        // The service line's members.
        for (auto member : {&ComunaEscomesaRecord::Aerea, &ComunaEscomesaRecord::Enterrada,
                            &ComunaEscomesaRecord::MaterialAcer,
                            &ComunaEscomesaRecord::MaterialPe80,
                            &ComunaEscomesaRecord::MaterialPe100,
                            &ComunaEscomesaRecord::MaterialCu, &ComunaEscomesaRecord::Diametro,
                            &ComunaEscomesaRecord::Sdr, &ComunaEscomesaRecord::Tecnica})
            e.*member = c.*member;
        e.PresionServicio = c.PresionServicio;
    } else {
        // The service-line reset sets ResistenciaMecanica to "0" and leaves the
        // common-installation members alone.
        r.ResistenciaMecanica = "0";
        // The common installation's members.
        r.CabalMaxim = was.CabalMaxim;
        r.Une60620 = was.Une60620;
        r.Une60670 = was.Une60670;
        r.PresionEntrada = was.PresionEntrada;
        r.PresionSalida = was.PresionSalida;
        r.Duracion2 = was.Duracion2;
        e.NumEnvasos = c.NumEnvasos;
        e.Documentacion = c.Documentacion;
    }
    expected.empresa = before.empresa;
    expected.tecnico = before.tecnico;
    // Of the technician's members, only the name, the welder id and the welder's expedition are
    // cleared.
    expected.tecnico.NombreTecnico.clear();
    expected.tecnico.IdentificadorSoldador.clear();
    expected.tecnico.ExpeditSoldador.clear();
    // The reset sets the client id to -1.
    expected.idCliente = -1;
    QVERIFY(Snapshot() == expected);
    QVERIFY(EsNova);
}

// Each row stores one value in a column of project 9, then says whether the load keeps the
// in-memory value or resets it, and whether it reports an error.
void TestComunaEscomesaRecord::loadNullRules_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("secondTable");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("expected"); // "kept" or "reset" (0 or "")
    QTest::addColumn<bool>("reported");
    const QVariant null;
    const int c = TipoComuna;
    const int e = TipoEscomesa;
    auto row = [](const char* name, int tipo, bool second, const char* column,
                  const QVariant& stored, const char* expected, bool reported) {
        QTest::newRow(name) << tipo << second << QString(column) << stored << QString(expected)
                            << reported;
    };
    row("Fecha Null fails", c, false, "Fecha", null, "kept", true);
    row("GN Null fails", c, false, "GN", null, "kept", true);
    row("NifTitular Null skipped", c, false, "NifTitular", null, "kept", false);
    row("Duracion1 Null skipped", c, false, "Duracion1", null, "kept", false);
    row("PresionSalida Null skipped", c, false, "PresionSalida", null, "kept", false);
    row("IdCliente Null skipped", c, false, "IdCliente", null, "kept", false);
    row("Observs Null empties", c, false, "Observs", null, "reset", false);
    row("Campo5 Null is 0", c, false, "Campo5", null, "reset", false);
    row("Campo6 empty is 0", c, false, "Campo6", QVariant(""), "reset", false);
    row("Campo2 holding 0", c, false, "Campo2", QVariant(0), "reset", false);
    row("Campo6 no number fails", c, false, "Campo6", QVariant("abc"), "kept", true);
    row("Campo8 Null empties", c, false, "Campo8", null, "reset", false);
    row("MOPEntrada empty", c, false, "MOPEntrada", QVariant(""), "reset", false);
    // A Null in a second-sheet column is skipped, for both types.
    row("Comuna2 Null skipped", c, true, "Planol", null, "kept", false);
    row("service line: NifTitular Null fails", e, false, "NifTitular", null, "kept", true);
    row("service line: IdCliente Null skipped", e, false, "IdCliente", null, "kept", false);
    row("service line: IdVia Null skipped", e, false, "IdVia", null, "kept", false);
    row("service line: Campo2 Null is 0", e, false, "Campo2", null, "reset", false);
    row("service line: Duracion empty", e, false, "Duracion", QVariant(""), "reset", false);
    row("service line: Duracion Null", e, false, "Duracion", null, "reset", false);
    row("Escomesa2 Null skipped", e, true, "Tecnica", null, "kept", false);
}

void TestComunaEscomesaRecord::loadNullRules() {
    QFETCH(int, tipo);
    QFETCH(bool, secondTable);
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(QString, expected);
    QFETCH(bool, reported);
    const Type& type = typeOf(tipo);
    fillEverything();
    // Project 9 is saved from the start-0 fill, and then one column is changed.
    QVERIFY(type.save(9));
    setColumn(secondTable ? type.second : type.first, column, stored, 9);
    // The values in memory before the load differ from the stored ones.
    fillEverything(1000);
    const Snapshot before;
    // The load fails exactly when an error is reported.
    QCOMPARE(type.load(9), !reported);

    // Maps each column to the member it loads into; Duracion and Duracion1 both map to Duracion1,
    // and IdCliente maps to the snapshot's gIdCliente.
    auto valueOf = [&](const Snapshot& s) -> QVariant {
        const QHash<QString, QVariant> values = {
            {"Fecha", s.record.Fecha},
            {"GN", s.record.GN},
            {"NifTitular", s.record.NifTitular},
            {"Duracion1", s.record.Duracion1},
            {"Duracion", s.record.Duracion1},
            {"PresionSalida", s.record.PresionSalida},
            {"IdCliente", s.idCliente},
            {"IdVia", s.record.IdVia},
            {"Observs", s.record.Observs},
            {"Campo2", s.comuna.Campo2},
            {"Campo5", s.comuna.Campo5},
            {"Campo6", s.comuna.Campo6},
            {"Campo8", s.record.Campo8},
            {"MOPEntrada", s.comuna.MOPEntrada},
            {"Planol", s.comuna.Planol},
            {"Tecnica", s.comuna.Tecnica},
        };
        return values.value(column);
    };
    const QVariant now = valueOf(Snapshot());
    // "kept" means the start-1000 value survived; "reset" accepts "0" or empty, and prints the
    // value on failure.
    if (expected == "kept")
        QCOMPARE(now, valueOf(before));
    else
        QVERIFY2(now.toString() == "0" || now.toString().isEmpty(), qPrintable(now.toString()));
    // Every other column loaded all the same.
    QVERIFY(RegProyecto.Telefono != before.record.Telefono);
    const auto& requests = (**m_messages).requests();
    // A reported failure is one box with the load title and the standard error prefix.
    QCOMPARE(requests.size(), reported ? 1 : 0);
    if (reported) {
        QCOMPARE(requests[0].title, type.loadTitle);
        QVERIFY(requests[0].text.startsWith("Se ha producido el siguiente error:\r\n"));
    }
}

// Both rows land or neither: a refused second row leaves no first row.
void TestComunaEscomesaRecord::failureInSecondTableSavesNothing() {
    QFETCH(int, tipo);
    const Type& type = typeOf(tipo);
    fillEverything();
    // The trigger refuses any second-sheet insert; neither table may then hold project 6.
    QVERIFY(Db::exec("CREATE TRIGGER full_disk BEFORE INSERT ON " + type.second +
                     " BEGIN SELECT RAISE(ABORT, 'disc ple'); END"));
    QVERIFY(!type.save(6));
    QCOMPARE(rowCount(type.first, 6), 0);
    QCOMPARE(rowCount(type.second, 6), 0);
    const auto& requests = (**m_messages).requests();
    // Exactly one error box appears, with the save title and the trigger's text.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].title, type.saveTitle);
    QVERIFY(requests[0].text.contains("disc ple"));
}

// The project list copies with the type's own reset, load and save: each copy
// equals its source column for column, the new-building mark included; a
// later copy of a source that is no new building carries no mark, whatever
// the copies before left in the flag.
void TestComunaEscomesaRecord::copiesThroughTheProjectList() {
    QFETCH(int, tipo);
    const Type& type = typeOf(tipo);
    // Registered before any copy is made.
    registerProjectCopyRoutines();
    fillEverything();
    EsNova = true;
    QVERIFY(type.save(1));
    // The record and flag are cleared, so the copies can take their values only from the stored
    // source.
    RegProyecto = {};
    EsNova = false;
    int made = 0;
    // Makes two copies of project 1; made reports 2, and they are stored as projects 2 and 3.
    QVERIFY(ProjectCopies::crearCopias(tipo, 1, 2, {}, &made));
    QCOMPARE(made, 2);
    // The id column is dropped, matched case-insensitively, because it is the one column that must
    // differ.
    auto withoutKey = [](QList<QPair<QString, QVariant>> row) {
        row.removeIf([](const auto& c) { return c.first.toLower() == "idproyecto"; });
        return row;
    };
    for (const QString& table : {type.first, type.second}) {
        const auto source = withoutKey(storedRow(table, 1));
        QVERIFY(!source.isEmpty());
        for (int copy : {2, 3})
            QCOMPARE(withoutKey(storedRow(table, copy)), source);
    }

    // Project 3's mark is set to Null and EsNova is set true, so its copy, project 4, must not
    // take the flag left over from before.
    setColumn(type.first, "Campo1", QVariant(), 3);
    EsNova = true;
    QVERIFY(ProjectCopies::crearCopias(tipo, 3, 1, {}, &made));
    QVERIFY(Db::query("SELECT Campo1 FROM " + type.first + " WHERE IdProyecto = 4")
                .value("Campo1")
                .isNull());
}

QTEST_GUILESS_MAIN(TestComunaEscomesaRecord)
#include "tst_comuna_escomesa_record.moc"
