// The service-line record: tables Escomesa and Escomesa2 bound to the
// record, reset, save, load, and the project list's copies.

#include "../CertificateFixture.h"
#include "../comuna/ComunaFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/escomesa/ProyectoEscomesa.h"
#include "common/ScriptedMessages.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"

#include <QtTest>

using namespace CertificateFixture;
using namespace ComunaFixture;

namespace {

// Overwrites one column of the row stored for project id, quoting the table and column names
// through Db::ident and passing the value and id as bound parameters. On failure QVERIFY returns
// from this helper only, and the calling test goes on.
void setColumn(const QString& table, const QString& column, const QVariant& value, int id) {
    QVERIFY(Db::exec("UPDATE " + Db::ident(table) + " SET " + Db::ident(column) +
                         " = ? WHERE IdProyecto = ?",
                     {value, id}));
}

} // namespace

class TestEscomesaRecord : public QObject {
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
    // Created anew in init and released in cleanup, so each test gets its own program folder and
    // scripted message box.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
};

// Each test gets a fresh folder and database. A scripted message box records every request, and
// the global records are reset so no member carries over from the test before.
void TestEscomesaRecord::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    RegProyecto = {};
    RegComunaEscomesa = {};
    RegEmpresa = {};
    RegTecnico = {};
    EsNova = false;
}

void TestEscomesaRecord::cleanup() {
    // Released in reverse order: the database is opened on the folder, so it is closed before the
    // folder goes.
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

void TestEscomesaRecord::everyColumnIsBound_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("columns");
    // The counts include the key column, IdProyecto, as the test adds it to the bound names.
    QTest::newRow("Escomesa") << "Escomesa" << 88;
    QTest::newRow("Escomesa2") << "Escomesa2" << 20;
}

// The schema's columns and the bindings must agree both ways: a column nobody
// binds would be lost on every save, a binding without a column fails it.
void TestEscomesaRecord::everyColumnIsBound() {
    QFETCH(QString, table);
    QFETCH(int, columns);
    QStringList bound;
    // Collects, for the bindings of the table asked for, the key column and then every field's
    // column.
    for (const RecordTable& t : tablasEscomesa()) {
        if (t.table() != table)
            continue;
        bound << t.keyColumn();
        for (const RecordField& f : t.fields())
            bound << f.column();
    }
    QStringList existing = tableColumns(table);
    // The fixed count also catches a column added to both the schema and the bindings, which the
    // comparison below would let pass.
    QCOMPARE(bound.size(), columns);
    // Sorted and lowercased on both sides, so a difference only in letter case between schema and
    // binding names does not count.
    bound.sort(Qt::CaseInsensitive);
    existing.sort(Qt::CaseInsensitive);
    QCOMPARE(existing.join(',').toLower(), bound.join(',').toLower());
}

void TestEscomesaRecord::roundTripKeepsEveryMember() {
    // Every member gets a known value, and with EsNova set the save writes the new-building mark,
    // read back below as Campo1 "nova".
    fillEverything();
    EsNova = true;
    // Snapshot takes a copy of the global records, the client id and the flags at this point, to
    // compare against after the load.
    const Snapshot before;
    QVERIFY(GrabarProyectoEscomesa(40001)); // beyond 16 bits: numbers are 32-bit

    // A few columns checked against their members, to catch a binding to the
    // wrong member that a round trip alone would not show.
    const auto sheet1 = Db::query("SELECT * FROM Escomesa WHERE IdProyecto = 40001");
    const auto sheet2 = Db::query("SELECT * FROM Escomesa2 WHERE IdProyecto = 40001");
    QCOMPARE(sheet1.value("IdCliente").toInt(), 31234);
    QCOMPARE(sheet1.value("Campo1").toString(), QString("nova"));
    QCOMPARE(sheet1.value("Campo2").toInt(), before.comuna.Campo2);
    QCOMPARE(sheet1.value("Campo7").toInt(), int(before.comuna.Campo7));
    QCOMPARE(sheet1.value("Campo8").toString(), before.record.Campo8);
    QCOMPARE(sheet1.value("PotenciaDiseño").toDouble(), before.comuna.PotenciaDiseño);
    QCOMPARE(sheet1.value("Duracion").toString(), before.record.Duracion1);
    QCOMPARE(sheet1.value("Sdr").toInt(), int(before.comuna.Sdr));
    QCOMPARE(sheet1.value("ExpeditSoldador").toString(), before.tecnico.ExpeditSoldador);
    QCOMPARE(sheet2.value("Tecnica").toInt(), int(before.comuna.Tecnica));
    QCOMPARE(sheet2.value("DescVia").toString(), before.record.DescVia);

    // The reset and a cleared flag must make memory differ from what was saved, or the load below
    // would prove nothing.
    InicializarVariablesEscomesa();
    EsNova = false;
    QVERIFY(!(Snapshot() == before));
    // The reset leaves company and technician alone, so they are cleared by hand here for the load
    // to have to restore them.
    RegEmpresa = {};
    RegTecnico = {};
    QVERIFY(CargarProyectoEscomesa(40001));
    QVERIFY(Snapshot() == before);
    // EsNova comes back true only from the stored mark, as it was set false before the load.
    QVERIFY(EsNova);
    // No message requests means the load reported no error.
    QVERIFY((**m_messages).requests().isEmpty());
}

