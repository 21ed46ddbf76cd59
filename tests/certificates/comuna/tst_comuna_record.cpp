// The common-installation record: tables Comuna and Comuna2 bound to the
// record, reset, save, load, and the project list's copies.

#include "../CertificateFixture.h"
#include "ComunaFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/comuna/ProyectoComuna.h"
#include "common/ScriptedMessages.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"

#include <QtTest>

using namespace CertificateFixture;
using namespace ComunaFixture;

namespace {

// Overwrites one column of one stored project with a bound value. Table and column names go
// through Db::ident because they cannot be bound.
void setColumn(const QString& table, const QString& column, const QVariant& value, int id) {
    QVERIFY(Db::exec("UPDATE " + Db::ident(table) + " SET " + Db::ident(column) +
                         " = ? WHERE IdProyecto = ?",
                     {value, id}));
}

} // namespace

// Works on the record globals and the two tables directly, without a form. Each test gets a fresh
// folder, database and message capture.
class TestComunaRecord : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyColumnIsBound_data();
    void everyColumnIsBound();
    void roundTripKeepsEveryMember();
    void resetTouchesOnlyTheRecord();
    void loadNullRules_data();
    void loadNullRules();
    void failureInSecondTableSavesNothing();
    void copiesThroughTheProjectList();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    // Captures every message box, so tests can demand none or exactly the one expected.
    std::unique_ptr<ScopedScriptedMessages> m_messages;
};

void TestComunaRecord::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    RegProyecto = {};
    RegComunaEscomesa = {};
    // All four record globals and EsNova are cleared, since Snapshot compares them together.
    RegEmpresa = {};
    RegTecnico = {};
    EsNova = false;
}

void TestComunaRecord::cleanup() {
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

void TestComunaRecord::everyColumnIsBound_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("columns");
    // The counts include each table's key column.
    QTest::newRow("Comuna") << "Comuna" << 85;
    QTest::newRow("Comuna2") << "Comuna2" << 21;
}

// The schema's columns and the bindings must agree both ways: a column nobody
// binds would be lost on every save, a binding without a column fails it.
void TestComunaRecord::everyColumnIsBound() {
    QFETCH(QString, table);
    QFETCH(int, columns);
    QStringList bound;
    // Collects, for the one table, its key column and the column of every field bound to it.
    for (const RecordTable& t : tablasComuna()) {
        if (t.table() != table)
            continue;
        bound << t.keyColumn();
        for (const RecordField& f : t.fields())
            bound << f.column();
    }
    QStringList existing = tableColumns(table);
    // The count is checked before the comparison, so a column bound twice shows even though the
    // sorted lists are lowercased and joined.
    QCOMPARE(bound.size(), columns);
    bound.sort(Qt::CaseInsensitive);
    existing.sort(Qt::CaseInsensitive);
    // Case is ignored because the binding's spelling of a column may differ in case from the
    // schema's.
    QCOMPARE(existing.join(',').toLower(), bound.join(',').toLower());
}

void TestComunaRecord::roundTripKeepsEveryMember() {
    fillEverything();
    EsNova = true;
    // Snapshot copies the globals when constructed. Its == compares them member for member.
    const Snapshot before;
    QVERIFY(GrabarProyectoComuna(40001)); // beyond 16 bits: numbers are 32-bit

    // A few columns checked against their members, to catch a binding to the
    // wrong member that a round trip alone would not show.
    const auto sheet1 = Db::query("SELECT * FROM Comuna WHERE IdProyecto = 40001");
    const auto sheet2 = Db::query("SELECT * FROM Comuna2 WHERE IdProyecto = 40001");
    QCOMPARE(sheet1.value("IdCliente").toInt(), 31234);
    // EsNova true is stored in Campo1 as "nova".
    QCOMPARE(sheet1.value("Campo1").toString(), QString("nova"));
    QCOMPARE(sheet1.value("Campo2").toInt(), before.comuna.Campo2);
    QCOMPARE(sheet1.value("Campo7").toInt(), int(before.comuna.Campo7));
    QCOMPARE(sheet1.value("Campo8").toString(), before.record.Campo8);
    QCOMPARE(sheet1.value("PotenciaDiseño").toDouble(), before.comuna.PotenciaDiseño);
    QCOMPARE(sheet1.value("NumEnvasos").toString(), before.comuna.NumEnvasos);
    QCOMPARE(sheet1.value("ExpeditSoldador").toString(), before.tecnico.ExpeditSoldador);
    QCOMPARE(sheet2.value("Planol").toInt(), int(before.comuna.Planol));
    QCOMPARE(sheet2.value("DescVia").toString(), before.record.DescVia);

    // After the reset and EsNova false, the snapshot must differ. Otherwise the load below would
    // prove nothing.
    InicializarVariablesComuna();
    EsNova = false;
    QVERIFY(!(Snapshot() == before));
    // The reset leaves the company and technician alone, so they are cleared by hand to prove the
    // load restores them.
    RegEmpresa = {};
    RegTecnico = {};
    QVERIFY(CargarProyectoComuna(40001));
    QVERIFY(Snapshot() == before);
    // The new-building mark comes back from the stored row.
    QVERIFY(EsNova);
    QVERIFY((**m_messages).requests().isEmpty());
}

