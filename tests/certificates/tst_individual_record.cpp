/*
 * Tests the individual certificate's save, load and reset routines against shared global state:
 * RegProyecto, RegComunaEscomesa, RegEmpresa, RegTecnico, gIdCliente and EsNova, plus the two
 * tables Individual and Individual2. fillEverything gives each member a distinct value. A Snapshot
 * copies all of these globals when it is constructed, so a test can compare them before and after
 * a call. init opens a fresh database and clears the globals for each test function, and cleanup
 * takes things down in reverse order. The scripted messages record every error dialog, which lets
 * tests check whether a failure was reported.
 */
#include "CertificateFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/individual/ProyectoIndividual.h"
#include "certificates/shared/RegComunaEscomesa.h"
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

// Gives every member of the record and of both snapshots its own value, member
// by member (not through the bindings, so a member the bindings forget shows).
class Distinct {
public:
    // The counter is pre-incremented, so the first value handed out is start + 1; with start 0 the
    // first text is "v1 àç".
    explicit Distinct(int start) : m_n(start) {}
    // The accented letters mean a round trip also carries non-ASCII text.
    void text(QString& s) { s = QStringLiteral("v%1 àç").arg(++m_n); }
    void whole(std::int16_t& v) { v = static_cast<std::int16_t>(++m_n); }
    // Adding 0.125, which is exact in binary floating point, lets stored doubles be compared for
    // exact equality.
    void real(double& v) { v = ++m_n + 0.125; }
    // Each element goes through the overload of one that matches its type, so an array of any
    // supported element type is filled in order.
    template <typename T, std::size_t N> void all(std::array<T, N>& rows) {
        for (T& v : rows)
            one(v);
    }
    void one(QString& s) { text(s); }
    void one(std::int16_t& v) { whole(v); }
    void one(double& v) { real(v); }

private:
    // One counter is shared by all three types, so no two members get the same number, even across
    // types.
    int m_n;
};

// start shifts every value and gIdCliente. loadNullRules uses start 1000 so that memory differs
// from a row saved with start 0.
void fillEverything(int start = 0) {
    Distinct d(start);
    auto& r = RegProyecto;
    // NumEnvasos belongs to the RegComunaEscomesa block but is stored in Individual's Campo4, so
    // it is filled together with the project text.
    for (QString* s : {&r.Observs,
                       &r.Fecha,
                       &r.Cliente,
                       &r.NifTitular,
                       &r.Via,
                       &r.IdVia,
                       &r.Direccion,
                       &r.Num,
                       &r.Esc,
                       &r.Piso,
                       &r.Puerta,
                       &r.CodigoPostal,
                       &r.Poblacion,
                       &r.IdPob,
                       &r.Telefono,
                       &r.Campo3Individual,
                       &r.Campo2Individual,
                       &r.Campo8,
                       &r.Campo9,
                       &r.ResistenciaMecanica,
                       &r.Duracion1,
                       &r.Duracion2,
                       &r.Texto1,
                       &r.NombreRepre,
                       &r.DniRepre,
                       &r.Reglamentario,
                       &r.Digitos,
                       &r.NumContador,
                       &r.LetraControl,
                       &r.Poligono,
                       &r.Nave,
                       &r.Bloque,
                       &r.Comarca,
                       &r.Municipio,
                       &r.Pais,
                       &r.DescVia,
                       &r.Provincia,
                       &RegComunaEscomesa.NumEnvasos})
        d.text(*s);
    // Flags get distinct numbers rather than 0 or 1, so a flag bound to the wrong column still
    // shows up.
    for (std::int16_t* v :
         {&r.Realizado, &r.Modificado, &r.Ampliado,    &r.Revisado, &r.Comprobado, &r.GN,
          &r.GLP,       &r.BioGas,     &r.GNL,         &r.GNC,      &r.Domestico,  &r.Colectivo,
          &r.Comercial, &r.Industrial, &r.Envasat,     &r.Granel,   &r.Canalitzat, &r.Une60620,
          &r.Une60670,  &r.Croquis,    &r.Certificado, &r.Otros})
        d.whole(*v);
    for (double* v : {&r.PotenciaNominal, &r.CabalMaxim, &r.PresionEntrada, &r.PresionSalida})
        d.real(*v);
    d.all(r.Cantidad);
    d.all(r.Tipo);
    d.all(r.InstaladoPrevisto);
    d.all(r.PotenciaKcal);
    d.all(r.Potencia);
    d.all(r.Contraseña);
    // The company and technician blocks are filled as well, because loading restores them from the
    // stored row.
    auto& e = RegEmpresa;
    for (QString* s :
         {&e.NombreEmpresa, &e.NifEmpresa, &e.ReicEmpresa, &e.CategoriaEmpresa, &e.ViaEmpresa,
          &e.IdViaEmpresa, &e.DireccionEmpresa, &e.NumEmpresa, &e.EscaleraEmpresa, &e.PisoEmpresa,
          &e.PuertaEmpresa, &e.CodigoPostalEmpresa, &e.PoblacionEmpresa, &e.IdPobEmpresa,
          &e.TelefonoEmpresa, &e.InscritaEmpresa, &e.EmailEmpresa})
        d.text(*s);
    auto& t = RegTecnico;
    for (QString* s : {&t.NombreTecnico, &t.NifTecnico, &t.CarnetTecnico, &t.CategoriaTecnico,
                       &t.ExpeditTecnico})
        d.text(*s);
    gIdCliente = 31234 + start;
}

