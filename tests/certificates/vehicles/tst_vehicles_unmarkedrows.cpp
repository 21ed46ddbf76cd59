// A vehicle row that nobody marked with EsCertGLP is an installation: one
// another program writes without the column, or with Null in it, and one the
// form's save adds again after another program deleted it under the open
// form. The installations' list and its search show it; the reviews' do not.

#include "../FormBench.h"
#include "../FormDriver.h"
#include "OtherProgram.h"

#include "certificates/shared/CertificateType.h"
#include "common/Globals.h"
#include "database/PagedQuery.h"
#include "database/SearchColumns.h"
#include "database/TableRebuild.h"
#include "masterdata/DatosTecnico.h"
#include "projects/ProjectListQuery.h"

#include <QtTest>

namespace {

// The numbers the type's list shows for a search by name.
QList<int> listed(int tipo, const QString& text = {}) {
    using namespace ProjectListQuery;
    // Builds the list statement for tipo, searching the Nom field in ascending order; an empty
    // text lists every row of the type, as the tests below show. A single page of up to 1000 rows
    // holds every row these tests make.
    const Statement statement = build(tipo, SearchField::Nom, SortOrder::Ascendent, text);
    const Db::Rows rows = Db::query(PagedQuery::pageSql(statement, 1000, false), statement.params);
    QList<int> ids;
    for (int i = 0; i < rows.count(); ++i)
        ids << rows.value(i, "Id").toInt();
    return ids;
}

// Reads the stored mark as is, so a Null stays a null QVariant and is not confused with 0.
QVariant markOf(int proId) {
    return Db::query("SELECT EsCertGLP FROM VehiclesEsbarjo WHERE ProId = ?", {proId})
        .value("EsCertGLP");
}

} // namespace

class TestVehiclesUnmarkedRows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void anotherProgramsRowIsAnInstallation_data();
    void anotherProgramsRowIsAnInstallation();
    void aSaveAddsADeletedRowAsAnInstallation_data();
    void aSaveAddsADeletedRowAsAnInstallation();

private:
    // Opened in init and closed in cleanup, so each test gets a freshly opened bench whose
    // scripted messages it answers.
    FormBench m_bench;
};

void TestVehiclesUnmarkedRows::init() {
    QVERIFY(m_bench.open());
}

void TestVehiclesUnmarkedRows::cleanup() {
    m_bench.close();
}

void TestVehiclesUnmarkedRows::anotherProgramsRowIsAnInstallation_data() {
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QVariant>("mark");
    // Leaving the column out must give 0 through the table's default, while an explicit NULL stays
    // Null.
    QTest::newRow("without the column")
        << "INSERT INTO VehiclesEsbarjo (ProId, CliNom) VALUES (7, 'Marta Soler')" << QVariant(0);
    QTest::newRow("with Null in it")
        << "INSERT INTO VehiclesEsbarjo (ProId, CliNom, EsCertGLP) VALUES (7, 'Marta Soler', "
           "NULL)"
        << QVariant();
}

void TestVehiclesUnmarkedRows::anotherProgramsRowIsAnInstallation() {
    QFETCH(QString, insert);
    QFETCH(QVariant, mark);
    OtherProgram other(RutaBD);
    // Row 7 is the unmarked row under test; row 8, marked -1, gives the reviews' list a row to
    // show.
    QVERIFY2(other.run(insert), qPrintable(other.error()));
    QVERIFY2(other.run("INSERT INTO VehiclesEsbarjo (ProId, CliNom, EsCertGLP) VALUES "
                       "(8, 'Marta Vidal', -1)"),
             qPrintable(other.error()));

    // Null-ness is compared first, since a null QVariant's toInt would also give 0.
    QCOMPARE(markOf(7).isNull(), mark.isNull());
    if (!mark.isNull())
        QCOMPARE(markOf(7).toInt(), mark.toInt());
    QCOMPARE(listed(TipoVehiclesEsbarjo), QList<int>{7});
    // The search finds Soler in lower case; the reviews' search must not find row 7 even though
    // its name matches.
    QCOMPARE(listed(TipoVehiclesEsbarjo, "soler"), QList<int>{7});
    QCOMPARE(listed(TipoRevisionGLPVehicles), QList<int>{8});
    QCOMPARE(listed(TipoRevisionGLPVehicles, "soler"), QList<int>());
}

void TestVehiclesUnmarkedRows::aSaveAddsADeletedRowAsAnInstallation_data() {
    QTest::addColumn<bool>("columnDefault");
    QTest::newRow("column with its default") << true;
    // The save itself marks the row it adds.
    QTest::newRow("column without a default") << false;
}