// The reset gives the record's members their start values and leaves the
// snapshots (but the technician's name and welder), EsNova, the working sum
// and the members of the other types alone.
void TestComunaRecord::resetTouchesOnlyTheRecord() {
    fillEverything();
    EsNova = true;
    const Snapshot before;
    InicializarVariablesComuna();

    Snapshot expected;
    // Starts from a default record and copies back each member the reset leaves untouched.
    expected.record = ProjectRecord{};
    const ProjectRecord& was = before.record;
    for (auto member : {&ProjectRecord::Campo2Individual, &ProjectRecord::Campo3Individual})
        expected.record.*member = was.*member;
    expected.record.PotenciaNominal = was.PotenciaNominal;
    expected.record.Comprobado = was.Comprobado;
    expected.record.Cantidad = was.Cantidad;
    expected.record.Tipo = was.Tipo;
    expected.record.InstaladoPrevisto = was.InstaladoPrevisto;
    expected.record.PotenciaKcal = was.PotenciaKcal;
    expected.record.Potencia = was.Potencia;
    expected.record.Contraseña = was.Contraseña;
    const ComunaEscomesaRecord& c = before.comuna;
    ComunaEscomesaRecord& e = expected.comuna;
    e = ComunaEscomesaRecord{};
    // The reset gives NumEnvasos "0", not an empty text.
    e.NumEnvasos = "0";
    e.gPotTotal = c.gPotTotal;
    for (auto member :
         {&ComunaEscomesaRecord::Aerea, &ComunaEscomesaRecord::Enterrada,
          &ComunaEscomesaRecord::MaterialAcer, &ComunaEscomesaRecord::MaterialPe80,
          &ComunaEscomesaRecord::MaterialPe100, &ComunaEscomesaRecord::MaterialCu,
          &ComunaEscomesaRecord::Diametro, &ComunaEscomesaRecord::Sdr,
          &ComunaEscomesaRecord::Tecnica})
        e.*member = c.*member;
    e.PresionServicio = c.PresionServicio;
    expected.empresa = before.empresa;
    expected.tecnico = before.tecnico;
    expected.tecnico.NombreTecnico.clear();
    expected.tecnico.IdentificadorSoldador.clear();
    expected.tecnico.ExpeditSoldador.clear();
    // The reset sets the customer id to -1.
    expected.idCliente = -1;
    QVERIFY(Snapshot() == expected);
    QVERIFY(EsNova);
}

void TestComunaRecord::loadNullRules_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    // "kept" means the value in memory before the load stays. "reset" means it becomes 0 or empty.
    // "reported" means the load returns false and shows one message.
    QTest::addColumn<QString>("expected"); // "kept", "reset" or the value
    QTest::addColumn<bool>("reported");
    const QVariant null;
    // A Null date or GN fails the load. A Null in NifTitular, Duracion1, PresionSalida or
    // IdCliente is skipped and leaves memory as it was.
    QTest::newRow("Fecha Null fails") << "Comuna" << "Fecha" << null << "kept" << true;
    QTest::newRow("GN Null fails") << "Comuna" << "GN" << null << "kept" << true;
    QTest::newRow("NifTitular Null skipped") << "Comuna" << "NifTitular" << null << "kept" << false;
    QTest::newRow("Duracion1 Null skipped") << "Comuna" << "Duracion1" << null << "kept" << false;
    QTest::newRow("PresionSalida Null skipped")
        << "Comuna" << "PresionSalida" << null << "kept" << false;
    QTest::newRow("IdCliente Null skipped") << "Comuna" << "IdCliente" << null << "kept" << false;
    QTest::newRow("Observs Null empties") << "Comuna" << "Observs" << null << "reset" << false;
    QTest::newRow("Campo5 Null is 0") << "Comuna" << "Campo5" << null << "reset" << false;
    // An empty text or 0 in a number column loads as 0, but "abc" fails the load.
    QTest::newRow("Campo6 empty is 0") << "Comuna" << "Campo6" << QVariant("") << "reset" << false;
    QTest::newRow("Campo2 holding 0") << "Comuna" << "Campo2" << QVariant(0) << "reset" << false;
    QTest::newRow("Campo6 no number fails")
        << "Comuna" << "Campo6" << QVariant("abc") << "kept" << true;
    QTest::newRow("Campo8 Null empties") << "Comuna" << "Campo8" << null << "reset" << false;
    QTest::newRow("MOPEntrada empty") << "Comuna" << "MOPEntrada" << QVariant("") << "reset"
                                      << false;
    // A Null in the second table's columns is skipped like the skipped ones of Comuna.
    QTest::newRow("sheet 2 Null skipped") << "Comuna2" << "Planol" << null << "kept" << false;
}

