/*
 * Tests the loaders CargarDatosEmpresa and CargarDatosTecnico, which copy the Empresa row and a
 * Tecnicos row into the globals RegEmpresa and RegTecnico. init opens a fresh database and resets
 * both globals, so no test sees an earlier snapshot. The company cases check how the street-type
 * id and the town id are derived, which columns are copied, and how the snapshot is cleared when
 * there is no row. The technician cases check the joined name, an id with no row, and the error
 * box shown when a table is missing.
 */
#include "MasterdataFixture.h"

#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "masterdata/DatosEmpresa.h"
#include "masterdata/DatosTecnico.h"

#include <QtTest>

#include <memory>

// Each slot runs between init and cleanup, and the *_data slots feed their namesakes.
class TestSnapshots : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void codigosEmpresa_data();
    void codigosEmpresa();
    void empresaCopiaCadaColumna();
    void sinEmpresaVaciaElSnapshot();
    void tecnico_data();
    void tecnico();
    void tecnicoSinFilaVaciaElSnapshot();
    void tablaQueFaltaDaLaCajaDeError();

private:
    void guardarEmpresa(const QVariant& via, const QVariant& cp, const QVariant& poblacion);
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestSnapshots::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    QVERIFY(prepararTablasMaestras());
    RegEmpresa = {};
    RegTecnico = {};
}

// The database is closed before its folder is removed.
void TestSnapshots::cleanup() {
    Db::close();
    m_folder.reset();
}

// Replaces the whole Empresa table with one row of id 1. The QVariant parameters let a null reach
// the database as SQL NULL.
void TestSnapshots::guardarEmpresa(const QVariant& via, const QVariant& cp,
                                   const QVariant& poblacion) {
    QVERIFY(Db::exec("DELETE FROM Empresa"));
    QVERIFY(Db::exec("INSERT INTO Empresa (IdEmpresa, nombre, via, codigopostal, poblacion) "
                     "VALUES (1, 'Gasos Nord', ?, ?, ?)",
                     {via, cp, poblacion}));
}

