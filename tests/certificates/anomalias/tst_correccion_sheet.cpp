// The anomaly-correction sheet, filled at the form's maximum lengths,
// exported unsigned and read back.

#include "../../reports/ReportTestTools.h"
#include "KeptReports.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/anomalias/ProyectoCorreccionAnomalias.h"
#include "certificates/anomalias/RegCorreccionAnomalias.h"
#include "common/ScriptedMessages.h"
#include "reports/ReportSheets.h"
#include "reports/ReportWindow.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace ReportTestTools;

namespace {

// Repeats " Mòmw", cut to the room that is left, until the text is exactly length characters. A
// longer word is returned whole. For full("938", 20), three repeats make 18 characters and " M"
// makes 20.
QString full(const QString& word, int length) {
    QString text = word;
    while (text.size() < length)
        text += QStringLiteral(" Mòmw").left(length - text.size());
    return text;
}

} // namespace

class TestCorreccionSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QTemporaryDir> m_out;
    std::unique_ptr<ScopedScriptedMessages> m_messages;

private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY(openTestDatabase(*m_folder));
        m_out = std::make_unique<QTemporaryDir>();
        m_messages = std::make_unique<ScopedScriptedMessages>();
    }
    // Messages are released first and the folder last, after the database opened in it has been
    // closed.
    void cleanup() {
        m_messages.reset();
        Db::close();
        m_out.reset();
        m_folder.reset();
    }

    // Each text member is filled to 20, 50 or 100 characters. All of them must appear on a single
    // A4 portrait page.
    void sheetAtMaximumLengths() {
        InicializarVariablesCorreccionAnomalias();
        auto& r = RegCorreccionAnomalias;
        r.ProData = "07/02/2025";
        r.CliId = 4;
        r.CliNom = full("Titular", 50);
        r.CliNif = "12345678Z";
        r.CliDirNom = full("Carrer Major, 5 A  3  2", 100);
        r.CliTelefon = full("938", 20);
        r.CliMobil = full("600", 20);
        r.CliDirMunicipi = full("Municipi", 50);
        r.CliDirProvincia = full("Província", 50);
        r.CliPolissa = full("Pòlissa", 50);
        r.CliCUPS = full("ES0031", 50);
        r.AnoEmpDistriduidora = full("Distribuïdora", 50);
        r.AnoEmpComercialitzadora = full("Comercialitzadora", 50);
        r.AnoTipoGas = 2;
        r.AnoInstCarac = 1;
        r.AnoInstTipo = 3;
        r.AnoNom1 = full("Principal", 50);
        r.AnoCodi1 = full("P-101", 50);
        r.AnoDesc1 = full("Descripció principal", 100);
        r.AnoNom2 = full("Secundària", 50);
        r.AnoCodi2 = full("S-202", 50);
        r.AnoDesc2 = full("Descripció secundària", 100);
        r.AnoCorregit = -1;
        r.AnoDataExp = "08/02/2025";
        r.AnoEmesPer = full("Emissor", 50);
        std::int32_t id = 0;
        QVERIFY(GrabarProyectoCorreccionAnomalias(id));

        // Unsigned, whatever signing step is set.
        bool signedOne = false;
        // The step sets signedOne if it is ever called, and an unsigned export must never call it.
        // The step is cleared straight after the export.
        ReportSheets::setSigningStep([&](const QString&, QString*) { return signedOne = true; });
        QVERIFY(
            ReportWindow::get("frmRptCorreccionAnomalias")->ImprimirReport(id, 1, m_out->path()));
        ReportSheets::setSigningStep(nullptr);
        QVERIFY(!signedOne);
        const QString path = m_out->path() + QStringLiteral("/%1_CorreccionAnomalias.pdf").arg(id);
        keepReport(path);
        const PdfInfo info = pdfInfo(path);
        QCOMPARE(info.pages, 1);
        QVERIFY(isA4Portrait(info));
        // Line breaks become spaces and whitespace runs collapse. Each expected value is
        // simplified the same way, so a value wrapped across lines or holding double spaces, such
        // as "5 A  3  2", still matches.
        const QString text = pdfText(path).replace('\n', ' ').simplified();
        for (const QString& value : {r.CliNom,
                                     r.CliNif,
                                     r.CliDirNom,
                                     r.CliTelefon,
                                     r.CliMobil,
                                     r.CliDirMunicipi,
                                     r.CliDirProvincia,
                                     r.CliPolissa,
                                     r.CliCUPS,
                                     r.AnoEmpDistriduidora,
                                     r.AnoEmpComercialitzadora,
                                     r.AnoNom1,
                                     r.AnoCodi1,
                                     r.AnoDesc1,
                                     r.AnoNom2,
                                     r.AnoCodi2,
                                     r.AnoDesc2,
                                     r.AnoDataExp,
                                     r.AnoEmesPer,
                                     QString("07/02/2025"),
                                     QStringLiteral("Núm. %1").arg(id),
                                     QString("GLP canalitzat"),
                                     QString("JUSTIFICANT DE CORRECCIÓ D'ANOMALIES")})
            QVERIFY2(text.contains(value.simplified()), qPrintable(value + " not in " + text));
        // The folder must hold this PDF and no other file.
        QCOMPARE(filesIn(m_out->path()), QStringList{QFileInfo(path).fileName()});
    }
};

QTEST_MAIN(TestCorreccionSheet)
#include "tst_correccion_sheet.moc"
