// The inspection sheets over stored projects, exported to PDF and read back:
// every variant's sheets, each value at its form's greatest length.

#include "../../reports/ReportTestTools.h"
#include "InspeccionFixture.h"
#include "KeptReports.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/inspeccion/ProyectoInspeccion.h"
#include "certificates/shared/ProjectSheets.h"
#include "reports/ReportWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace ReportTestTools;

namespace {

// A text of exactly `length` characters from a realistic phrase.
QString atLength(const QString& phrase, int length) {
    // The repeat count length / size + 1 always yields more than `length` characters. For example,
    // the 33-character "Barcelona Província de Catalunya " at 50 is repeated 2 times (66
    // characters) and cut to 50. trimmed() then drops blanks at either end, so a cut that ends on
    // a space gives one character fewer.
    return phrase.repeated(length / phrase.size() + 1).left(length).trimmed();
}

// A stored inspection with every value its forms let a user type, at full
// length.
void fillAtFullLength() {
    // Writes straight into the shared records that GrabarProyectoInspeccion(7) or
    // GrabarProyectoInspeccionComuna(7) then stores, and the test reads RegProyecto back
    // afterwards as the values each sheet must show.
    auto& r = RegProyecto;
    auto& i = RegInspeccion;
    r.Fecha = "07/02/2025";
    r.Cliente = atLength("Comunitat de Propietaris Rambla ", 50);
    r.NifTitular = "H12345678";
    r.Via = "Avinguda";
    r.Direccion = atLength("de la Mare de Déu de Montserrat ", 50);
    r.Num = "128-B";
    r.Esc = "Esc A";
    r.Piso = "12è";
    r.Puerta = "3a";
    r.CodigoPostal = "08401";
    r.Poblacion = atLength("Sant Vicenç dels Horts i Vallirana ", 50);
    r.Provincia = atLength("Barcelona Província de Catalunya ", 50);
    r.Telefono = atLength("938 700 000 / 600 000 000 ", 50);
    r.GN = -1;
    r.Comercial = -1;
    r.PotenciaNominal = 71.5;
    r.Observs = atLength("Cal revisar la ventilació superior de la cuina. ", 200);
    for (int line = 0; line < 9; ++line) {
        r.Cantidad[line] = static_cast<std::int16_t>(line + 1);
        r.Tipo[line] = "CT";
        r.Contraseña[line] = atLength(QString("MARCA%1 MODEL ").arg(line + 1), 30);
        r.Potencia[line] = 20 + line;
        r.PotenciaKcal[line] = (20 + line) * 860;
    }
    // Each anomaly list marks its last entry, so sheet 2 must name the 1-based position: index 8
    // of AnomaPrc gives "IPa9", index 9 of AnomaSecB gives "ISb10", index 3 of AnomaFuncPrc gives
    // "AP4". The marked first entries show up as "P1" and "CP1" in the other variants.
    i.AnomaPrc = {1, 0, 0, 0, 0, 0, 0, 0, 1};
    i.AnomaSecA = {0, 1, 0, 0, 0, 0, 0, 0, 1};
    i.AnomaSecB = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    i.AnomaFuncPrc = {0, 0, 0, 1};
    i.AnomaFuncSec = {0, 0, 0, 0, 0, 0, 0, 1};
    i.InspeDefectos = -1;
    i.InspeParcFuera = -1;
    i.InspeCorreccion = "6 mesos";
    // A 22-character code repeated and cut to the box's 50 characters; only the first sheet of the
    // main inspection is expected to show it.
    i.NumCups = atLength("ES0031405412345678JN0F", 50);
    RegEmpresa.NombreEmpresa = "Instal·lacions Gasmar, SL";
    RegEmpresa.PoblacionEmpresa = "Granollers";
    RegTecnico.NombreTecnico = "Pere Vila Roca";
    gIdCliente = 1;
}

} // namespace

class TestInspeccionSheets : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    // Holds the exported PDFs for one test function; a fresh directory is made in init and removed
    // in cleanup.
    std::unique_ptr<QTemporaryDir> m_out;

