/*
 * Tests the sketch record, which lives in globals (the sketch, its holder, the company, the
 * technician, the customer id and the picture path). They save it, load it, reset it, copy it, and
 * search the sketch list. Each test sets every global through fillSketch, calls the code under
 * test, then reads the globals or the Croquis table back. init gives each test a fresh program
 * folder and database, plus scripted messages that record any question or message; several tests
 * end by checking that nothing was asked.
 */
#include "../CertificateFixture.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/croquis/ProyectoCroquis.h"
#include "certificates/croquis/RegCroquis.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "database/PagedQuery.h"
#include "masterdata/DatosEmpresa.h"
#include "masterdata/DatosTecnico.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"
#include "projects/frmListaCroquis.h"

#include <QtTest>

using namespace CertificateFixture;
using namespace ProjectListQuery;

namespace {

// A sketch with a value in every member.
void fillSketch(const QString& tag) {
    // The description spans two lines and has accented letters, so the round trip also proves that
    // line breaks and non-ASCII text survive.
    RegCroquis = {0, -1, 0, tag + " descripció\nsegona línia", "1 de març"};
    // Reset sets the customer id to -1, so finding 41 after a reset and load proves it came back
    // from the stored row.
    gIdCliente = 41;
    auto& r = RegProyecto;
    // Every holder string gets the tag, so a later comparison shows which fill ("a" or "b") a
    // surviving value came from.
    for (QString* s : {&r.Cliente, &r.NifTitular, &r.Via, &r.Direccion, &r.Num, &r.Esc, &r.Piso,
                       &r.Puerta, &r.CodigoPostal, &r.Poblacion, &r.Telefono})
        *s = tag + QStringLiteral(" h");
    RegEmpresa.NombreEmpresa = tag + " empresa";
    RegEmpresa.EmailEmpresa = tag + "@empresa.cat";
    RegTecnico.NombreTecnico = tag + " tècnic";
    RegTecnico.ExpeditTecnico = tag + " expedit";
    // The path is "/c/" plus 97 characters, 100 in all, as the round trip checks.
    RutaImatgeCroquis = "/c/" + QString(97, QLatin1Char('x')); // 100 characters
}

// Returns the first column of each listed row, the sketch number, in list order. A query that
// fails to start gives {-1}, which no expected list holds, so a failure never passes as an empty
// result.
QList<int> listed(SearchField field, const QString& text) {
    const Statement s = frmListaCroquis::consulta(field, SortOrder::Ascendent, text);
    PagedQuery q;
    if (!q.start(Db::cn(), s))
        return {-1};
    QList<int> ids;
    // 1000 rows is more than any test inserts, so one read returns the whole list.
    q.read(1000, [&ids](const QSqlQuery& row) { ids << row.value(0).toInt(); });
    return ids;
}

} // namespace

class TestCroquisRecord : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTripKeepsEveryMemberAndTheSnapshots();
    void loadSkipsNullColumns();
    void resetLeavesKindsAndSnapshots();
    void copiesFollowTheHighestNumber();
    void search_data();
    void search();
    void searchOrderAndColumns();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_msgs;
};

void TestCroquisRecord::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_msgs = std::make_unique<ScopedScriptedMessages>();
}

// The database is closed before the folder it was opened in is released.
void TestCroquisRecord::cleanup() {
    Db::close();
    m_msgs.reset();
    m_folder.reset();
}