void TestComunaRecord::loadNullRules() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(QString, expected);
    QFETCH(bool, reported);
    fillEverything();
    QVERIFY(GrabarProyectoComuna(9));
    setColumn(table, column, stored, 9);
    // The values in memory before the load differ from the stored ones.
    fillEverything(1000);
    const Snapshot before;
    // The load returns false exactly in the rows that expect a message.
    QCOMPARE(CargarProyectoComuna(9), !reported);

    // Maps the altered column to its member in a snapshot. Each row's column appears in this map.
    auto valueOf = [&](const Snapshot& s) -> QVariant {
        const QHash<QString, QVariant> values = {
            {"Fecha", s.record.Fecha},
            {"GN", s.record.GN},
            {"NifTitular", s.record.NifTitular},
            {"Duracion1", s.record.Duracion1},
            {"PresionSalida", s.record.PresionSalida},
            {"IdCliente", s.idCliente},
            {"Observs", s.record.Observs},
            {"Campo2", s.comuna.Campo2},
            {"Campo5", s.comuna.Campo5},
            {"Campo6", s.comuna.Campo6},
            {"Campo8", s.record.Campo8},
            {"MOPEntrada", s.comuna.MOPEntrada},
            {"Planol", s.comuna.Planol},
        };
        return values.value(column);
    };
    const QVariant now = valueOf(Snapshot());
    if (expected == "kept")
        QCOMPARE(now, valueOf(before));
    else
        QVERIFY2(now.toString() == "0" || now.toString().isEmpty(), qPrintable(now.toString()));
    // Every other column loaded all the same.
    QVERIFY(RegProyecto.Telefono != before.record.Telefono);
    const auto& requests = (**m_messages).requests();
    QCOMPARE(requests.size(), reported ? 1 : 0);
    if (reported) {
        QCOMPARE(requests[0].title, QString("Funciones - CargarProyectoComuna"));
        // The message title names the load function, and its text starts with a fixed lead and
        // CRLF before the error.
        QVERIFY(requests[0].text.startsWith("Se ha producido el siguiente error:\r\n"));
    }
}

// Both rows land or neither: a refused Comuna2 row leaves no Comuna row.
void TestComunaRecord::failureInSecondTableSavesNothing() {
    fillEverything();
    // Aborts every insert into Comuna2. The Comuna row written in the same save must then be
    // rolled back.
    QVERIFY(Db::exec("CREATE TRIGGER full_disk BEFORE INSERT ON Comuna2 "
                     "BEGIN SELECT RAISE(ABORT, 'disc ple'); END"));
    QVERIFY(!GrabarProyectoComuna(6));
    QCOMPARE(rowCount("Comuna", 6), 0);
    QCOMPARE(rowCount("Comuna2", 6), 0);
    const auto& requests = (**m_messages).requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].title, QString("Funciones - GrabarProyectoComuna"));
    // The one message carries the database's abort text.
    QVERIFY(requests[0].text.contains("disc ple"));
}

// The project list copies with the type's own reset, load and save: each copy
// equals its source column for column, the new-building mark included.
void TestComunaRecord::copiesThroughTheProjectList() {
    // Registers the routines crearCopias uses for each type's reset, load and save.
    registerProjectCopyRoutines();
    fillEverything();
    EsNova = true;
    QVERIFY(GrabarProyectoComuna(1));
    // Memory is cleared, so each copy must take its values from the stored source, EsNova
    // included.
    RegProyecto = {};
    EsNova = false;
    int made = 0;
    // Copying project 1 must report two copies made, stored as projects 2 and 3.
    QVERIFY(ProjectCopies::crearCopias(TipoComuna, 1, 2, {}, &made));
    QCOMPARE(made, 2);
    // Drops the key column in any case, so rows compare on every other column in order.
    auto withoutKey = [](QList<QPair<QString, QVariant>> row) {
        row.removeIf([](const auto& c) { return c.first.toLower() == "idproyecto"; });
        return row;
    };
    for (const QString& table : {QString("Comuna"), QString("Comuna2")}) {
        const auto source = withoutKey(storedRow(table, 1));
        QVERIFY(!source.isEmpty());
        for (int copy : {2, 3})
            QCOMPARE(withoutKey(storedRow(table, copy)), source);
    }
}

QTEST_GUILESS_MAIN(TestComunaRecord)
#include "tst_comuna_record.moc"
