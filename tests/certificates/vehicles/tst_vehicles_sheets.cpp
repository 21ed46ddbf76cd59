// The vehicle certificates' sheets, filled at their forms' maximum lengths,
// exported and read back.

#include "../../reports/ReportTestTools.h"
#include "KeptReports.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/vehicles/ProyectoVehiclesEsbarjo.h"
#include "certificates/vehicles/RegVehiclesEsbarjo.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "reports/ReportWindow.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace ReportTestTools;

namespace {

// Alias for the global record that fillAtMaximumLengths writes, the slot lambda extends and the
// Grabar functions save; both tests share it and refill it at their start.
auto& r = RegVehiclesEsbarjo;

// Pads word with repeats of " Mòmw", the last repeat cut short, to exactly length characters. For
// example, full("M1", 30) is "M1" plus five whole repeats (27 characters) plus " Mò". A word
// already length or longer comes back unchanged.
QString full(const QString& word, int length) {
    QString text = word;
    while (text.size() < length)
        text += QStringLiteral(" Mòmw").left(length - text.size());
    return text;
}

// Every member at its longest; the values a sheet must show.
QStringList fillAtMaximumLengths() {
    // Runs before any member is set, so every assignment below overrides what it leaves in the
    // record.
    InicializarVariablesVehiclesEsbarjoGLP();
    r.ProData = "07/02/2025";
    r.CliNom = full("Titular", 50);
    r.CliNif = "12345678Z";
    // The contacts share one line of narrow boxes: at their longest they wrap
    // and their words mix in the text layer (their fit is the sheet-fit
    // test's).
    r.CliTelefon = "938 111 222";
    r.CliMobil = "600 111 222";
    r.CliEmail = "anna@puig.cat";
    r.CliWeb = "www.puig.cat";
    r.CliDirTipus = "Avinguda";
    r.CliDirNom = full("Carrer", 50);
    r.CliDirNum = full("12", 10);
    r.CliDirPis = full("A 3-2", 20);
    r.CliDirCP = "08001";
    r.CliDirPoblacio = full("Població", 30);
    r.EmpNom = full("Empresa", 40);
    r.EmpNif = "B12345674";
    r.EmpTelefon = full("937", 20);
    r.EmpEmail = full("correu@empresa", 50);
    r.EmpDirTipus = "Passeig";
    r.EmpDirNom = full("Indústria", 45);
    r.EmpDirNum = "123";
    r.EmpDirPis = "A 1-2";
    r.EmpDirCP = "08400";
    r.EmpDirPoblacio = full("Granollers", 25);
    r.TecNomCognom = full("Instal·lador", 71);
    r.TecNif = "11111111H";
    r.DecHaver = 2;
    r.DecVehicle = 3;
    r.DecCat = full("M1", 30);
    r.DecMat = full("1234-ABC", 30);
    r.DecBas = full("VIN", 30);
    r.DecFab = full("Fabricant", 30);
    r.DecMod = full("Model", 30);
    r.DecCon = full("e9*2007", 30);
    r.DecDen = full("Denominació", 30);
    r.DecPressio = "0,065 bar";
    r.DecPotDiss = 39.6;
    r.CerPressio = "0,56 bar";
    r.CerAltra = true;
    r.CerAltraText = full("Altres papers", 100);
    r.TipGas = 2;
    // These are the values sheet 1 must show for either certificate type; each test appends the
    // ones its own sheet shows, such as the contacts. The date is the same literal set in ProData.
    return {r.CliNom, r.CliNif, r.CliDirNom, r.CliDirPoblacio, r.EmpNom, r.TecNomCognom, r.DecMat,
            r.DecBas, r.DecFab, r.DecMod,    r.DecDen,         r.DecCon, "07/02/2025"};
}

// Prints report id of the named window into folder. A failed status only warns, so the failure
// shows up later in the text or file checks. The result, folder plus "/" and id, is the prefix
// each sheet's file name extends, as in folder/12_VehiclesEsbarjo.pdf.
QString exported(const QString& window, int id, const QString& folder) {
    const ReportStatus status = ReportWindow::get(window)->ImprimirReport(id, 1, folder);
    if (!status)
        qWarning("%s", qPrintable(status.message()));
    return folder + QStringLiteral("/%1").arg(id);
}

// Keeps the PDF and warns, without failing, unless it is one A4 portrait page. It returns the text
// with every line break and whitespace run turned into one space, so a value the sheet wraps over
// two lines still matches once the value itself is simplified.
QString textOf(const QString& pdf) {
    keepReport(pdf);
    const PdfInfo info = pdfInfo(pdf);
    if (info.pages != 1 || !isA4Portrait(info))
        qWarning("%s is not one A4 portrait page", qPrintable(pdf));
    return pdfText(pdf).replace('\n', ' ').simplified();
}

} // namespace