// The path at its longest comes back whole, and loading a sketch replaces the
// company and technician in memory with those stored with it.
void TestCroquisRecord::roundTripKeepsEveryMemberAndTheSnapshots() {
    fillSketch("a");
    QVERIFY(GrabarCroquis(5));
    const CroquisRecord saved = RegCroquis;
    const ProjectRecord savedHolder = RegProyecto;
    const QString path = RutaImatgeCroquis;
    QCOMPARE(path.size(), 100);

    // Refilling with "b" and then resetting means any "a" value seen afterwards can only have come
    // from the stored row.
    fillSketch("b");
    InicializarVariablesCroquis();
    QVERIFY(CargarCroquis(5));
    QCOMPARE(RegCroquis, saved);
    QCOMPARE(RutaImatgeCroquis, path);
    QCOMPARE(gIdCliente, 41);
    QCOMPARE(RegProyecto.Telefono, savedHolder.Telefono);
    QCOMPARE(RegProyecto.Via, savedHolder.Via);
    // Reset keeps the company and technician (see resetLeavesKindsAndSnapshots), so "a empresa"
    // here proves the load replaced the "b" values.
    QCOMPARE(RegEmpresa.NombreEmpresa, QString("a empresa"));
    QCOMPARE(RegEmpresa.EmailEmpresa, QString("a@empresa.cat"));
    QCOMPARE(RegTecnico.ExpeditTecnico, QString("a expedit"));
    // Saving writes exactly one row for number 5.
    QCOMPARE(Db::query("SELECT COUNT(*) AS n FROM Croquis").value("n").toInt(), 1);
    QVERIFY((*m_msgs)->requests().isEmpty());
}

// A row older than the added columns: only the columns holding values load.
void TestCroquisRecord::loadSkipsNullColumns() {
    // Only four columns get values; all the others stay NULL.
    QVERIFY(Db::exec("INSERT INTO Croquis (IdProyecto, tipocomuna, descripcion, Direccion) "
                     "VALUES (3, -1, 'vella', 'Major')"));
    // There is no reset before loading, so members whose columns are NULL must keep their "b"
    // values (customer "b h", company "b empresa", id 41).
    fillSketch("b");
    QVERIFY(CargarCroquis(3));
    QCOMPARE(RegCroquis.TipoComuna, std::int16_t(-1));
    QCOMPARE(RegCroquis.TipoEscomesa, std::int16_t(0));
    QCOMPARE(RegCroquis.Descripcion, QString("vella"));
    QCOMPARE(RegProyecto.Direccion, QString("Major"));
    QCOMPARE(RegProyecto.Cliente, QString("b h"));
    QCOMPARE(RegEmpresa.NombreEmpresa, QString("b empresa"));
    QCOMPARE(gIdCliente, 41);
    QVERIFY((*m_msgs)->requests().isEmpty());
}

// Reset clears the holder, the description, the date and the path, and sets the customer id to -1.
// It keeps the kind at -1 and leaves the company and technician as they were.
void TestCroquisRecord::resetLeavesKindsAndSnapshots() {
    fillSketch("a");
    InicializarVariablesCroquis();
    QCOMPARE(gIdCliente, -1);
    QVERIFY(RegProyecto.Cliente.isEmpty() && RegProyecto.Telefono.isEmpty());
    QVERIFY(RegCroquis.Descripcion.isEmpty() && RegCroquis.Fecha.isEmpty());
    QVERIFY(RutaImatgeCroquis.isEmpty());
    QCOMPARE(RegCroquis.TipoComuna, std::int16_t(-1));
    QCOMPARE(RegEmpresa.NombreEmpresa, QString("a empresa"));
    QCOMPARE(RegTecnico.ExpeditTecnico, QString("a expedit"));
}

// Sketch 7 three times when the highest number is 12: 13, 14 and 15, each
// equal to 7 column for column; the bar ends at 4 of 4.
void TestCroquisRecord::copiesFollowTheHighestNumber() {
    // Registers the routines that ProjectCopies needs before it can copy the sketch type.
    registerProjectCopyRoutines();
    fillSketch("a");
    QVERIFY(GrabarCroquis(7));
    fillSketch("b");
    QVERIFY(GrabarCroquis(12));
    QList<QPair<int, int>> progress;
    QVERIFY(ProjectCopies::crearCopias(TipoCroquis, 7, 3, [&progress](int value, int maximum) {
        progress << qMakePair(value, maximum);
    }));
    // Three copies, and the progress ends at 4 of 4.
    QCOMPARE(progress.last(), qMakePair(4, 4));
    // A stored row is a list of column/value pairs with the number first. Dropping it leaves the
    // columns that every copy must match.
    auto source = storedRow("Croquis", 7);
    source.removeFirst(); // the number
    for (const int n : {13, 14, 15}) {
        auto copy = storedRow("Croquis", n);
        QVERIFY(!copy.isEmpty());
        QCOMPARE(copy.takeFirst().second.toInt(), n);
        QCOMPARE(copy, source);
    }
    // Two saved sketches plus three copies give 5 rows.
    QCOMPARE(Db::query("SELECT COUNT(*) AS n FROM Croquis").value("n").toInt(), 5);
    QVERIFY((*m_msgs)->requests().isEmpty());
}

