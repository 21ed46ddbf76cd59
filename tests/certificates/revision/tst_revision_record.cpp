/*
 * Tests the review record without forms. GrabarProyectoRevision writes the globals RegProyecto,
 * RegRevision, RegEmpresa, RegTecnico, gIdCliente, TipoRevision and EsNova into a Revision row,
 * CargarProyectoRevision reads them back, and InicializarVariablesRevision resets them. Each test
 * gets a fresh program folder, database and scripted messages, and the globals are cleared in
 * init. Snapshot captures all the globals at once, so a whole state can be compared before and
 * after a save, a load or a reset. The file also covers the category text-to-code mapping and the
 * project list's copy routine.
 */
#include "../CertificateFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/revision/ProyectoRevision.h"
#include "certificates/revision/RegRevision.h"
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

// Gives every member a review uses its own value, member by member (not
// through the bindings, so a member the bindings forget shows).
void fillEverything(int start = 0) {
    // Each string becomes "r<n> àç" with n counting up, so no two members share a value and a
    // swapped binding shows. The non-ASCII characters exercise the encoding. `start` shifts the
    // numbering so a second fill differs from the first.
    int n = start;
    auto text = [&n](QString& s) { s = QStringLiteral("r%1 àç").arg(++n); };
    auto& r = RegProyecto;
    for (QString* s :
         {&r.Fecha, &r.Cliente, &r.NifTitular, &r.Via, &r.IdVia, &r.Direccion, &r.Num, &r.Esc,
          &r.Piso, &r.Puerta, &r.CodigoPostal, &r.Poblacion, &r.IdPob, &r.Telefono})
        text(*s);
    // The six flags take the numbers after the 14 project strings, 15 to 20 when start is 0.
    for (std::int16_t* v : {&r.GN, &r.GLP, &r.Envasat, &r.Granel, &r.Une60620, &r.Une60670})
        *v = static_cast<std::int16_t>(++n);
    auto& e = RegEmpresa;
    for (QString* s :
         {&e.NombreEmpresa, &e.NifEmpresa, &e.ReicEmpresa, &e.CategoriaEmpresa, &e.ViaEmpresa,
          &e.IdViaEmpresa, &e.DireccionEmpresa, &e.NumEmpresa, &e.EscaleraEmpresa, &e.PisoEmpresa,
          &e.PuertaEmpresa, &e.CodigoPostalEmpresa, &e.PoblacionEmpresa, &e.IdPobEmpresa,
          &e.TelefonoEmpresa, &e.InscritaEmpresa, &e.EmailEmpresa})
        text(*s);
    auto& t = RegTecnico;
    for (QString* s : {&t.NombreTecnico, &t.NifTecnico, &t.CarnetTecnico, &t.CategoriaTecnico,
                       &t.ExpeditTecnico})
        text(*s);
    auto& d = RegRevision;
    for (QString* s : {&d.NombreDist, &d.NifDist, &d.DireccionDist, &d.NumDist, &d.EscaleraDist,
                       &d.PisoDist, &d.PuertaDist, &d.CodigoPostalDist, &d.PoblacionDist,
                       &d.NumAcredita, &d.CatAcredita, &d.ExpedAcredita})
        text(*s);
    // 31234 plus start, so fillEverything() gives the 31234 that the round trip checks.
    gIdCliente = 31234 + start;
    TipoRevision = 7 + start;
}

struct Snapshot {
    // Each member copies its global when a Snapshot is built, so Snapshot() is the current state.
    // The defaulted == compares all six members.
    ProjectRecord record = RegProyecto;
    RevisionRecord revision = RegRevision;
    DatosEmpresa empresa = RegEmpresa;
    DatosTecnico tecnico = RegTecnico;
    std::int32_t idCliente = gIdCliente;
    int tipo = TipoRevision;
    bool operator==(const Snapshot&) const = default;
};

