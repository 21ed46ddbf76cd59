// The sheets of the common-installation and service-line certificates
// exported to PDF from a stored certificate whose texts run to the form's
// maximum lengths, and read back.

#include "../../reports/ReportTestTools.h"
#include "KeptReports.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/comuna/ProyectoComuna.h"
#include "certificates/escomesa/ProyectoEscomesa.h"
#include "certificates/shared/RegComunaEscomesa.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "masterdata/DatosEmpresa.h"
#include "masterdata/DatosTecnico.h"
#include "reports/ReportWindow.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace ReportTestTools;

namespace {

// A text of exactly `length` characters starting with `start`.
QString ofLength(const QString& start, int length) {
    QString text = start;
    // Appends the seven-character chunk " Vallès" until the text is at least as long as asked. For
    // ofLength("Pere Vila Roca", 50), 14 characters grow to 21, 28, 35, 42, 49 and then 56.
    while (text.size() < length)
        text += QStringLiteral(" Vallès");
    // Trims any overshoot, so 56 characters become exactly 50. It also cuts a start that is
    // already longer than the length asked.
    return text.left(length);
}

// Stores certificate 57 of the type with every text at its box's limit.
void storeCertificate(int tipo) {
    // The type's reset runs first, so every member set below replaces a start value and is not
    // overwritten by it.
    if (tipo == TipoComuna)
        InicializarVariablesComuna();
    else
        InicializarVariablesEscomesa();
    auto& e = RegEmpresa;
    e.NombreEmpresa = ofLength("Instal·lacions de Gas del Maresme", 50);
    e.NifEmpresa = "B12345674";
    e.ReicEmpresa = "000004321";
    e.CategoriaEmpresa = "A";
    e.InscritaEmpresa = "Registre d'empreses de Catalunya";
    e.ViaEmpresa = "Carrer";
    e.DireccionEmpresa = "de la Indústria";
    e.NumEmpresa = "14";
    e.CodigoPostalEmpresa = "08401";
    e.PoblacionEmpresa = "Granollers";
    e.TelefonoEmpresa = "938700000";
    e.EmailEmpresa = "info@gasmaresme.example";
    auto& t = RegTecnico;
    t.NombreTecnico = ofLength("Pere Vila Roca", 50);
    t.NifTecnico = "12345678Z";
    t.CarnetTecnico = "IG-5521";
    t.CategoriaTecnico = "A";
    t.ExpeditTecnico = "Generalitat de Catalunya";
    t.IdentificadorSoldador = "PE-778899";
    t.ExpeditSoldador = "Entitat acreditadora";
    auto& r = RegProyecto;
    r.Fecha = "07/02/2025";
    r.Realizado = -1;
    gIdCliente = 1;
    // The sheets are searched only for the leading words of these padded texts. What the
    // full-length texts can break is the export itself, or the single-page check in sheets().
    r.Cliente = ofLength("Comunitat de Propietaris Riera", 50);
    r.NifTitular = ofLength("H12345678", 50);
    r.Via = "Avinguda";
    r.DescVia = "Avinguda";
    r.IdVia = "av.";
    r.Direccion = ofLength("de la Riera de Sant Cugat", 50);
    r.Num = "145bi";
    r.Esc = "Esc A";
    r.Piso = "Àtic";
    r.Puerta = "2a B";
    r.Bloque = ofLength("Bloc Llevant", 20);
    r.CodigoPostal = "08190";
    r.Poblacion = ofLength("Sant Cugat del Vallès", 50);
    r.IdPob = "081904";
    r.Telefono = ofLength("935 555 555 / 600 000 000", 50);
    r.NombreRepre = ofLength("Jordi Puig Mas", 50);
    r.DniRepre = ofLength("45678912K", 50);
    r.GN = -1;
    r.Domestico = -1;
    r.Canalitzat = -1;
    r.Une60670 = 1;
    r.ResistenciaMecanica = "0,065";
    r.Duracion1 = "24";
    r.PresionEntrada = 0.4;
    r.Duracion2 = "1,5";
    r.Croquis = 1;
    r.Observs = ofLength("Prova feta amb el conjunt de regulació", 100);
    r.Municipio = "Sant Cugat del Vallès";
    r.Provincia = "Barcelona";
    auto& c = RegComunaEscomesa;
    // Shown on the sheet as "1.234,50": a point between thousands, a comma before the two
    // decimals.
    c.PotenciaDiseño = 1234.5;
    c.NumInstalaciones = 32;
    // Campo2 and Campo3 appear on sheet 1 as "Núm. 12" and "Núm. 15". Campo6, at 20, appears as
    // "habitatges: 20" or "instal·lacions: 20".
    c.Campo2 = 12;
    c.Campo3 = 15;
    c.Campo5 = 12;
    c.Campo6 = 20;
    c.MOPEntrada = "0,4";
    c.MOPSalida = "0,05";
    c.Planol = 1;
    c.Tecnica = 1;
    c.Enterrada = -1;
    c.MaterialPe100 = -1;
    c.PresionServicio = 0.4;
    c.Diametro = 90;
    c.Sdr = 11;
    // Both types save under project 57, the number the exported files are named after, as in
    // "57_Comuna1.pdf".
    QVERIFY(tipo == TipoComuna ? GrabarProyectoComuna(57) : GrabarProyectoEscomesa(57));
}

} // namespace