private slots:
    // Clears the shared records and EsReceptora5 before each data row, so one row's values never
    // carry into the next.
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY(openTestDatabase(*m_folder));
        m_out = std::make_unique<QTemporaryDir>();
        RegProyecto = {};
        RegInspeccion = {};
        EsReceptora5 = false;
    }
    // Closes the database before removing the folder it was opened from.
    void cleanup() {
        Db::close();
        m_out.reset();
        m_folder.reset();
    }

    void sheetsOfEachVariant_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("above5Bar");
        QTest::addColumn<QStringList>("suffixes");
        // Each entry is a "|"-separated list of texts that one sheet must contain, in the same
        // order as the suffixes.
        QTest::addColumn<QStringList>("expected"); // besides the common values, by sheet
        QTest::newRow("receiving up to 5 bar")
            << int(TipoInspeccion) << false
            << QStringList{"_InspeccioRec1.pdf", "_InspeccioRec2.pdf", "_InspeccioRec3.pdf"}
            << QStringList{"CUPS|MARCA9 MODEL|MARCA1 MODEL|22.360,00|28,00|Full 1 de 3|71,5",
                           "IPa9|ISa9|ISb10|AP4|AS8|Full 2 de 3",
                           "ANOMALIES PRINCIPALS|ANOMALIES SECUNDÀRIES|Full 3 de 3"};
        // Above 5 bar the same inspection type gives only two sheets and has no notes sheet.
        QTest::newRow("receiving above 5 bar")
            << int(TipoInspeccion) << true
            << QStringList{"_InspeccioRec1.pdf", "_InspeccioRec2.pdf"}
            << QStringList{"superior a 5 bar|CUPS|Full 1 de 2", "P1|S9|Full 2 de 2"};
        QTest::newRow("common") << int(TipoInspeccionComuna) << false
                                << QStringList{"_InspeccioCom1.pdf", "_InspeccioCom2.pdf"}
                                << QStringList{"Instal·lació comuna|Full 1 de 2", "CP1|CS9"};
    }
    void sheetsOfEachVariant() {
        QFETCH(int, tipo);
        QFETCH(bool, above5Bar);
        QFETCH(QStringList, suffixes);
        QFETCH(QStringList, expected);
        fillAtFullLength();
        EsReceptora5 = above5Bar;
        // Project number 7 is used for storing, for asking for the sheets and in the file name
        // built below, so all three must agree.
        QVERIFY(tipo == TipoInspeccion ? GrabarProyectoInspeccion(7)
                                       : GrabarProyectoInspeccionComuna(7));
        ProjectSheets::ProjectFlags flags;
        // The flags must match EsReceptora5, or the sheet list would not match the variant that
        // was stored.
        flags.esReceptora5 = above5Bar;
        const auto sheets = ProjectSheets::sheetsForProject(tipo, 7, flags);
        QCOMPARE(sheets.size(), suffixes.size());
        const auto& r = RegProyecto;
        for (int s = 0; s < sheets.size(); ++s) {
            QCOMPARE(sheets[s].pdfSuffix, suffixes[s]);
            ReportWindow* window = ReportWindow::get(sheets[s].window);
            QVERIFY(window);
            const ReportStatus status = window->ImprimirReport(sheets[s].args, 1, m_out->path());
            QVERIFY2(status, qPrintable(status.message()));
            // The report writes its PDF as <output dir>/<project number><suffix>, for example
            // ".../7_InspeccioRec1.pdf".
            const QString path = m_out->path() + "/7" + suffixes[s];
            QVERIFY(QFile::exists(path));
            // Keeps a copy of each exported PDF beyond the temporary directory's life.
            keepReport(path);
            const PdfInfo info = pdfInfo(path);
            QCOMPARE(info.pages, 1);
            QVERIFY(isA4Portrait(info));
            const QString text = pdfText(path).simplified();
            QStringList values = expected[s].split('|');
            // The third sheet, which holds the notes, is checked only against its own headings.
            if (!suffixes[s].endsWith("3.pdf")) // the notes carry no data
                values << r.Cliente << r.Direccion << r.Poblacion << r.Fecha;
            if (suffixes[s].endsWith("1.pdf"))
                values << r.Provincia << r.Telefono << r.NifTitular << "Instal·lacions Gasmar, SL"
                       << "Pere Vila Roca"
                       << "6 mesos" << r.Observs.simplified();
            // Only the main inspection's first sheet carries the supply point code; the common
            // variant has none.
            if (suffixes[s].endsWith("1.pdf") && tipo == TipoInspeccion)
                values << RegInspeccion.NumCups;
            // A long value wraps inside its box: every word of it is there.
            for (const QString& value : values)
                for (const QString& word : value.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    QVERIFY2(text.contains(word), qPrintable(value + " not in " + suffixes[s]));
        }
    }
};

QTEST_MAIN(TestInspeccionSheets)
#include "tst_inspeccion_sheets.moc"
