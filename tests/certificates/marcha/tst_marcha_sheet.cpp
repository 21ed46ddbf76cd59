// The commissioning sheet (rptMarcha) over a stored certificate: exported as
// PDF and read back, with every value at the longest its form lets the user
// type.

#include "../../reports/ReportTestTools.h"
#include "KeptReports.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/marcha/ProyectoMarcha.h"
#include "certificates/marcha/RegMarcha.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "reports/ReportWindow.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace ReportTestTools;

namespace {

// A text of exactly `length` characters made of `words` repeated, so its
// width is that of ordinary text; it never ends in a blank.
QString ofLength(const QString& words, int length) {
    // Adds the words and a blank until the text is long enough, then cuts it to length. If the cut
    // ends on a blank, that blank becomes '.'; for example, ofLength("ab", 3) builds "ab " and
    // returns "ab.".
    QString text;
    while (text.size() < length)
        text += words + QLatin1Char(' ');
    text.truncate(length);
    if (text.endsWith(QLatin1Char(' ')))
        text[length - 1] = QLatin1Char('.');
    return text;
}

// A certificate with every box of the form at its typing limit.
QStringList fillAtLimits() {
    auto& m = RegMarcha;
    auto& r = RegProyecto;
    m.NombreEmpresa = ofLength("Instal·lacions Tèrmiques Gasmar del Vallès", 50);
    m.NifEmpresa = ofLength("B12345674X", 50);
    m.ReicEmpresa = "000004321";
    m.CategoriaEmpresa = ofLength("Categoria A", 15);
    m.ViaEmpresa = "Urbanització";
    m.DireccionEmpresa = ofLength("de la Indústria Química", 50);
    m.NumEmpresa = "114 B";
    m.EscaleraEmpresa = "Esc 2";
    m.PisoEmpresa = "Àtic";
    m.PuertaEmpresa = "2a dr";
    m.CodigoPostalEmpresa = "08401";
    m.PoblacionEmpresa = ofLength("Granollers del Vallès Oriental", 50);
    m.EmailEmpresa = ofLength("manteniment.posadaenmarxa@gasmar.example", 50);
    m.ENAC = ofLength("Laboratori acreditat ENAC 123", 50);
    m.SAT = ofLength("Servei tècnic oficial Calderes", 50);
    m.Fabricante = ofLength("Fabricant d'aparells de gas Termogàs", 50);
    // Correccion and GLP are the only flags set to -1; the rest stay at their reset value.
    m.Correccion = -1;
    r.Fecha = "07/02/2025";
    r.Cliente = ofLength("Núria Puig i Solà de la Masia Gran", 50);
    r.NifTitular = ofLength("87654321X", 50);
    r.Via = "Prolongació";
    r.Direccion = ofLength("de la Riera de Sant Miquel", 50);
    r.Num = "125 A";
    r.Esc = "B";
    r.Piso = "3r";
    r.Puerta = "2a";
    r.CodigoPostal = "08400";
    r.Poblacion = ofLength("Vilanova del Vallès i la Geltrú", 50);
    r.GLP = -1;
    QStringList expected = {m.NombreEmpresa,
                            m.NifEmpresa,
                            m.ReicEmpresa,
                            m.CategoriaEmpresa,
                            "Urbanització " + m.DireccionEmpresa,
                            m.NumEmpresa,
                            m.EscaleraEmpresa,
                            m.PisoEmpresa,
                            m.PuertaEmpresa,
                            m.CodigoPostalEmpresa,
                            m.PoblacionEmpresa,
                            m.EmailEmpresa,
                            m.ENAC,
                            m.SAT,
                            m.Fabricante,
                            r.Cliente,
                            r.NifTitular,
                            "Prolongació " + r.Direccion,
                            r.Num,
                            r.Piso,
                            r.Puerta,
                            r.CodigoPostal,
                            r.Poblacion,
                            "07/02/2025"};
    // The quantities count down from 32767, the int16 maximum. The type is "CT" except in row 10,
    // and the powers are 99999.99 minus the row.
    for (int i = 0; i < MarchaRecord::kAppliances; ++i) {
        m.Cantidad[i] = static_cast<std::int16_t>(32767 - i);
        m.Tipo[i] = i == 10 ? "XYZW9" : "CT";
        m.Marca[i] = ofLength(QStringLiteral("Marca%1 Gàs").arg(i + 1), 15);
        m.Modelo[i] = ofLength(QStringLiteral("Model%1 Plus").arg(i + 1), 15);
        m.Potencia[i] = 99999.99 - i;
        m.Contraseña[i] = ofLength(QStringLiteral("CE-%1-0099AB").arg(i + 1), 15).toUpper();
        m.Resultado[i] = ofLength(QStringLiteral("%1 ppm CO").arg(40 + i), 15);
        expected << QString::number(32767 - i) << m.Marca[i] << m.Modelo[i] << m.Contraseña[i]
                 << m.Resultado[i];
    }
    // Only two powers are checked, in the sheet's format: row 0's 99999.99 as "99.999,99", and row
    // 10's 99999.99 - 10 = 99989.99 as "99.989,99". "XYZW9" is row 10's type.
    expected << "99.999,99"
             << "99.989,99"
             << "XYZW9";
    return expected;
}

} // namespace