// The value is bound, so passing QVariant() stores NULL.
void setColumn(const QString& column, const QVariant& value, int id) {
    QVERIFY(Db::exec("UPDATE Revision SET " + Db::ident(column) + " = ? WHERE IdProyecto = ?",
                     {value, id}));
}

QVariant stored(const QString& column, int id) {
    return Db::query("SELECT " + Db::ident(column) + " FROM Revision WHERE IdProyecto = ?", {id})
        .value(column);
}

} // namespace

class TestRevisionRecord : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTripKeepsEveryMember();
    void resetClearsTheReviewOnly();
    void newBuildingMark_data();
    void newBuildingMark();
    void loadNullRules_data();
    void loadNullRules();
    void categories_data();
    void categories();
    void copiesEqualTheirSource();

private:
    // Built in init and dropped in cleanup, after messages are reset and the database is closed,
    // so each test runs in its own folder.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
};

void TestRevisionRecord::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    RegProyecto = {};
    RegRevision = {};
    RegEmpresa = {};
    RegTecnico = {};
    EsNova = false;
    TipoRevision = 0;
}

void TestRevisionRecord::cleanup() {
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

void TestRevisionRecord::roundTripKeepsEveryMember() {
    fillEverything();
    EsNova = true;
    const Snapshot before;
    // 40001 is past the 16-bit range, so a project number kept in 16 bits would fail here.
    QVERIFY(GrabarProyectoRevision(40001)); // beyond 16 bits: numbers are 32-bit

    // A few columns against the members they come from, to catch a binding
    // to the wrong member that a round trip alone would not show.
    QCOMPARE(stored("IdCliente", 40001).toInt(), 31234);
    QCOMPARE(stored("Tipo", 40001).toInt(), 7);
    // EsNova set before the save writes "nova" into Campo1.
    QCOMPARE(stored("Campo1", 40001).toString(), QString("nova"));
    QCOMPARE(stored("NifDist", 40001).toString(), before.revision.NifDist);
    QCOMPARE(stored("Telefono", 40001).toString(), before.record.Telefono);
    QCOMPARE(stored("Une60670", 40001).toInt(), int(before.record.Une60670));

    InicializarVariablesRevision();
    // Reset by hand because the reset keeps TipoRevision; the load must bring back 7.
    TipoRevision = 0;
    QCOMPARE(gIdCliente, -1);
    QVERIFY(!EsNova);
    QVERIFY(!(Snapshot() == before));
    // The reset keeps the company and most technician members, so they are cleared by hand. The
    // load has to restore them from the row.
    RegEmpresa = {};
    RegTecnico = {};
    QVERIFY(CargarProyectoRevision(40001));
    // The loaded state equals the saved one member by member, EsNova included.
    QVERIFY(Snapshot() == before);
    QVERIFY(EsNova);
    // The load reports nothing.
    QVERIFY((**m_messages).requests().isEmpty());
}

void TestRevisionRecord::resetClearsTheReviewOnly() {
    fillEverything();
    // Project members that a review does not use; the reset must leave them as they were.
    RegProyecto.Observs = "altre tipus";
    RegProyecto.PotenciaNominal = 12.5;
    EsNova = true;
    const Snapshot before;
    InicializarVariablesRevision();
    ProjectRecord expected;
    expected.Observs = "altre tipus";
    expected.PotenciaNominal = 12.5;
    // Every other project member is back to its default.
    QVERIFY(RegProyecto == expected);
    QVERIFY(RegRevision == RevisionRecord{});
    QVERIFY(RegEmpresa == before.empresa);
    // Only the technician's name is cleared; the rest of the technician and the whole company
    // stay.
    DatosTecnico tecnico = before.tecnico;
    tecnico.NombreTecnico.clear();
    QVERIFY(RegTecnico == tecnico);
    QCOMPARE(gIdCliente, -1);
    QCOMPARE(TipoRevision, before.tipo);
    QVERIFY(!EsNova);
}

void TestRevisionRecord::newBuildingMark_data() {
    // An invalid storedBefore means no row exists before the save. A valid one is forced into
    // Campo1 first.
    QTest::addColumn<QVariant>("storedBefore"); // Campo1 before the save; invalid: no row
    QTest::addColumn<bool>("esNova");
    QTest::addColumn<QVariant>("after");
    QTest::newRow("new row, plain") << QVariant() << false << QVariant();
    QTest::newRow("new row, new building") << QVariant() << true << QVariant("nova");
    QTest::newRow("mark stays") << QVariant("nova") << false << QVariant("nova");
    // "Nova" in another case is not the mark, but the save keeps it.
    QTest::newRow("other text stays") << QVariant("Nova") << false << QVariant("Nova");
}

void TestRevisionRecord::newBuildingMark() {
    QFETCH(QVariant, storedBefore);
    QFETCH(bool, esNova);
    QFETCH(QVariant, after);
    if (storedBefore.isValid()) {
        QVERIFY(GrabarProyectoRevision(5));
        setColumn("Campo1", storedBefore, 5);
    }
    EsNova = esNova;
    // Saving with EsNova false writes no mark and leaves any text already in Campo1. With EsNova
    // true it writes "nova" into a new row.
    QVERIFY(GrabarProyectoRevision(5));
    const QVariant campo1 = stored("Campo1", 5);
    // Campo1 must be NULL exactly when no text is expected.
    QCOMPARE(campo1.isNull(), !after.isValid());
    if (after.isValid())
        QCOMPARE(campo1.toString(), after.toString());
    // Only "nova", exactly, sets the flag; the load never clears it.
    EsNova = false;
    QVERIFY(CargarProyectoRevision(5));
    QCOMPARE(EsNova, after == QVariant("nova"));
    EsNova = true;
    QVERIFY(CargarProyectoRevision(5));
    QVERIFY(EsNova);

    // A flag left set by an installation certificate handled before does
    // not survive the review's reset, so it never writes the mark.
    EsNova = true;
    // The reset clears the flag, so the next save writes no mark.
    InicializarVariablesRevision();
    QVERIFY(GrabarProyectoRevision(6));
    QVERIFY(stored("Campo1", 6).isNull());
}

void TestRevisionRecord::loadNullRules_data() {
    QTest::addColumn<QString>("column");
    // Only Fecha and GN report a NULL; the other columns keep their members without a message.
    QTest::addColumn<bool>("reported");
    QTest::newRow("Fecha fails") << "Fecha" << true;
    QTest::newRow("GN fails") << "GN" << true;
    QTest::newRow("IdCliente kept") << "IdCliente" << false;
    QTest::newRow("Tipo kept") << "Tipo" << false;
    QTest::newRow("IdPob kept") << "IdPob" << false;
    QTest::newRow("NombreDist kept") << "NombreDist" << false;
    QTest::newRow("ExpedAcredita kept") << "ExpedAcredita" << false;
}

// A Null leaves its member as it was; only the columns every review row has
// always had report it. Everything else still loads.
void TestRevisionRecord::loadNullRules() {
    QFETCH(QString, column);
    QFETCH(bool, reported);
    // The first fill is saved, one column is set to NULL, and then the globals are refilled from
    // 1001 on. That way the loaded members differ from the current ones, and the nulled member has
    // to keep its refilled value.
    fillEverything();
    QVERIFY(GrabarProyectoRevision(9));
    setColumn(column, QVariant(), 9);
    fillEverything(1000);
    const Snapshot before;
    // The load returns false only when it reports.
    QCOMPARE(CargarProyectoRevision(9), !reported);
    auto valueOf = [&](const Snapshot& s) -> QVariant {
        if (column == "Fecha")
            return s.record.Fecha;
        if (column == "GN")
            return s.record.GN;
        if (column == "IdCliente")
            return s.idCliente;
        if (column == "Tipo")
            return s.tipo;
        if (column == "IdPob")
            return s.record.IdPob;
        if (column == "NombreDist")
            return s.revision.NombreDist;
        return s.revision.ExpedAcredita;
    };
    // The nulled column's member keeps the value it had before the load.
    QCOMPARE(valueOf(Snapshot()), valueOf(before));
    // Other members still load from the row.
    QVERIFY(RegProyecto.Telefono != before.record.Telefono);
    QVERIFY(RegRevision.NifDist != before.revision.NifDist);
    const auto& requests = (**m_messages).requests();
    QCOMPARE(requests.size(), reported ? 1 : 0);
    if (reported)
        QCOMPARE(requests[0].title, QString("Funciones - CargarProyectoRevision"));
}

void TestRevisionRecord::categories_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shownAgain");
    // Each row gives the text as shown or typed, the code stored for it, and the text shown again
    // for that code.
    QTest::newRow("item A") << "IG-A (totes pressions)"
                            << "IG-A"
                            << "IG-A (totes pressions)";
    QTest::newRow("item B") << "IG-B (fins a 5 Bar)"
                            << "IG-B"
                            << "IG-B (fins a 5 Bar)";
    QTest::newRow("item C, blanks") << "  IG-C (fins a 0,4 Bar) "
                                    << "IG-C"
                                    << "IG-C (fins a 0,4 Bar)";
    QTest::newRow("code typed") << "IG-B"
                                << "IG-B"
                                << "IG-B (fins a 5 Bar)";
    // The case differs from the list's, so nothing matches and the text is kept as typed.
    QTest::newRow("other case typed") << "ig-b (fins a 5 bar)"
                                      << "ig-b (fins a 5 bar)"
                                      << "ig-b (fins a 5 bar)";
    QTest::newRow("code in other case") << "ig-a"
                                        << "ig-a"
                                        << "ig-a";
    QTest::newRow("other text trimmed") << "  IG-D "
                                        << "IG-D"
                                        << "IG-D";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestRevisionRecord::categories() {
    QFETCH(QString, shown);
    QFETCH(QString, code);
    QFETCH(QString, shownAgain);
    // codeOf trims the text and turns a list item into its code; textOf turns a known code back
    // into its item. For example, "  IG-C (fins a 0,4 Bar) " gives "IG-C", which shows again as
    // the full item.
    const QString stored = CategoriaAcreditacion::codeOf(shown);
    QCOMPARE(stored, code);
    QCOMPARE(CategoriaAcreditacion::textOf(stored), shownAgain);
}

// The project list's copy, through the type's description: reset, load once,
// save under each new number.
void TestRevisionRecord::copiesEqualTheirSource() {
    registerProjectCopyRoutines();
    fillEverything();
    EsNova = true;
    QVERIFY(GrabarProyectoRevision(1));
    // The source row without its first column, which holds the project number, so it can be
    // compared with the copies.
    const auto source = [] {
        auto row = storedRow("Revision", 1);
        row.removeFirst();
        return row;
    }();
    // Refilled with other values, so the copies must come from the stored row and not from the
    // globals.
    fillEverything(500);
    int made = 0;
    // Three copies of project 1 are asked for; `made` receives how many were made.
    QVERIFY(ProjectCopies::crearCopias(TipoRevisionPeriodica, 1, 3, {}, &made));
    QCOMPARE(made, 3);
    for (int copy : {2, 3, 4}) {
        auto row = storedRow("Revision", copy);
        QVERIFY(!row.isEmpty());
        // Each copy's first column holds its own number, 2, 3 or 4. The rest equals the source.
        QCOMPARE(row.takeFirst().second.toInt(), copy);
        QCOMPARE(row, source);
    }
}

// No widgets are used here, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TestRevisionRecord)
#include "tst_revision_record.moc"
