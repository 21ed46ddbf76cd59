// The LPG sheets over stored projects: each exported to PDF, one A4 page, its
// values read back with pdftotext, the longest texts the windows allow
// included.

#include "../../reports/ReportTestTools.h"
#include "KeptReports.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/glp/ProyectoGLPDepositos.h"
#include "certificates/glp/ProyectoGLPPropio.h"
#include "certificates/glp/RegGLP.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "masterdata/DatosEmpresa.h"
#include "masterdata/DatosTecnico.h"
#include "reports/ReportWindow.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace ReportTestTools;

namespace {

// A text of exactly `length` characters, wide letters included, ending in a
// mark that shows when the end was cut.
QString longText(const QString& start, int length) {
    // The start word, then repeated four-character groups, cut to length - 1 and closed with Z,
    // gives exactly length characters even when the start is longer: ("S1", 20) gives "S1 Wàm Wàm
    // Wàm Wàm Z".
    QString s = start + QStringLiteral(" ");
    while (s.size() < length)
        s += QStringLiteral("Wàm ");
    s.truncate(length - 1);
    return s + QStringLiteral("Z");
}

// Resets and fills the four records and the client id with values the sheets print, texts at the
// longest lengths the windows allow; init saves them as project 5 and the data functions read them
// back as expected texts.
void fillProject() {
    auto& r = RegProyecto;
    r = {};
    r.Fecha = "07/02/2025";
    r.Cliente = longText("Càmping", 50);
    r.NifTitular = "87654321X";
    r.NombreRepre = longText("Repre", 50);
    r.DniRepre = "11223344B";
    r.Via = "Carrer";
    r.Direccion = longText("Adreça", 50);
    r.Num = "25";
    r.Esc = "B";
    r.Piso = "3r";
    r.Puerta = "2a";
    r.CodigoPostal = "08400";
    r.Poblacion = longText("Poblacio", 50);
    r.Provincia = "Barcelona";
    r.Telefono = "600111222";
    r.Observs = longText("Observacions", 200);
    RegEmpresa = {};
    RegEmpresa.NombreEmpresa = "Instal·lacions Gasmar, SL";
    RegEmpresa.NifEmpresa = "B12345674";
    RegEmpresa.PoblacionEmpresa = "Granollers";
    RegTecnico = {};
    RegTecnico.NombreTecnico = "Pere Vila Roca";
    RegTecnico.CarnetTecnico = "IG-5521";
    gIdCliente = 3;

    auto& g = RegGLP;
    g = {};
    // -1 is the yes a window stores in a yes/no member.
    g.Ampliacion = -1;
    g.PresionMaxima = 1.75;
    g.NumeroEnvases = 4;
    g.CapacidadEnvases = 12.5;
    g.Pruebas = {0, 1, 1, 0, 1, 0};
    g.PruebasOtras1 = longText("Prova", 100);
    g.Docs = {1, 0, 1, 0, 0, 1, 0};
    g.Certificados = longText("Certificat", 100);
    g.CapacidadTotal = 8.32;
    g.CategoriaDepositos = "A-2";
    g.Suministrador = longText("Subministra", 50);
    g.UsoColectivo = 1;
    g.EmpEnterrado = 1;
    g.FirmaMemoria = longText("Memoria", 100);
    // Only tanks 1 and 5 have a volume, which the sheet prints with a decimal comma as 2,45 and
    // 4,12.
    g.Volumen = {2.45, 0, 0, 0, 4.12};
    // The numbered prefix keeps each tank's texts apart, so a value printed in another tank's box
    // would still be found only if it is its own.
    for (int i = 0; i < GLPRecord::kTanks; ++i) {
        g.NumSerie[i] = longText(QString("S%1").arg(i + 1), 20);
        g.PlacaInstalacion[i] = longText(QString("P%1").arg(i + 1), 20);
        g.Fabricante[i] = longText(QString("F%1").arg(i + 1), 20);
        g.NumFabricacion[i] = longText(QString("N%1").arg(i + 1), 20);
        g.AnyoInstalacion[i] = "2024";
        g.AnyoFabricacion[i] = "2019";
    }
    g.PresionDisenyo[4] = 20;
    g.PresionPrueba[4] = 26.5;
    // All nine texts of one line share a value, and lines differ by their prefix.
    for (int j = 0; j < GLPRecord::kLines; ++j) {
        for (auto* a :
             {&g.Material, &g.TipoBoca, &g.ProtCatodica, &g.ProtAdicional, &g.RegulaValvula,
              &g.ResistTierra, &g.Retimbrado, &g.TipoExtintores, &g.OtrosDCI})
            (*a)[j] = longText(QString("L%1").arg(j + 1), 20);
    }
    g.LongitudAerea[0] = 12.4;
    g.LongitudEnterrada[2] = 7.05;
    g.CantidadExtintores[1] = 3;
    g.CapacidadExtintores[1] = 9;
    g.OtrosCaudal[2] = 1.5;
    g.OtrosAutonomia[2] = 60;
    g.Notas = longText("Notes", 200);
}

// The text of a sheet on single blanks (wrapped texts come back with line
// breaks) and without ligatures ("fi" may come back as one glyph).
QString readBack(const QString& path) {
    // Compatibility normalisation turns ligature glyphs back into separate letters.
    QString text = pdfText(path).normalized(QString::NormalizationForm_KC);
    text.replace(QRegularExpression("\\s+"), " ");
    return text;
}

} // namespace

