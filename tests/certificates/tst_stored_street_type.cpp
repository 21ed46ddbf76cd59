// A certificate reopened after its holder's street type changed shows and
// saves again the street type stored with its address, not the customer's
// new one beside the stored street.
#include "FormBench.h"

#include "certificates/croquis/RegCroquis.h"
#include "certificates/glp/RegGLP.h"
#include "certificates/inspeccion/RegInspeccion.h"
#include "certificates/marcha/RegMarcha.h"
#include "certificates/shared/CertificateType.h"
#include "certificates/shared/RegProyecto.h"
#include "certificates/vehicles/RegVehiclesEsbarjo.h"
#include "common/Globals.h"
#include "projects/ProjectOpening.h"

#include <QComboBox>

#include <functional>

namespace {

// One type: where it keeps the street type, the control that shows it, and
// the members a stored certificate needs to be accepted as it stands.
struct Case {
    // Shown as the data row's name in test output.
    const char* name;
    // Looked up with CertificateTypes::find, copied into TipoCertificado and passed to
    // AbrirProyectoParaModificar when the certificate is reopened.
    int tipo;
    // The two review rows have the same tipo and differ only here (1 and 2) and in what their
    // complete sets.
    int variant; // TipoRevision of a review
    // The row is read back from this table, matching this key column against the number the
    // certificate was saved under.
    QString table;
    QString key;
    // Vehicle types keep the street type in CliDirTipus and the street in CliDirNom; all the
    // others use Via and Direccion.
    QString viaColumn;
    QString streetColumn;
    QString combo;  // empty: the form shows no street type
    QString stored; // the street type as the type stores it
    // Runs after the type's reset and before the first save. It fills the globals the form's
    // checks read so the reopened certificate's Acceptar goes through unchanged.
    std::function<void()> complete;
};

// The stored street type "Avinguda" and street "Diagonal" differ from customer 1's 'av.' and
// 'Nova' inserted in init. The comparisons at the end can therefore tell the stored address from
// the customer's.
void holder() {
    gIdCliente = 1;
    RegProyecto.Via = QStringLiteral("Avinguda");
    RegProyecto.Direccion = QStringLiteral("Diagonal");
}

// Shared by the individual, common installation and service line rows. The holder's address comes
// first, then the flags and values those types' checks read.
void installation() {
    holder();
    ProjectRecord& r = RegProyecto;
    // The chained assignment gives all six flags -1.
    r.Realizado = r.GN = r.Domestico = r.Canalitzat = r.Une60620 = r.Croquis = -1;
    r.PotenciaNominal = 12;
    r.ResistenciaMecanica = QStringLiteral("0,05");
    r.Duracion1 = QStringLiteral("1");
}

void inspection() {
    holder();
    RegProyecto.GN = RegProyecto.Domestico = -1;
    RegProyecto.PotenciaNominal = 12;
    RegInspeccion.InspeFavorable = RegInspeccion.InspeEnServicio = -1;
}

void lpg() {
    holder();
    RegGLP.Nueva = -1;
    RegGLP.PresionMaxima = RegGLP.NumeroEnvases = RegGLP.CapacidadEnvases = 1;
    RegGLP.CapacidadTotal = 1;
}

// The vehicle record keeps its holder in its own members (CliId, CliNom, CliDirTipus, CliDirNom),
// so neither holder() nor gIdCliente is used here.
void vehicle() {
    auto& v = RegVehiclesEsbarjo;
    v.CliId = 1;
    v.CliNom = QStringLiteral("Anna Puig");
    v.CliDirTipus = QStringLiteral("Avinguda");
    v.CliDirNom = QStringLiteral("Diagonal");
    v.DecHaver = v.DecVehicle = 1;
    v.TipGas = 2;
    v.DecPressio = v.CerPressio = QStringLiteral("0,05");
}

// The function-local static is built on the first call. The _data slot and the test both index it,
// so a row's index picks the same case in both.
const QList<Case>& cases() {
    static const QList<Case> list = {
        {"individual", TipoIndividual, 0, "Individual", "IdProyecto", "Via", "Direccion", "cboVia",
         "Avinguda", installation},
        {"common installation", TipoComuna, 0, "Comuna", "IdProyecto", "Via", "Direccion", "cboVia",
         "Avinguda", installation},
        {"service line", TipoEscomesa, 0, "Escomesa", "IdProyecto", "Via", "Direccion", "cboVia",
         "Avinguda", installation},
        {"review, gas and supply", TipoRevisionPeriodica, 1, "Revision", "IdProyecto", "Via",
         "Direccion", "cboVia", "Avinguda",
         [] {
             holder();
             RegProyecto.GN = RegProyecto.Envasat = RegProyecto.Une60620 = -1;
         }},
        {"review, distributor", TipoRevisionPeriodica, 2, "Revision", "IdProyecto", "Via",
         "Direccion", "cboVia", "Avinguda",
         [] {
             holder();
             RegProyecto.GN = RegProyecto.Une60620 = -1;
         }},
        {"commissioning", TipoMarcha, 0, "Marcha", "IdProyecto", "Via", "Direccion", "cboVia",
         "Avinguda",
         [] {
             holder();
             RegProyecto.GN = -1;
             RegMarcha.Nueva = -1;
             RegMarcha.NombreEmpresa = QStringLiteral("Agent");
             RegMarcha.NifEmpresa = QStringLiteral("12345678Z");
         }},
        {"receiving inspection", TipoInspeccion, 0, "Inspeccion", "IdProyecto", "Via", "Direccion",
         "cboVia", "Avinguda", inspection},
        {"common inspection", TipoInspeccionComuna, 0, "InspeccionComuna", "IdProyecto", "Via",
         "Direccion", "cboVia", "Avinguda", inspection},
        {"own-use LPG", TipoGLPPropio, 0, "GLPPropio", "IdProyecto", "Via", "Direccion", "cboVia",
         "Avinguda", lpg},
        {"LPG tanks", TipoGLPDepositos, 0, "GLPDepositos", "IdProyecto", "Via", "Direccion",
         "cboVia", "Avinguda", lpg},
        {"vehicle installation", TipoVehiclesEsbarjo, 0, "VehiclesEsbarjo", "ProId", "CliDirTipus",
         "CliDirNom", "cmbDirVia", "Avinguda", vehicle},
        {"vehicle LPG review", TipoRevisionGLPVehicles, 0, "VehiclesEsbarjo", "ProId",
         "CliDirTipus", "CliDirNom", "cmbDirVia", "Avinguda", vehicle},
        // The sketch keeps the customer's street-type code and shows none.
        {"sketch", TipoCroquis, 0, "Croquis", "IdProyecto", "Via", "Direccion", QString(), "av.",
         [] {
             // The sketch stores "av.", the customer's code before the update to 'pl.'. The final
             // check still fails if the form takes the customer's new code.
             gIdCliente = 1;
             RegProyecto.Via = QStringLiteral("av.");
             RegProyecto.Direccion = QStringLiteral("Diagonal");
             RegCroquis.TipoIndividual = -1;
         }},
    };
    return list;
}

} // namespace