class TestVehiclesSheets : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QTemporaryDir> m_out;
    std::unique_ptr<ScopedScriptedMessages> m_messages;

private slots:
    // Each test gets a fresh program folder with its database open, an empty output folder and
    // scripted messages; the certificate types are registered so CertificateTypes::find can return
    // the sheets' definitions.
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY(openTestDatabase(*m_folder));
        m_out = std::make_unique<QTemporaryDir>();
        m_messages = std::make_unique<ScopedScriptedMessages>();
        registerCertificateTypes();
    }
    void cleanup() {
        // Undoes init in reverse, so the database closes before the folder holding it is removed.
        m_messages.reset();
        Db::close();
        m_out.reset();
        m_folder.reset();
    }

    void installationSheets() {
        QStringList values = fillAtMaximumLengths();
        // Writes one appliance row into the record's arrays at position i; quantity is narrowed to
        // the record's 16-bit field.
        const auto slot = [](int i, const QString& aparell, double kw, const QString& envas,
                             int quantity) {
            const auto s = static_cast<std::size_t>(i);
            r.DecAparell[s] = aparell;
            r.DecPotNom[s] = kw;
            r.DecEnvas[s] = envas;
            r.DecQuantitat[s] = static_cast<std::int16_t>(quantity);
        };
        // Only positions 0 and 3 are filled, so the checks below can tell a position from a row
        // count: Escalfador must land at position 3, not right after Cuina.
        slot(0, full("Cuina", 50), 2.5, full("Butà", 50), 1);
        slot(3, "Escalfador", 12.25, "Propà 11 kg", 2);
        std::int32_t id = 0;
        QVERIFY(GrabarProyectoVehiclesEsbarjo(id));

        // The ten sources of sheet 2: the vehicle with its rows, then the
        // positions 0..8, the stored ones in place.
        const CertificateType* type = CertificateTypes::find(TipoVehiclesEsbarjo);
        const SheetDef& sheet2 = type->reportWindows.at(1);
        const QList<SourceQuery> sources = sheet2.consulta(SheetArgs{id, 0, {}, {}});
        QCOMPARE(sources.size(), 10);
        // Source 0 yields one row per stored appliance, here two.
        QCOMPARE(Db::query(sources[0].sql, sources[0].params).count(), 2);
        for (int position = 0; position <= 8; ++position) {
            // Source position + 1 serves that position: position 3 reads sources[4], which holds
            // Escalfador, and only the two filled positions yield a row.
            const Db::Rows rows =
                Db::query(sources[position + 1].sql, sources[position + 1].params);
            QCOMPARE(rows.count(), position == 0 || position == 3 ? 1 : 0);
        }
        QCOMPARE(Db::query(sources[4].sql, sources[4].params).value("DecAparell").toString(),
                 QString("Escalfador"));

        const QString base = exported("frmRptVehiclesEsbarjo", id, m_out->path());
        const QString sheet1 = textOf(base + "_VehiclesEsbarjo.pdf");
        // Sheet 1 adds the contacts, the company e-mail, the category, the CerAltraText text, both
        // pressures, DecPotDiss's 39.6 written as 39,6 and the certificate number.
        values << r.CliTelefon << r.CliMobil << r.CliEmail << r.CliWeb << r.EmpEmail << r.DecCat
               << r.CerAltraText << "0,065 bar"
               << "0,56 bar"
               << "39,6" << QStringLiteral("Núm. %1").arg(id);
        for (const QString& value : values)
            QVERIFY2(sheet1.contains(value.simplified()), qPrintable(value + " not in " + sheet1));
        // This export shares sheet 1's base, so its returned path is not needed.
        exported("frmRptVehiclesEsbarjo2", id, m_out->path());
        const QString sheet2Text = textOf(base + "_VehiclesEsbarjo2.pdf");
        for (const QString& value :
             {r.DecAparell[0], r.DecEnvas[0], QString("Escalfador"), QString("12,25"),
              QString("Propà 11 kg"), r.CliNom, QString("39,6"), QString("Full 2 de 2")})
            QVERIFY2(sheet2Text.contains(value.simplified()),
                     qPrintable(value + " not in " + sheet2Text));
        // Position 3 is the sheet's fourth row, its cells on one line.
        const QString layout =
            run("pdftotext", {"-layout", "-enc", "UTF-8", base + "_VehiclesEsbarjo2.pdf", "-"});
        // pdftotext -layout keeps the table's columns, so the row reads on one line: 4 is position
        // 3 counted from 1, followed by the appliance, 12,25, the container and the quantity 2.
        QVERIFY2(layout.contains(QRegularExpression(
                     QStringLiteral("\\n\\s*4\\s+Escalfador\\s+12,25\\s+Propà 11 kg\\s+2\\n"))),
                 qPrintable(layout));
        // Exactly these two files are written, and nothing else.
        QCOMPARE(filesIn(m_out->path()),
                 (QStringList{QStringLiteral("%1_VehiclesEsbarjo.pdf").arg(id),
                              QStringLiteral("%1_VehiclesEsbarjo2.pdf").arg(id)}));
    }

    void reviewSheets() {
        QStringList values = fillAtMaximumLengths();
        std::int32_t id = 0;
        // Saved as the GLP review; both sheets are exported before either is read.
        QVERIFY(GrabarProyectoVehiclesEsbarjoGLP(id));
        const QString base = exported("frmRptGLPVehiclesEsbarjo", id, m_out->path());
        exported("frmRptGLPVehiclesEsbarjo2", id, m_out->path());
        const QString sheet1 = textOf(base + "_GLPVehiclesEsbarjo.pdf");
        // Sheet 1 of the review carries its own heading, REVISIÓ PERIÒDICA, besides the shared
        // values.
        values << r.CliTelefon << r.CliEmail << r.EmpEmail << r.DecCat << "REVISIÓ PERIÒDICA";
        for (const QString& value : values)
            QVERIFY2(sheet1.contains(value.simplified()), qPrintable(value + " not in " + sheet1));
        const QString sheet2 = textOf(base + "_GLPVehiclesEsbarjo2.pdf");
        for (const QString& value :
             {r.CliNom, r.DecMat, r.DecBas, r.TecNomCognom, QString("Full 2 de 2")})
            QVERIFY2(sheet2.contains(value.simplified()), qPrintable(value + " not in " + sheet2));
        // Neither sheet is signed.
        QCOMPARE(filesIn(m_out->path()),
                 (QStringList{QStringLiteral("%1_GLPVehiclesEsbarjo.pdf").arg(id),
                              QStringLiteral("%1_GLPVehiclesEsbarjo2.pdf").arg(id)}));
    }
};

QTEST_MAIN(TestVehiclesSheets)
#include "tst_vehicles_sheets.moc"