// Copies the globals at construction, so a default-constructed Snapshot is the current state. The
// defaulted == compares every member.
struct Snapshot {
    ProjectRecord record = RegProyecto;
    ComunaEscomesaRecord comuna = RegComunaEscomesa;
    DatosEmpresa empresa = RegEmpresa;
    DatosTecnico tecnico = RegTecnico;
    std::int32_t idCliente = gIdCliente;
    bool operator==(const Snapshot&) const = default;
};

// Table and column names go through Db::ident, while the value and the project number are bound as
// parameters; a null QVariant stores NULL.
void setColumn(const QString& table, const QString& column, const QVariant& value, int id) {
    QVERIFY(Db::exec("UPDATE " + Db::ident(table) + " SET " + Db::ident(column) +
                         " = ? WHERE IdProyecto = ?",
                     {value, id}));
}

} // namespace

class TestIndividualRecord : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTripKeepsEveryMember();
    void resetLeavesOtherBlocksAlone();
    void rowOnlyInFirstTable();
    void newBuildingMark_data();
    void newBuildingMark();
    void loadNullRules_data();
    void loadNullRules();
    void loadNeedsExactlyOneRow();
    void failureInSecondTableSavesNothing();
    void copiesThroughTheProjectList();

private:
    // Created in init and destroyed in cleanup, so each test function gets its own folder and
    // database.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
};

void TestIndividualRecord::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    // The globals outlive each test function, so they are cleared here; EsNova included.
    RegProyecto = {};
    RegComunaEscomesa = {};
    RegEmpresa = {};
    RegTecnico = {};
    EsNova = false;
}