void TestSnapshots::codigosEmpresa_data() {
    QTest::addColumn<QVariant>("via");
    QTest::addColumn<QVariant>("cp");
    QTest::addColumn<QVariant>("poblacion");
    // Each street-type and town entry is a pipe-separated spec, split into columns when it is
    // inserted.
    QTest::addColumn<QStringList>("vias");        // "Id|Nombre"
    QTest::addColumn<QStringList>("poblaciones"); // "cp|codigo|nombre"
    QTest::addColumn<QString>("idVia");
    QTest::addColumn<QString>("idPob");

    // A default QVariant is null and is stored as SQL NULL.
    const QVariant null;
    // The abbreviation " pl. " has blanks on purpose, so the "abbreviation trimmed" row can expect
    // "pl.".
    const QStringList viasBase = {"c.|Carrer", "av.|Avinguda", " pl. |Plaça"};
    const QStringList unaPob = {"43201|43123|Reus"};
    QTest::newRow("via Null") << null << QVariant("43201") << QVariant("Reus") << viasBase << unaPob
                              << "c."
                              << "43123";
    QTest::newRow("via found") << QVariant("Avinguda") << QVariant("43201") << QVariant("Reus")
                               << viasBase << unaPob << "av."
                               << "43123";
    // The street-type name is matched after trimming and regardless of case.
    QTest::newRow("via trimmed, other case") << QVariant("  avinguda ") << QVariant("43201")
                                             << QVariant("Reus") << viasBase << unaPob << "av."
                                             << "43123";
    QTest::newRow("abbreviation trimmed")
        << QVariant("Plaça") << QVariant("43201") << QVariant("Reus") << viasBase << unaPob << "pl."
        << "43123";
    // An unknown street type falls back to the literal "c.".
    QTest::newRow("via unknown") << QVariant("Passeig") << QVariant("43201") << QVariant("Reus")
                                 << viasBase << unaPob << "c."
                                 << "43123";
    // Two rows share the name, so neither is chosen. The id is still "c." even though no row here
    // has that abbreviation, which shows the fallback is a fixed value rather than a row.
    QTest::newRow("via shared by two rows")
        << QVariant("Ronda") << QVariant("43201") << QVariant("Reus")
        << QStringList{"rda.|Ronda", "rd.|Ronda"} << unaPob << "c."
        << "43123";
    // With no town for the code, the id becomes the trimmed, upper-cased town name, a hyphen and
    // the postal code: " Girona " with 17001 gives "GIRONA-17001".
    QTest::newRow("no town with the code") << QVariant("Carrer") << QVariant("17001")
                                           << QVariant(" Girona ") << viasBase << unaPob << "c."
                                           << "GIRONA-17001";
    // The code is trimmed for the lookup only. The stored postal code stays " 43201 ", as the
    // later comparison with cp shows.
    QTest::newRow("code trimmed for the look-up") << QVariant("Carrer") << QVariant(" 43201 ")
                                                  << QVariant("Reus") << viasBase << unaPob << "c."
                                                  << "43123";
    // A code shared by two towns is ambiguous and also yields the name-and-code form,
    // "REUS-43201".
    QTest::newRow("two towns share the code")
        << QVariant("Carrer") << QVariant("43201") << QVariant("Reus") << viasBase
        << QStringList{"43201|43123|Reus", "43201|43999|Castellvell"} << "c."
        << "REUS-43201";
    // A town row found with a blank code is not used. The id is built from the stored name,
    // upper-cased.
    QTest::newRow("town code blank") << QVariant("Carrer") << QVariant("43201") << QVariant("reus")
                                     << viasBase << QStringList{"43201|  |Reus"} << "c."
                                     << "REUS-43201";
    // A null code gives an empty part after the hyphen: "REUS-".
    QTest::newRow("code Null") << QVariant("Carrer") << null << QVariant("Reus") << viasBase
                               << unaPob << "c."
                               << "REUS-";
    // Upper-casing handles accented letters: "Lleida Sèquia" becomes "LLEIDA SÈQUIA-25001".
    QTest::newRow("accented town in capitals")
        << QVariant("Carrer") << QVariant("25001") << QVariant("Lleida Sèquia") << viasBase
        << unaPob << "c."
        << "LLEIDA SÈQUIA-25001";
}

void TestSnapshots::codigosEmpresa() {
    QFETCH(QVariant, via);
    QFETCH(QVariant, cp);
    QFETCH(QVariant, poblacion);
    QFETCH(QStringList, vias);
    QFETCH(QStringList, poblaciones);
    QFETCH(QString, idVia);
    QFETCH(QString, idPob);
    for (const QString& v : vias)
        QVERIFY(anadirVia(v.section('|', 0, 0), v.section('|', 1, 1)));
    for (const QString& p : poblaciones)
        QVERIFY(anadirPoblacion(p.section('|', 0, 0), p.section('|', 1, 1), p.section('|', 2, 2)));
    guardarEmpresa(via, cp, poblacion);
    ScopedScriptedMessages messages;

    CargarDatosEmpresa();

    QCOMPARE(RegEmpresa.IdViaEmpresa, idVia);
    QCOMPARE(RegEmpresa.IdPobEmpresa, idPob);
    // The street type, town and postal code are copied as stored, untrimmed. A null becomes an
    // empty string.
    QCOMPARE(RegEmpresa.ViaEmpresa, via.toString());
    QCOMPARE(RegEmpresa.PoblacionEmpresa, poblacion.toString());
    QCOMPARE(RegEmpresa.CodigoPostalEmpresa, cp.toString());
    // Resolving the codes must not show any message box.
    QVERIFY(messages->requests().isEmpty());
}