class TestGlpSheets : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QTemporaryDir> m_out;
    std::unique_ptr<ScopedScriptedMessages> m_messages;

private slots:
    // Project 5 is saved under both types before each test, so every sheet prints stored values
    // and not memory.
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY(openTestDatabase(*m_folder));
        m_out = std::make_unique<QTemporaryDir>();
        m_messages = std::make_unique<ScopedScriptedMessages>();
        fillProject();
        QVERIFY(GrabarProyectoGLPPropio(5));
        QVERIFY(GrabarProyectoGLPDepositos(5));
    }
    void cleanup() {
        m_messages.reset();
        Db::close();
        m_out.reset();
        m_folder.reset();
    }

    void sheetsReadBack_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        // Refilled here so the expected texts come from the same values that init saves.
        fillProject();
        // Every sheet repeats the client, town and project number; the first sheet of each type
        // adds address, representative and date.
        const QStringList head = {RegProyecto.Cliente, RegProyecto.Poblacion, "Núm. 5"};
        const QStringList full = head + QStringList{RegProyecto.Poblacion, RegProyecto.Direccion,
                                                    RegProyecto.NombreRepre, "07/02/2025"};
        QTest::newRow("own use 1")
            << "frmRptGLPPropio"
            << "5_GLP_Propi.pdf"
            << full + QStringList{"Instal·lacions Gasmar, SL", "Pere Vila Roca", "1,75", "12,5",
                                  "ENVASOS DE GLP"};
        QTest::newRow("own use 2")
            << "frmRptGLPPropio2"
            << "5_GLP_Propi2.pdf" << full + QStringList{"IG-5521", "1,75", "Full 2 de 2"};
        QTest::newRow("tanks 1") << "frmRptGLPDepositos"
                                 << "5_GLP_Diposits.pdf"
                                 << full + QStringList{RegGLP.Suministrador, "8,32", "A-2",
                                                       "EMMAGATZEMATGE DE GLP"};
        QTest::newRow("tanks 2") << "frmRptGLPDepositos2"
                                 << "5_GLP_Diposits2.pdf"
                                 << head + QStringList{RegGLP.FirmaMemoria, RegGLP.PruebasOtras1,
                                                       RegGLP.Certificados, "Full 2 de 3"};
        // The third tank sheet holds the per-tank and per-line tables, checked down to every tank
        // and every line.
        QStringList tanks =
            head + QStringList{"2,45", "4,12", "26,5", "12,4", "7,05", "1,5", "60", "Full 3 de 3"};
        for (int i = 0; i < GLPRecord::kTanks; ++i)
            tanks << RegGLP.NumSerie[i] << RegGLP.PlacaInstalacion[i] << RegGLP.Fabricante[i]
                  << RegGLP.NumFabricacion[i];
        for (int j = 0; j < GLPRecord::kLines; ++j)
            tanks << RegGLP.Material[j] << RegGLP.Retimbrado[j] << RegGLP.OtrosDCI[j];
        QTest::newRow("tanks 3") << "frmRptGLPDepositos3"
                                 << "5_GLP_Diposits3.pdf" << tanks;
    }

    void sheetsReadBack() {
        QFETCH(QString, window);
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        ReportWindow* w = ReportWindow::get(window);
        QVERIFY(w);
        const ReportStatus status = w->ImprimirReport(5, 1, m_out->path());
        QVERIFY2(status, qPrintable(status.message()));
        const QString path = m_out->path() + "/" + file;
        QVERIFY(QFile::exists(path));
        keepReport(path, file);
        const PdfInfo info = pdfInfo(path);
        // One page proves the longest texts wrapped inside their boxes instead of spilling onto a
        // second page.
        QCOMPARE(info.pages, 1);
        QVERIFY(isA4Portrait(info));
        const QString text = readBack(path);
        // A long value wraps inside its box, and the lines of neighbouring
        // grid cells interleave in the text: every word of it is there.
        for (const QString& value : expected)
            for (const QString& word : value.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(text.contains(word), qPrintable(value + " not in: " + text.left(600)));
    }

    // The long notes and observations wrap: every word of them is there.
    void longTextsWrapWhole_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("value");
        fillProject();
        QTest::newRow("observations") << "frmRptGLPPropio"
                                      << "5_GLP_Propi.pdf" << RegProyecto.Observs;
        QTest::newRow("notes") << "frmRptGLPDepositos3"
                               << "5_GLP_Diposits3.pdf" << RegGLP.Notas;
    }
    void longTextsWrapWhole() {
        QFETCH(QString, window);
        QFETCH(QString, file);
        QFETCH(QString, value);
        // Only export is checked here; the page count and format are covered by sheetsReadBack.
        QVERIFY(ReportWindow::get(window)->ImprimirReport(5, 1, m_out->path()));
        const QString text = readBack(m_out->path() + "/" + file);
        // Simplifying collapses the value's blanks to single ones, the same form readBack gives
        // the page text.
        QVERIFY2(text.contains(value.simplified()), qPrintable(text));
    }
};

QTEST_MAIN(TestGlpSheets)
#include "tst_glp_sheets.moc"
