// The two layouts of the review sheet, filled at the forms' maximum lengths,
// exported and read back.

#include "../../reports/ReportTestTools.h"
#include "KeptReports.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/revision/ProyectoRevision.h"
#include "certificates/revision/RegRevision.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "masterdata/DatosEmpresa.h"
#include "masterdata/DatosTecnico.h"
#include "reports/ReportWindow.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace ReportTestTools;

namespace {

// A text of exactly `length` characters that starts with `word`.
QString full(const QString& word, int length) {
    // Pads with " Mòmw" cut to the remaining room. For example, full("Poble", 8) adds " Mò" and
    // returns "Poble Mò".
    QString text = word;
    while (text.size() < length)
        text += QStringLiteral(" Mòmw").left(length - text.size());
    return text;
}

QString oneLine(QString text) {
    // The PDF text may break a value across lines. Newlines become spaces and blank runs collapse,
    // so a wrapped value still matches.
    return text.replace('\n', ' ').simplified();
}

} // namespace

class TestRevisionSheets : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    // A fresh output directory for each row, made in init and dropped in cleanup.
    std::unique_ptr<QTemporaryDir> m_out;
    std::unique_ptr<ScopedScriptedMessages> m_messages;

private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY(openTestDatabase(*m_folder));
        m_out = std::make_unique<QTemporaryDir>();
        m_messages = std::make_unique<ScopedScriptedMessages>();
    }
    // Messages go first, then the database is closed, and only then are the folders removed.
    void cleanup() {
        m_messages.reset();
        Db::close();
        m_out.reset();
        m_folder.reset();
    }

    void layouts_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("layout");
        // Variant 0 prints the distributor layout as 2 does; only variant 1 gets the supply
        // layout.
        QTest::addColumn<QStringList>("only"); // texts only this layout prints
        QTest::newRow("gas and supply")
            << 1 << "rptRevision" << QStringList{"Tipus de subministrament", "A granel"};
        QTest::newRow("distributor")
            << 2 << "rptRevision2"
            << QStringList{"EMPRESA DE DISTRIBUCIÓ", "PERSONAL ACREDITAT", "Distribuïdora", "IG-B"};
        QTest::newRow("distributor, type 0")
            << 0 << "rptRevision2" << QStringList{"PERSONAL ACREDITAT"};
    }
    void layouts() {
        QFETCH(int, tipo);
        QFETCH(QString, layout);
        QFETCH(QStringList, only);
        // The reset is followed by a fill of every text at 50 characters, the forms' maximum.
        InicializarVariablesRevision();
        auto& r = RegProyecto;
        r.Fecha = "07/02/2025";
        r.Cliente = full("Titular", 50);
        r.NifTitular = "12345678Z";
        r.Via = "Carrer";
        r.Direccion = full("Adreça", 50);
        r.Num = "12345";
        r.Esc = "ABCDE";
        r.Piso = "10è";
        r.Puerta = "2a";
        r.CodigoPostal = "08401";
        r.Poblacion = full("Poble", 50);
        r.Telefono = full("Telèfon", 50);
        r.GN = -1;
        r.Granel = -1;
        r.Une60670 = 1;
        RegEmpresa.NombreEmpresa = "Instal·lacions Gasmar, SL";
        RegEmpresa.PoblacionEmpresa = "Granollers";
        RegTecnico.NombreTecnico = "Pere Vila Roca";
        auto& d = RegRevision;
        // Only the distributor variants get distributor data.
        if (tipo != 1) {
            d.NombreDist = full("Distribuïdora", 50);
            d.NifDist = "A08000143";
            d.DireccionDist = full("Passeig", 50);
            d.NumDist = "54321";
            d.CodigoPostalDist = "08001";
            d.PoblacionDist = full("Ciutat", 50);
            d.NumAcredita = full("Acreditació", 50);
            d.CatAcredita = "IG-B";
            d.ExpedAcredita = full("Expeditor", 50);
        }
        EsNova = true;
        TipoRevision = tipo;
        QVERIFY(GrabarProyectoRevision(3));

        ReportWindow* w = ReportWindow::get("frmRptRevision");
        // Writes <project>_Revisio.pdf into the output folder, here 3_Revisio.pdf.
        QVERIFY(w->ImprimirReport(3, 1, m_out->path()));
        const QString path = m_out->path() + "/3_Revisio.pdf";
        keepReport(path);
        const PdfInfo info = pdfInfo(path);
        // Even with every text at its maximum, the sheet stays on one A4 portrait page.
        QCOMPARE(info.pages, 1);
        QVERIFY(isA4Portrait(info));
        const QString text = oneLine(pdfText(path));
        // "Núm. 3" is the project number as printed.
        QStringList expected = {r.Cliente, r.Direccion,  r.Poblacion,      r.Telefono, "12345678Z",
                                "ABCDE",   "07/02/2025", "Pere Vila Roca", "Núm. 3",   "UNE 60670"};
        expected << only;
        if (tipo != 1)
            expected << d.NombreDist << d.DireccionDist << d.PoblacionDist << d.NumAcredita
                     << d.ExpedAcredita << "A08000143";
        for (const QString& value : expected)
            QVERIFY2(text.contains(value), qPrintable(value + " not in " + text));
        // Each layout leaves out the other's section.
        if (tipo != 1)
            QVERIFY(!text.contains("Tipus de subministrament"));
        else
            QVERIFY(!text.contains("PERSONAL ACREDITAT"));

        // The layout follows TipoRevision at each call.
        QVERIFY(w->Cargar_Report(3));
        // Loaded again, the report names the template chosen from TipoRevision, for example
        // rptRevision2 for variant 0.
        QCOMPARE(w->templateName(), layout);
        // Closes the report window obtained through ReportWindow::get.
        w->close();
    }
};

QTEST_MAIN(TestRevisionSheets)
#include "tst_revision_sheets.moc"