// The reset gives the record's members their start values and leaves the
// snapshots (but the technician's name and welder), EsNova, the working sum
// and the members of the other types alone.
void TestEscomesaRecord::resetTouchesOnlyTheRecord() {
    fillEverything();
    EsNova = true;
    const Snapshot before;
    InicializarVariablesEscomesa();

    // The expected state starts from a default record and copies back each member the reset leaves
    // alone.
    Snapshot expected;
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
    // Members of the common installation only.
    expected.record.CabalMaxim = was.CabalMaxim;
    expected.record.Une60620 = was.Une60620;
    expected.record.Une60670 = was.Une60670;
    expected.record.PresionEntrada = was.PresionEntrada;
    expected.record.PresionSalida = was.PresionSalida;
    expected.record.Duracion2 = was.Duracion2;
    // The reset gives ResistenciaMecanica "0", not the default-constructed value.
    expected.record.ResistenciaMecanica = "0";
    const ComunaEscomesaRecord& c = before.comuna;
    ComunaEscomesaRecord& e = expected.comuna;
    e = ComunaEscomesaRecord{};
    e.NumEnvasos = c.NumEnvasos;
    e.Documentacion = c.Documentacion;
    e.gPotTotal = c.gPotTotal;
    expected.empresa = before.empresa;
    expected.tecnico = before.tecnico;
    // Of the technician's members, only the name and the two welder fields are emptied by the
    // reset.
    expected.tecnico.NombreTecnico.clear();
    expected.tecnico.IdentificadorSoldador.clear();
    expected.tecnico.ExpeditSoldador.clear();
    // The reset sets the client id to -1.
    expected.idCliente = -1;
    QVERIFY(Snapshot() == expected);
    QVERIFY(EsNova);
}

void TestEscomesaRecord::loadNullRules_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    // When a row expects "reset", the check below accepts a member that reads "0" or empty.
    QTest::addColumn<QString>("expected"); // "kept", "reset" or the value
    QTest::addColumn<bool>("reported");
    // A default-constructed QVariant is null, so the column is written as SQL NULL.
    const QVariant null;
    // Columns whose bad value is reported keep the member's old value; Null IdCliente, IdVia and
    // sheet-2 columns are skipped silently; Null or empty text and numbers give the start value.
    QTest::newRow("Fecha Null fails") << "Escomesa" << "Fecha" << null << "kept" << true;
    QTest::newRow("NifTitular Null fails") << "Escomesa" << "NifTitular" << null << "kept" << true;
    QTest::newRow("IdCliente Null skipped") << "Escomesa" << "IdCliente" << null << "kept" << false;
    QTest::newRow("IdVia Null skipped") << "Escomesa" << "IdVia" << null << "kept" << false;
    QTest::newRow("Observs Null empties") << "Escomesa" << "Observs" << null << "reset" << false;
    QTest::newRow("Campo2 Null is 0") << "Escomesa" << "Campo2" << null << "reset" << false;
    QTest::newRow("Campo5 empty is 0") << "Escomesa" << "Campo5" << QVariant("") << "reset"
                                       << false;
    QTest::newRow("Duracion empty") << "Escomesa" << "Duracion" << QVariant("") << "reset"
                                    << false;
    QTest::newRow("Duracion Null") << "Escomesa" << "Duracion" << null << "reset" << false;
    QTest::newRow("Campo6 no number fails")
        << "Escomesa" << "Campo6" << QVariant("abc") << "kept" << true;
    QTest::newRow("sheet 2 Null skipped") << "Escomesa2" << "Tecnica" << null << "kept" << false;
}