// Each data row saves one certificate type with a street type, changes customer 1's street type,
// reopens and accepts the certificate, and checks the stored row.
class TestStoredStreetType : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void reopenedKeepsItsStreetType_data();
    void reopenedKeepsItsStreetType();

private:
    // Opened in init and closed in cleanup, so each data row starts from a bench with only
    // customer 1 in it.
    FormBench m_bench;
};

// Customer 1's street type is 'av.' and street 'Nova' before each row. The test changes the street
// type to 'pl.' only after the certificate is saved.
void TestStoredStreetType::init() {
    QVERIFY(m_bench.open());
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular, dni, tipusvia, direccion, numero) "
                     "VALUES (1, 'Anna Puig', '12345678Z', 'av.', 'Nova', '5')"));
    EsNova = false;
}

void TestStoredStreetType::cleanup() {
    m_bench.close();
}

// Each row carries only the index into cases(). The Case itself, with its std::function, never
// goes through QTest's data table.
void TestStoredStreetType::reopenedKeepsItsStreetType_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases()[i].name) << i;
}

// Saves the certificate with its stored street type, moves the customer to 'pl.', and reopens the
// certificate for modification. It then checks the shown street type, accepts, and reads the row
// back.
void TestStoredStreetType::reopenedKeepsItsStreetType() {
    QFETCH(int, index);
    const Case& c = cases()[index];
    const CertificateType* type = CertificateTypes::find(c.tipo);
    QVERIFY(type);
    TipoCertificado = c.tipo;
    TipoRevision = c.variant;
    // reset runs before complete, so the saved record holds only what complete sets on top of the
    // type's cleared values.
    type->reset();
    c.complete();
    // The number handed to save, and later used to reopen and query, starts at 0 for types with a
    // databaseKey and at 1 for the rest.
    std::int32_t number = type->databaseKey ? 0 : 1;
    QVERIFY(type->save(number));
    // After this update, a form that took the customer's street type would show and save 'pl.'
    // instead of the stored one.
    QVERIFY(Db::exec("UPDATE Clientes SET tipusvia = 'pl.' WHERE IdCliente = 1"));

    // NumProyecto and IdCroquis both get the number, so the sketch and the other types find it in
    // whichever global they read.
    Accion = AccionModificar;
    NumProyecto = IdCroquis = number;
    Db::Error error;
    FormDriver f(AbrirProyectoParaModificar(c.tipo, number, &error));
    QVERIFY2(f.isOpen(), qPrintable(error.description));
    // The sketch row has an empty combo name, so this check is skipped for it.
    if (!c.combo.isEmpty())
        QCOMPARE(f.find<QComboBox>(c.combo)->currentText(), c.stored);
    // Four "yes" answers are queued before Acceptar, enough for up to four questions it may ask.
    for (int i = 0; i < 4; ++i)
        m_bench.messages().answer(MsgAnswer::vbYes);
    f.click("cmdAcceptar");
    // QTRY_VERIFY2 keeps polling until the form closes. If it never does, every message shown is
    // joined with '|' into the failure text.
    QTRY_VERIFY2(!f.isOpen(), qPrintable(m_bench.messages().messageTexts().join('|')));

    // Db::ident wraps the case's table and key names before they go into the SQL text. The number
    // is bound as a parameter.
    const Db::Rows row = Db::query(
        "SELECT * FROM " + Db::ident(c.table) + " WHERE " + Db::ident(c.key) + " = ?", {number});
    // Exactly one row must exist under the number, so accepting the reopened certificate did not
    // add a second row.
    QCOMPARE(row.count(), 1);
    QCOMPARE(row.value(c.viaColumn).toString(), c.stored);
    QCOMPARE(row.value(c.streetColumn).toString(), QString("Diagonal"));
}

QTEST_MAIN(TestStoredStreetType)
#include "tst_stored_street_type.moc"