class TestMarchaSheet : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QTemporaryDir> m_out;

    // Writes the sheet as PDF and returns its extracted text.
    QString exportSheet(int n) {
        // Each failure returns a marker text instead of failing, so it appears inside the caller's
        // QVERIFY2 message.
        ReportWindow* w = ReportWindow::get("frmRptMarcha");
        if (!w)
            return "<no window>";
        SheetArgs args;
        args.n = n;
        const ReportStatus status = w->ImprimirReport(args, 1, m_out->path());
        if (!status)
            return QStringLiteral("<failed: %1>").arg(status.message());
        // The expected name is the number followed by _Marxa.pdf, for example 4321_Marxa.pdf.
        const QString path = m_out->path() + "/" + QString::number(n) + "_Marxa.pdf";
        if (!QFile::exists(path))
            return "<no file>";
        keepReport(path);
        const PdfInfo info = pdfInfo(path);
        // The sheet must come out as a single A4 portrait page, or the marker text is returned.
        if (info.pages != 1 || !isA4Portrait(info))
            return "<not one A4 page>";
        return pdfText(path);
    }

private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY(openTestDatabase(*m_folder));
        m_out = std::make_unique<QTemporaryDir>();
        // Both records are reset so fillAtLimits starts from default values in every test row.
        RegMarcha = {};
        RegProyecto = {};
    }
    void cleanup() {
        Db::close();
        m_out.reset();
        m_folder.reset();
    }

    void sheetShowsEveryValue_data() {
        QTest::addColumn<bool>("withAppliances");
        QTest::newRow("both tables") << true;
        // The left join still gives the sheet its header without appliance rows.
        QTest::newRow("no appliance row") << false;
    }
    void sheetShowsEveryValue() {
        QFETCH(bool, withAppliances);
        QStringList expected = fillAtLimits();
        QVERIFY(GrabarProyectoMarcha(4321));
        if (!withAppliances) {
            // With every Marcha2 row deleted, the appliance values are gone, so only the first 24
            // expected values (header, client and date) are checked.
            QVERIFY(Db::exec("DELETE FROM Marcha2"));
            expected = expected.mid(0, 24);
        }
        const QString text = exportSheet(4321);
        // pdftotext may break a line where boxes meet, and gives the font's
        // ligatures as such; compare blank-insensitively, ligatures undone.
        QString flat = text.simplified();
        // U+FB01 and U+FB02 are the fi and fl ligature characters, and they are turned back into
        // their two letters.
        flat.replace(QChar(0xFB01), QStringLiteral("fi"))
            .replace(QChar(0xFB02), QStringLiteral("fl"));
        // A long value wraps inside its box: compare without the blanks.
        const auto solid = [](QString t) { return t.remove(QRegularExpression("\\s")); };
        for (const QString& value : expected)
            QVERIFY2(solid(flat).contains(solid(value)), qPrintable(value + " in " + text));
        QVERIFY(flat.contains("CERTIFICAT DE POSADA EN MARXA D'APARELL DE GAS"));
        QVERIFY(flat.contains("Núm. 4321"));
        // The out folder must contain that single PDF and nothing else.
        QCOMPARE(filesIn(m_out->path()), QStringList{"4321_Marxa.pdf"});
    }
};

QTEST_MAIN(TestMarchaSheet)
#include "tst_marcha_sheet.moc"