void TestVehiclesUnmarkedRows::aSaveAddsADeletedRowAsAnInstallation() {
    QFETCH(bool, columnDefault);
    // Rebuilds VehiclesEsbarjo with EsCertGLP's default cleared, so a row added without the column
    // would be Null unless the save writes the mark itself.
    if (!columnDefault) {
        auto columns = readColumns(Db::cn(), "VehiclesEsbarjo");
        QVERIFY(columns);
        for (SqlColumn& c : *columns)
            if (c.name == "EsCertGLP")
                c.defaultValue.clear();
        Db::Error error;
        QVERIFY2(rebuildTable(Db::cn(), "VehiclesEsbarjo", *columns, &error),
                 qPrintable(error.description));
        // The search copies follow the rebuilt table again, as after the
        // upkeep.
        SearchColumns::AgregarCamposCerca();
    }
    // This is the client that the row's CliId points to.
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular) VALUES (1, 'Anna Puig')"));
    // Inserts a complete installation row, marked 0, with one appliance at position 0, for the
    // form to open.
    QVERIFY(Db::exec(
        "INSERT INTO VehiclesEsbarjo (ProId, ProData, CliId, CliNom, CliNif, CliTelefon, CliMobil, "
        "CliEmail, CliWeb, CliDirTipus, CliDirNom, CliDirNum, CliDirPis, CliDirCP, "
        "CliDirPoblacio, EmpId, EmpNom, EmpNif, EmpTelefon, EmpEmail, EmpDirTipus, EmpDirNom, "
        "EmpDirNum, EmpDirPis, EmpDirCP, EmpDirPoblacio, TecId, TecNomCognom, TecNif, DecHaver, "
        "DecVehicle, DecCat, DecMat, DecBas, DecFab, DecMod, DecCon, DecDen, DecPressio, "
        "DecPotDiss, CerPressio, CerCroquis, CerAltra, CerAltraText, TipGas, EsCertGLP) VALUES "
        "(5, '02/03/2025', 1, 'Anna Puig', '', '', '', '', '', '', '', '', '', '', '', 0, "
        "'Empresa', '', '', '', '', '', '', '', '', '', 3, 'Pere Serra', '', 1, 1, '', '', '', "
        "'', '', '', '', '0,03 bar', 2.5, '0,05 bar', -1, 0, '', NULL, 0)"));
    QVERIFY(Db::exec("INSERT INTO VehiclesEsbarjoAparells (ProId, DecPosicio, DecAparell, "
                     "DecPotNom, DecEnvas, DecQuantitat) VALUES (5, 0, 'Cuina', 2.5, '', 1)"));
    // These are the globals the form reads on open: modify project 5 of the installation type,
    // with the technician named by the row's TecId and TecNomCognom.
    IdTecnico = 3;
    RegTecnico.NombreTecnico = "Pere Serra";
    Accion = AccionModificar;
    TipoCertificado = TipoVehiclesEsbarjo;
    NumProyecto = 5;
    FormDriver f(WindowRegistry::open(TipoVehiclesEsbarjo, WindowRegistry::Kind::DataForm));
    QVERIFY(f.form());

    OtherProgram other(RutaBD);
    // Another connection deletes the appliances and then the row while the form is open; the empty
    // list confirms both are gone.
    QVERIFY2(other.run("DELETE FROM VehiclesEsbarjoAparells WHERE ProId = 5; "
                       "DELETE FROM VehiclesEsbarjo WHERE ProId = 5"),
             qPrintable(other.error()));
    QCOMPARE(listed(TipoVehiclesEsbarjo), QList<int>());

    // Yes answers the save question, the only message the test expects.
    m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    // QTRY_VERIFY polls until the form has closed before the row is read back.
    QTRY_VERIFY(!f.isOpen());
    // The re-added row carries 0, not Null, in both data rows, so it is listed as an installation
    // and is found by the client's name.
    QVERIFY(!markOf(5).isNull());
    QCOMPARE(markOf(5).toInt(), 0);
    QCOMPARE(listed(TipoVehiclesEsbarjo), QList<int>{5});
    QCOMPARE(listed(TipoVehiclesEsbarjo, "puig"), QList<int>{5});
    QCOMPARE(listed(TipoRevisionGLPVehicles), QList<int>());
    QCOMPARE(m_bench.messages().messageTexts(), QStringList{"Vol guardar el Projecte Actual?"});
}

QTEST_MAIN(TestVehiclesUnmarkedRows)
#include "tst_vehicles_unmarkedrows.moc"