void TestIndividualRecord::cleanup() {
    // The message capture goes first, then the database is closed before the folder it lives in is
    // removed.
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

void TestIndividualRecord::roundTripKeepsEveryMember() {
    fillEverything();
    EsNova = true;
    const Snapshot before;
    QVERIFY(GrabarProyectoIndividual(40001)); // beyond 16 bits: numbers are 32-bit

    // A few columns checked against the members they come from, to catch a
    // binding to the wrong member that a round trip alone would not show.
    const auto sheet1 = Db::query("SELECT * FROM Individual WHERE IdProyecto = 40001");
    const auto sheet2 = Db::query("SELECT * FROM Individual2 WHERE IdProyecto = 40001");
    // 31234 is gIdCliente as set by fillEverything with start 0.
    QCOMPARE(sheet1.value("IdCliente").toInt(), 31234);
    // With EsNova true, the save writes "nova" into Campo1.
    QCOMPARE(sheet1.value("Campo1").toString(), QString("nova"));
    QCOMPARE(sheet1.value("Campo4").toString(), before.comuna.NumEnvasos);
    QCOMPARE(sheet1.value("Campo2").toString(), before.record.Campo2Individual);
    QCOMPARE(sheet1.value("Cantidad4").toInt(), int(before.record.Cantidad[3]));
    QCOMPARE(sheet1.value("Contraseña1").toString(), before.record.Contraseña[0]);
    QCOMPARE(sheet2.value("Cantidad5").toInt(), int(before.record.Cantidad[4]));
    QCOMPARE(sheet2.value("Potencia9").toDouble(), before.record.Potencia[8]);
    QCOMPARE(sheet2.value("Provincia").toString(), before.record.Provincia);

    // Resetting does not clear EsNova (see resetLeavesOtherBlocksAlone), so it is cleared by hand
    // before the load has to restore it.
    InicializarVariablesIndividual();
    EsNova = false;
    // The reset sets the client id to -1 and clears the arrays up to index 8.
    QCOMPARE(gIdCliente, -1);
    QCOMPARE(RegProyecto.Fecha, QString());
    QCOMPARE(RegProyecto.Cantidad[8], std::int16_t(0));
    QCOMPARE(RegProyecto.Contraseña[8], QString());
    QCOMPARE(RegProyecto.Potencia[0], 0.0);
    QCOMPARE(RegProyecto.Provincia, QString());
    QCOMPARE(RegComunaEscomesa.NumEnvasos, QString());
    QCOMPARE(RegTecnico.NombreTecnico, QString());
    // At least one member now differs, so the later equality can only come from the load.
    QVERIFY(!(Snapshot() == before));

    // Clearing the company and technician blocks proves that the load restores them, rather than
    // leftovers.
    RegEmpresa = {};
    RegTecnico = {};
    QVERIFY(CargarProyectoIndividual(40001));
    QVERIFY(Snapshot() == before);
    // The flag comes back from the "nova" mark in Campo1.
    QVERIFY(EsNova);
    // An empty request list means no error dialog was shown.
    QVERIFY((**m_messages).requests().isEmpty());
}

void TestIndividualRecord::resetLeavesOtherBlocksAlone() {
    fillEverything();
    EsNova = true;
    NumProyecto = 77;
    const Snapshot before;
    InicializarVariablesIndividual();
    // The reset keeps Campo8, Campo9 and CabalMaxim, the whole company block, and the technician
    // block except NombreTecnico. It also leaves EsNova and NumProyecto alone.
    QCOMPARE(RegProyecto.Campo8, before.record.Campo8);
    QCOMPARE(RegProyecto.Campo9, before.record.Campo9);
    QCOMPARE(RegProyecto.CabalMaxim, before.record.CabalMaxim);
    QVERIFY(RegEmpresa == before.empresa);
    DatosTecnico tecnico = before.tecnico;
    tecnico.NombreTecnico.clear();
    QVERIFY(RegTecnico == tecnico);
    QVERIFY(EsNova);
    QCOMPARE(NumProyecto, 77);

    // Everything else is back to its empty state.
    ProjectRecord empty;
    empty.Campo8 = before.record.Campo8;
    empty.Campo9 = before.record.Campo9;
    empty.CabalMaxim = before.record.CabalMaxim;
    QVERIFY(RegProyecto == empty);
}

void TestIndividualRecord::rowOnlyInFirstTable() {
    fillEverything();
    QVERIFY(GrabarProyectoIndividual(3));
    QVERIFY(Db::exec("DELETE FROM Individual2"));
    const Snapshot saved;
    InicializarVariablesIndividual();
    QVERIFY(CargarProyectoIndividual(3));
    QCOMPARE(RegProyecto.Fecha, saved.record.Fecha);
    QCOMPARE(RegProyecto.Cantidad[3], saved.record.Cantidad[3]);
    // Cantidad[4] and NombreRepre are read from Individual2 (see the column checks in the round
    // trip). With that row deleted they keep their reset values, while sheet-1 members such as
    // Cantidad[3] still load, and no error is reported.
    QCOMPARE(RegProyecto.Cantidad[4], std::int16_t(0));
    QCOMPARE(RegProyecto.NombreRepre, QString());
    QVERIFY((**m_messages).requests().isEmpty());

    // Saving it again adds the missing second row beside the updated first.
    QVERIFY(GrabarProyectoIndividual(3));
    // The second save updates the existing first row rather than adding a duplicate.
    QCOMPARE(rowCount("Individual", 3), 1);
    QCOMPARE(rowCount("Individual2", 3), 1);
}

void TestIndividualRecord::newBuildingMark_data() {
    // Each row may or may not save first, then sets Campo1, saves with the given flag, and checks
    // Campo1 and the flag after a load.
    QTest::addColumn<QVariant>("stored"); // Campo1 before the save; invalid: no row yet
    QTest::addColumn<bool>("esNova");
    QTest::addColumn<QVariant>("after");
    QTest::addColumn<bool>("esNovaAfterLoad"); // loaded with EsNova false beforehand
    // With no row and the flag clear, Campo1 stays NULL and the load leaves the flag false.
    QTest::newRow("new row, not new building") << QVariant() << false << QVariant() << false;
    QTest::newRow("new row, new building") << QVariant() << true << QVariant("nova") << true;
    // An existing "nova" survives a save with the flag clear, and loading it sets the flag.
    QTest::newRow("mark stays when flag clear")
        << QVariant("nova") << false << QVariant("nova") << true;
    // Any other text is neither overwritten by a clear flag nor read as the mark.
    QTest::newRow("other text stays") << QVariant("altra") << false << QVariant("altra") << false;
    QTest::newRow("other text replaced") << QVariant("altra") << true << QVariant("nova") << true;
}

void TestIndividualRecord::newBuildingMark() {
    QFETCH(QVariant, stored);
    QFETCH(bool, esNova);
    QFETCH(QVariant, after);
    QFETCH(bool, esNovaAfterLoad);
    // For a valid stored value, a first save creates row 5 and Campo1 is then overwritten
    // directly.
    if (stored.isValid()) {
        QVERIFY(GrabarProyectoIndividual(5));
        setColumn("Individual", "Campo1", stored, 5);
    }
    EsNova = esNova;
    QVERIFY(GrabarProyectoIndividual(5));
    const QVariant campo1 =
        Db::query("SELECT Campo1 FROM Individual WHERE IdProyecto = 5").value("Campo1");
    // A default QVariant is both invalid and null, so an expected "no value" means a NULL column.
    QCOMPARE(campo1.isNull(), after.isNull() || !after.isValid());
    if (after.isValid())
        QCOMPARE(campo1.toString(), after.toString());

    EsNova = false;
    // The load starts with the flag false, so only the stored mark can set it.
    QVERIFY(CargarProyectoIndividual(5));
    QCOMPARE(EsNova, esNovaAfterLoad);
    // The load never clears the flag.
    EsNova = true;
    QVERIFY(CargarProyectoIndividual(5));
    QVERIFY(EsNova);
}

void TestIndividualRecord::loadNullRules_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    // "kept" means the member keeps the value it held before the load; "empty" means it becomes
    // empty text. reported means the load returns false and shows one error.
    QTest::addColumn<QString>("expected"); // "kept", "empty"
    QTest::addColumn<bool>("reported");
    // A NULL in Fecha or Cantidad2 makes the load fail with a report.
    QTest::newRow("Fecha fails") << "Individual"
                                 << "Fecha"
                                 << "kept" << true;
    QTest::newRow("Cantidad2 fails") << "Individual"
                                     << "Cantidad2"
                                     << "kept" << true;
    // A NULL in NifTitular or Observs loads as empty text without an error.
    QTest::newRow("NifTitular empties") << "Individual"
                                        << "NifTitular"
                                        << "empty" << false;
    QTest::newRow("Observs empties") << "Individual"
                                     << "Observs"
                                     << "empty" << false;
    // These columns, and Individual2's Cantidad7, leave their members untouched when NULL, and
    // nothing is reported.
    QTest::newRow("EmailEmpresa skipped") << "Individual"
                                          << "EmailEmpresa"
                                          << "kept" << false;
    QTest::newRow("IdCliente skipped") << "Individual"
                                       << "IdCliente"
                                       << "kept" << false;
    QTest::newRow("Contraseña3 skipped") << "Individual"
                                         << "Contraseña3"
                                         << "kept" << false;
    QTest::newRow("Comprobado skipped") << "Individual"
                                        << "Comprobado"
                                        << "kept" << false;
    QTest::newRow("sheet 2 skipped") << "Individual2"
                                     << "Cantidad7"
                                     << "kept" << false;
}