void TestEscomesaRecord::loadNullRules() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(QString, expected);
    QFETCH(bool, reported);
    fillEverything();
    // Project 9 is first saved whole, so that only the one column changed afterwards differs from
    // a good row.
    QVERIFY(GrabarProyectoEscomesa(9));
    setColumn(table, column, stored, 9);
    // The values in memory before the load differ from the stored ones.
    fillEverything(1000);
    const Snapshot before;
    // The load returns false exactly when it reports an error.
    QCOMPARE(CargarProyectoEscomesa(9), !reported);

    // Maps a column name to the member it loads into; any name missing from the table gives an
    // invalid QVariant.
    auto valueOf = [&](const Snapshot& s) -> QVariant {
        const QHash<QString, QVariant> values = {
            {"Fecha", s.record.Fecha},
            {"NifTitular", s.record.NifTitular},
            {"IdCliente", s.idCliente},
            {"IdVia", s.record.IdVia},
            {"Observs", s.record.Observs},
            {"Campo2", s.comuna.Campo2},
            {"Campo5", s.comuna.Campo5},
            {"Campo6", s.comuna.Campo6},
            {"Duracion", s.record.Duracion1},
            {"Tecnica", s.comuna.Tecnica},
        };
        return values.value(column);
    };
    const QVariant now = valueOf(Snapshot());
    // "kept" means the load left the member as fillEverything(1000) set it; any other expectation
    // means the member was set to its start value.
    if (expected == "kept")
        QCOMPARE(now, valueOf(before));
    else
        QVERIFY2(now.toString() == "0" || now.toString().isEmpty(), qPrintable(now.toString()));
    // Every other column loaded all the same.
    QVERIFY(RegProyecto.Telefono != before.record.Telefono);
    const auto& requests = (**m_messages).requests();
    // One message is shown when the bad value is reported, none otherwise.
    QCOMPARE(requests.size(), reported ? 1 : 0);
    if (reported) {
        QCOMPARE(requests[0].title, QString("Funciones - CargarProyectoEscomesa"));
        // The error text starts with a fixed Spanish prefix ending in CR LF, before the error
        // itself.
        QVERIFY(requests[0].text.startsWith("Se ha producido el siguiente error:\r\n"));
    }
}

// Both rows land or neither: a refused Comuna2 row leaves no Comuna row.
void TestEscomesaRecord::failureInSecondTableSavesNothing() {
    // The trigger aborts every insert into Escomesa2 with the text 'disc ple', so the save fails
    // only after the first table's row was written.
    fillEverything();
    QVERIFY(Db::exec("CREATE TRIGGER full_disk BEFORE INSERT ON Escomesa2 "
                     "BEGIN SELECT RAISE(ABORT, 'disc ple'); END"));
    QVERIFY(!GrabarProyectoEscomesa(6));
    // No row in either table: the first table's insert is undone when the second fails.
    QCOMPARE(rowCount("Escomesa", 6), 0);
    QCOMPARE(rowCount("Escomesa2", 6), 0);
    const auto& requests = (**m_messages).requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].title, QString("Funciones - Grabar Proyecto Escomesa"));
    // The shown error carries the database's own text from the trigger.
    QVERIFY(requests[0].text.contains("disc ple"));
}

// The project list copies with the type's own reset, load and save: each copy
// equals its source column for column, the new-building mark included.
void TestEscomesaRecord::copiesThroughTheProjectList() {
    // The project list finds the type's reset, load and save through these registrations, so they
    // must be in place before crearCopias.
    registerProjectCopyRoutines();
    fillEverything();
    EsNova = true;
    QVERIFY(GrabarProyectoEscomesa(1));
    // Memory is cleared so the copies can only take their values from the stored row of project 1.
    RegProyecto = {};
    EsNova = false;
    int made = 0;
    // Two copies of project 1 are asked for; they land at ids 2 and 3, as the loop below reads
    // them.
    QVERIFY(ProjectCopies::crearCopias(TipoEscomesa, 1, 2, {}, &made));
    QCOMPARE(made, 2);
    // Drops the IdProyecto pair, whatever its case, since it differs from copy to copy by design.
    auto withoutKey = [](QList<QPair<QString, QVariant>> row) {
        row.removeIf([](const auto& c) { return c.first.toLower() == "idproyecto"; });
        return row;
    };
    for (const QString& table : {QString("Escomesa"), QString("Escomesa2")}) {
        const auto source = withoutKey(storedRow(table, 1));
        // Guards against a missing source row, which would make the comparisons pass on two empty
        // lists.
        QVERIFY(!source.isEmpty());
        for (int copy : {2, 3})
            QCOMPARE(withoutKey(storedRow(table, copy)), source);
    }

    // A later copy of a source that is no new building carries no mark,
    // whatever the copies before left in the flag.
    QVERIFY(Db::exec("UPDATE Escomesa SET Campo1 = NULL WHERE IdProyecto = 3"));
    // EsNova is set true on purpose: the copy must take the mark from the stored Null Campo1 of
    // project 3, not from the flag.
    EsNova = true;
    QVERIFY(ProjectCopies::crearCopias(TipoEscomesa, 3, 1, {}, &made));
    // The one new copy lands at id 4 and its Campo1 stays Null.
    QVERIFY(Db::query("SELECT Campo1 FROM Escomesa WHERE IdProyecto = 4").value("Campo1").isNull());
}

// Runs without a widget application, as these tests only use the record and the database.
QTEST_GUILESS_MAIN(TestEscomesaRecord)
#include "tst_escomesa_record.moc"