void TestSnapshots::empresaCopiaCadaColumna() {
    QVERIFY(Db::exec(
        "INSERT INTO Empresa (IdEmpresa, nombre, dni, registro, categoria, via, calle, numero, "
        "escalera, piso, puerta, codigopostal, poblacion, telefono, inscrita, especialidad, "
        "campo1, "
        "movil, provincia) VALUES (1, 'nombre', 'dni', 'registro', 'IG-B', 'via', 'calle', "
        "'numero', 'escalera', 'piso', 'puerta', 'cp', 'pob', 'telefono', 'inscrita', 'esp', "
        "'mail', '600000000', 'Tarragona')"));
    CargarDatosEmpresa();
    // The expected snapshot is built in the order of DatosEmpresa's members. The street-type id is
    // "c." and the town id is "POB-cp", from the town "pob" and the code "cp". The movil and
    // provincia values appear nowhere in it.
    const DatosEmpresa esperado = {"nombre", "dni",    "registro", "IG-B",     "via",    "c.",
                                   "calle",  "numero", "escalera", "piso",     "puerta", "cp",
                                   "pob",    "POB-cp", "telefono", "inscrita", "esp",    "mail"};
    QCOMPARE(RegEmpresa, esperado);
}

// Stale values are set first to prove that a load with no Empresa row clears them instead of
// keeping them.
void TestSnapshots::sinEmpresaVaciaElSnapshot() {
    RegEmpresa.NombreEmpresa = QStringLiteral("Empresa d'abans");
    RegEmpresa.IdViaEmpresa = QStringLiteral("av.");
    ScopedScriptedMessages messages;
    CargarDatosEmpresa();
    QCOMPARE(RegEmpresa, DatosEmpresa{});
    QVERIFY(messages->requests().isEmpty());
}

// The technician name is Nombre, one blank, then Apellidos, with null read as empty and blanks
// kept. " Pere" and " " give " Pere  ".
void TestSnapshots::tecnico_data() {
    QTest::addColumn<QVariant>("nombre");
    QTest::addColumn<QVariant>("apellidos");
    QTest::addColumn<QString>("nombreTecnico");
    QTest::newRow("both") << QVariant("Anna") << QVariant("Puig Vila") << "Anna Puig Vila";
    QTest::newRow("surname Null") << QVariant("Anna") << QVariant() << "Anna ";
    QTest::newRow("both Null") << QVariant() << QVariant() << " ";
    QTest::newRow("blanks kept") << QVariant(" Pere") << QVariant(" ") << " Pere  ";
}

void TestSnapshots::tecnico() {
    QFETCH(QVariant, nombre);
    QFETCH(QVariant, apellidos);
    QFETCH(QString, nombreTecnico);
    QVERIFY(Db::exec("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, Carnet, Categoria, "
                     "Expedit1, Identificador, Expedit2) VALUES (3, ?, ?, '1X', 'C-9', 'IG-A', "
                     "'GENCAT', 'PE-1', 'ICICT')",
                     {nombre, apellidos}));
    CargarDatosTecnico(3);
    // The remaining fields are copied from their columns unchanged.
    const DatosTecnico esperado = {nombreTecnico, "1X", "C-9", "IG-A", "GENCAT", "PE-1", "ICICT"};
    QCOMPARE(RegTecnico, esperado);
}

void TestSnapshots::tecnicoSinFilaVaciaElSnapshot() {
    QVERIFY(
        Db::exec("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos) VALUES (1, 'Anna', 'Puig')"));
    CargarDatosTecnico(1);
    QCOMPARE(RegTecnico.NombreTecnico, QStringLiteral("Anna Puig"));
    // Loading an id with no row resets the snapshot to its default, so "Anna Puig" from the
    // previous call does not survive.
    CargarDatosTecnico(2); // a slot emptied in the company window
    QCOMPARE(RegTecnico, DatosTecnico{});
}

// With the table dropped, the query fails. The loader shows exactly one error box, titled with its
// own name, instead of failing silently.
void TestSnapshots::tablaQueFaltaDaLaCajaDeError() {
    QVERIFY(Db::exec("DROP TABLE Tecnicos"));
    ScopedScriptedMessages messages;
    CargarDatosTecnico(1);
    QCOMPARE(messages->requests().size(), 1);
    QCOMPARE(messages->lastMessage().title, QStringLiteral("Funciones - CargarDatosTecnico"));
    QVERIFY(messages->lastMessage().text.startsWith("Se ha producido el siguiente error:\r\n"));
    QCOMPARE(messages->lastMessage().style, 0);
}

QTEST_MAIN(TestSnapshots)
#include "tst_snapshots.moc"