void TestIndividualRecord::loadNullRules() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    QFETCH(bool, reported);
    // Saved with start 0, then refilled with start 1000, so every member in memory differs from
    // the stored row before the load.
    fillEverything();
    QVERIFY(GrabarProyectoIndividual(9));
    setColumn(table, column, QVariant(), 9);
    // The values in memory before the load differ from the stored ones.
    fillEverything(1000);
    RegProyecto.Fecha = "abans";
    const Snapshot before;
    // The load returns false exactly in the rows marked as reported.
    QVERIFY(CargarProyectoIndividual(9) != reported);

    // Maps the nulled column to its member; the fallback is Cantidad[6], which is Individual2's
    // Cantidad7 (zero-based index).
    auto valueOf = [&](const Snapshot& s) -> QVariant {
        if (column == "Fecha")
            return s.record.Fecha;
        if (column == "Cantidad2")
            return s.record.Cantidad[1];
        if (column == "NifTitular")
            return s.record.NifTitular;
        if (column == "Observs")
            return s.record.Observs;
        if (column == "EmailEmpresa")
            return s.empresa.EmailEmpresa;
        if (column == "IdCliente")
            return s.idCliente;
        if (column == "Contraseña3")
            return s.record.Contraseña[2];
        if (column == "Comprobado")
            return s.record.Comprobado;
        return s.record.Cantidad[6];
    };
    const QVariant now = valueOf(Snapshot());
    if (expected == "empty")
        QCOMPARE(now.toString(), QString(""));
    else
        QCOMPARE(now, valueOf(before));
    // Every other column loaded all the same.
    QCOMPARE(RegProyecto.Telefono == before.record.Telefono, false);
    const auto& requests = (**m_messages).requests();
    QCOMPARE(requests.size(), reported ? 1 : 0);
    if (reported) {
        // The title names the failing routine, and the text opens with a fixed prefix that ends in
        // CRLF.
        QCOMPARE(requests[0].title, QString("Funciones - CargarProyectoIndividual"));
        QVERIFY(requests[0].text.startsWith("Se ha producido el siguiente error:\r\n"));
    }
}