// init and cleanup run around every data row, so each row gets a fresh program folder, database
// and output folder, and cleared globals.
class TestComunaEscomesaSheets : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sheets_data();
    void sheets();

private:
    // Program folder the test database is opened in. It is dropped only after the database is
    // closed.
    std::unique_ptr<TestProgramFolder> m_folder;
    // Empty folder that must receive exactly one PDF per row.
    std::unique_ptr<QTemporaryDir> m_out;
};

void TestComunaEscomesaSheets::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_out = std::make_unique<QTemporaryDir>();
    // The records and EsNova are globals, so clearing them keeps one row's values or new-building
    // mark out of the next row.
    RegProyecto = {};
    RegComunaEscomesa = {};
    EsNova = false;
}

void TestComunaEscomesaSheets::cleanup() {
    // The database is closed before its folder and the output folder are removed.
    Db::close();
    m_out.reset();
    m_folder.reset();
}

void TestComunaEscomesaSheets::sheets_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("nova");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("expected");
    // Texts every sheet of both types must show. Each row adds the texts its own sheet carries.
    const QStringList every = {"Instal·lacions de Gas del Maresme",
                               "Comunitat de Propietaris Riera",
                               "Jordi Puig Mas",
                               "de la Riera de Sant Cugat",
                               "Sant Cugat del Vallès",
                               "1.234,50",
                               "32",
                               "MOP d'entrada (bar)",
                               "0,4",
                               "0,05",
                               "07/02/2025"};
    const QStringList sheet1 =
        every + QStringList{"Full 1 de 2",          "Núm. 12",        "Núm. 15",       "PE-778899",
                            "Entitat acreditadora", "durada de 24 h", "Prova feta amb"};
    // With EsNova set, sheet 1 is the only sheet ("Full 1 de 1") and carries the new-building
    // wording and holder title.
    const QStringList nova = every + QStringList{"Full 1 de 1", "de nova construcció",
                                                 "TITULAR-PROMOTOR DE LA NOVA EDIFICACIÓ"};
    const QStringList sheet2 =
        every + QStringList{"Full 2 de 2",    "Bloc Llevant", "081904",
                            "Avinguda (av.)", "Barcelona",    "DECLARACIÓ DEL TITULAR"};
    const int comuna = TipoComuna;
    const int escomesa = TipoEscomesa;
    QTest::newRow("common, sheet 1")
        << comuna << "frmRptComuna" << false << "_Comuna1.pdf"
        << sheet1 + QStringList{"habitatges: 20", "0,065", "pressió d'entrada 0,4 bar"};
    QTest::newRow("common, new building")
        << comuna << "frmRptComuna" << true << "_Comuna1.pdf" << nova;
    QTest::newRow("common, sheet 2")
        << comuna << "frmRptComuna2" << false << "_Comuna2.pdf" << sheet2;
    QTest::newRow("service line, sheet 1")
        << escomesa << "frmRptEscomesa" << false << "_Escomesa1.pdf"
        << sheet1 + QStringList{"instal·lacions: 20", "0,065 bar", "90", "11"};
    QTest::newRow("service line, new building")
        << escomesa << "frmRptEscomesa" << true << "_Escomesa1.pdf" << nova;
    QTest::newRow("service line, sheet 2")
        << escomesa << "frmRptEscomesa2" << false << "_Escomesa2.pdf" << sheet2;
}

void TestComunaEscomesaSheets::sheets() {
    QFETCH(int, tipo);
    QFETCH(QString, window);
    QFETCH(bool, nova);
    QFETCH(QString, suffix);
    QFETCH(QStringList, expected);
    storeCertificate(tipo);
    // EsNova is set only after the save. The stored certificate is therefore the same for both
    // variants of a type, and only the global differs when printing.
    EsNova = nova;
    const ReportStatus status =
        ReportWindow::get(window)->ImprimirReport(57, 1, " " + m_out->path() + " ", QString());
    QVERIFY2(status, qPrintable(status.message()));
    const QString path = m_out->path() + "/57" + suffix;
    // Exactly one file must be written, so each window exports its own sheet only, named after
    // project 57.
    QCOMPARE(filesIn(m_out->path()), QStringList{"57" + suffix});
    const PdfInfo info = pdfInfo(path);
    // Even with every text at its limit, the sheet must stay one A4 portrait page.
    QCOMPARE(info.pages, 1);
    QVERIFY(isA4Portrait(info));
    // New-building rows are kept under an "N" prefix, as "N57_Comuna1.pdf". Otherwise they would
    // share a name with the ordinary sheet 1 of the same type.
    keepReport(path, QString(nova ? "N" : "") + "57" + suffix);
    const QString text = pdfText(path);
    // On failure the message names the missing value and prints the whole extracted text.
    for (const QString& value : expected)
        QVERIFY2(text.contains(value), qPrintable(value + " not in:\n" + text));
}

QTEST_MAIN(TestComunaEscomesaSheets)
#include "tst_comuna_escomesa_sheets.moc"