void TestCroquisRecord::search_data() {
    QTest::addColumn<bool>("byAddress");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ids");
    // 1 Josep Solé, Major 5 2 1; 2 100% Gas_SL, Major 15; 3 L'Hospitalet, Nou;
    // 4 nothing but its number.
    QTest::newRow("empty lists every row") << false << "" << QList<int>{1, 2, 3, 4};
    QTest::newRow("empty by address too") << true << "" << QList<int>{1, 2, 3, 4};
    QTest::newRow("accents and case ignored") << false << "JOSEP SOLE" << QList<int>{1};
    // "%" and "_" match only themselves: "G_s" would find "Gas" if "_" stood for any one letter.
    QTest::newRow("percent is literal") << false << "%" << QList<int>{2};
    QTest::newRow("underscore is literal") << false << "_" << QList<int>{2};
    QTest::newRow("underscore stands for no letter") << false << "G_s" << QList<int>{};
    QTest::newRow("quote") << false << "l'h" << QList<int>{3};
    // In address searches the blank and the comma between street and number make no difference.
    QTest::newRow("street and number") << true << "Major 5" << QList<int>{1};
    QTest::newRow("without the blank") << true << "Major5" << QList<int>{1};
    QTest::newRow("with a comma") << true << "major, 5" << QList<int>{1};
    // Row 2's "%" is in its name, not its address, so an address search finds nothing.
    QTest::newRow("percent in the name only") << true << "%" << QList<int>{};
    QTest::newRow("number floor door") << true << "5 2 1" << QList<int>{1};
    // "major" finds both Major rows (1 and 2) and not row 3, on Nou.
    QTest::newRow("street alone") << true << "major" << QList<int>{1, 2};
}

void TestCroquisRecord::search() {
    QFETCH(bool, byAddress);
    QFETCH(QString, text);
    QFETCH(QList<int>, ids);
    // Row 4 has only its number, so only the empty search lists it.
    QVERIFY(Db::exec("INSERT INTO Croquis (IdProyecto, Cliente, Direccion, Num, Piso, Puerta) "
                     "VALUES (1, 'Josep Solé', 'Major', '5', '2', '1'), "
                     "(2, '100% Gas_SL', 'Major', '15', NULL, NULL), "
                     "(3, 'L''Hospitalet', 'Nou', NULL, NULL, NULL), "
                     "(4, NULL, NULL, NULL, NULL, NULL)"));
    QCOMPARE(listed(byAddress ? SearchField::Adreca : SearchField::Nom, text), ids);
}

void TestCroquisRecord::searchOrderAndColumns() {
    QVERIFY(
        Db::exec("INSERT INTO Croquis (IdProyecto, Fecha, Cliente, CodigoPostal, Poblacion) "
                 "VALUES (2, '3 de maig', 'B', '08001', 'Barcelona'), (9, NULL, 'A', NULL, NULL)"));
    // Descending order puts sketch 9 before 2.
    const Statement s = frmListaCroquis::consulta(SearchField::Nom, SortOrder::Descendent, "");
    PagedQuery q;
    QVERIFY(q.start(Db::cn(), s));
    QStringList rows;
    q.read(10, [&rows](const QSqlQuery& row) {
        QStringList cells;
        for (int i = 0; i < 9; ++i)
            cells << row.value(i).toString();
        rows << cells.join('|');
    });
    // A NULL column reads as an empty cell. The date is the second of the nine columns, and the
    // postal code and town are the last two.
    QCOMPARE(rows, QStringList({"9||A||||||", "2|3 de maig|B|||||08001|Barcelona"}));
}

QTEST_MAIN(TestCroquisRecord)
#include "tst_croquis_record.moc"