void TestIndividualRecord::loadNeedsExactlyOneRow() {
    fillEverything();
    QVERIFY(GrabarProyectoIndividual(4));
    // A second sheet-1 row with the same number: sheet 1 is not read at all,
    // sheet 2 still is. The table's key forbids such a row, so the table is
    // copied without its key first.
    QVERIFY(Db::exec("CREATE TABLE IndividualSenseClau AS SELECT * FROM Individual"));
    QVERIFY(Db::exec("DROP TABLE Individual"));
    QVERIFY(Db::exec("ALTER TABLE IndividualSenseClau RENAME TO Individual"));
    QVERIFY(Db::exec("INSERT INTO Individual (IdProyecto, Fecha) VALUES (4, 'x')"));
    const Snapshot saved;
    InicializarVariablesIndividual();
    QVERIFY(CargarProyectoIndividual(4));
    // Fecha keeps the reset value: neither the saved text nor 'x' is read. Sheet-2 members such as
    // NombreRepre and Cantidad[5] load as usual.
    QCOMPARE(RegProyecto.Fecha, QString());
    QCOMPARE(RegProyecto.NombreRepre, saved.record.NombreRepre);
    QCOMPARE(RegProyecto.Cantidad[5], saved.record.Cantidad[5]);
    // A number with no rows changes nothing.
    const Snapshot loaded;
    // A missing project still counts as success.
    QVERIFY(CargarProyectoIndividual(12345));
    QVERIFY(Snapshot() == loaded);
    QVERIFY((**m_messages).requests().isEmpty());
}

void TestIndividualRecord::failureInSecondTableSavesNothing() {
    fillEverything();
    // The trigger aborts every insert into Individual2 with the text 'disc ple', which imitates a
    // write failure.
    QVERIFY(Db::exec("CREATE TRIGGER full_disk BEFORE INSERT ON Individual2 "
                     "BEGIN SELECT RAISE(ABORT, 'disc ple'); END"));
    QVERIFY(!GrabarProyectoIndividual(6));
    // The Individual insert is undone too, so neither table holds a row for project 6.
    QCOMPARE(rowCount("Individual", 6), 0);
    QCOMPARE(rowCount("Individual2", 6), 0);
    const auto& requests = (**m_messages).requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].title, QString("Funciones - GrabarProyectoIndividual"));
    // The report passes on the database's own error text.
    QVERIFY(requests[0].text.contains("disc ple"));
}

// The project list copies with the individual's own reset, load and save.
void TestIndividualRecord::copiesThroughTheProjectList() {
    // Registers the copy routines that crearCopias looks up for TipoIndividual.
    registerProjectCopyRoutines();
    fillEverything();
    EsNova = true;
    QVERIFY(GrabarProyectoIndividual(1));
    // Clearing the record and the flag means the copies must come from the stored rows, not from
    // memory.
    RegProyecto = {};
    EsNova = false;
    int made = 0;
    QVERIFY(ProjectCopies::crearCopias(TipoIndividual, 1, 2, {}, &made));
    // The loop below expects the two copies as projects 2 and 3.
    QCOMPARE(made, 2);
    // Drops IdProyecto, matched case-insensitively, because it is the only column expected to
    // differ between the source and its copies.
    auto withoutKey = [](QList<QPair<QString, QVariant>> row) {
        row.removeIf([](const auto& c) { return c.first.toLower() == "idproyecto"; });
        return row;
    };
    for (const QString& table : {QString("Individual"), QString("Individual2")}) {
        const auto source = withoutKey(storedRow(table, 1));
        // A non-empty source keeps the comparison from passing on two empty rows.
        QVERIFY(!source.isEmpty());
        for (int copy : {2, 3})
            QCOMPARE(withoutKey(storedRow(table, copy)), source);
    }
}

// Runs without a GUI application, because these tests open no windows.
QTEST_GUILESS_MAIN(TestIndividualRecord)
#include "tst_individual_record.moc"
