// The report windows over stored projects: the individual sheets, the
// declaration sheets, the template rules, printing through the output
// interface, and the failures a caller must see.

#include "KeptReports.h"
#include "ReportTestTools.h"
#include "StoredProjects.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/Globals.h"
#include "reports/Info2Window.h"
#include "reports/PdfFileOutput.h"
#include "reports/ReportEngine.h"
#include "reports/ReportSheets.h"
#include "reports/ReportWindow.h"

#include <QFile>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace ReportTestTools;

namespace {

// A printer stand-in that writes to a PDF file and counts copies.
class PdfSink : public ReportOutput {
public:
    PdfSink(QString path, int copies, QList<int>* jobs)
        : m_path(std::move(path)), m_copies(copies), m_jobs(jobs) {}
    ReportStatus produce(const ReportRenderer& report) override {
        m_jobs->append(m_copies);
        return PdfFileOutput(m_path).produce(report);
    }

private:
    QString m_path;
    int m_copies;
    QList<int>* m_jobs;
};

} // namespace

class TestReportSheets : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QTemporaryDir> m_out;

    // Writes the sheet of a window as PDF and returns its extracted text.
    QString exportSheet(const QString& window, const SheetArgs& args, const QString& suffix) {
        ReportWindow* w = ReportWindow::get(window);
        if (!w)
            return QStringLiteral("<no window>");
        // The folder is passed with a blank on each side, but the file is then looked for under
        // the bare path, so the export only passes if the window trims the folder it is given; one
        // copy is asked for.
        const ReportStatus status = w->ImprimirReport(args, 1, " " + m_out->path() + " ");
        if (!status)
            return QStringLiteral("<failed: %1>").arg(status.message());
        // The export is expected at the folder plus the project number plus the suffix: n = 12
        // with "_Individual1.pdf" gives "<out>/12_Individual1.pdf".
        const QString path = m_out->path() + "/" + QString::number(args.n) + suffix;
        if (!QFile::exists(path))
            return QStringLiteral("<no file %1>").arg(path);
        // The file is kept before the page checks, so a sheet that fails them can still be looked
        // at.
        keepReport(path);
        const PdfInfo info = pdfInfo(path);
        // Each sheet must be exactly one A4 portrait page; anything else becomes a marker text
        // that the callers' contains() checks then report.
        if (info.pages != 1 || !isA4Portrait(info))
            return QStringLiteral("<not one A4 page>");
        return pdfText(path);
    }

private slots:
    // Each test gets a fresh program folder with its database and a fresh output folder, so
    // filesIn() sees only that test's files; EsNova is a global that data rows set, so it is
    // cleared here.
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY(openTestDatabase(*m_folder));
        m_out = std::make_unique<QTemporaryDir>();
        EsNova = false;
    }
    // The database is closed before the folder that holds it is deleted.
    void cleanup() {
        Db::close();
        m_out.reset();
        m_folder.reset();
    }

    // Rows give the window, the new-building flag, whether a row is stored in Individual2, and the
    // suffix of the file the window writes.
    void individualSheets_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("nova");
        QTest::addColumn<bool>("withSheet2Row");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("sheet 1") << "frmRptIndividual" << false << true << "_Individual1.pdf";
        QTest::newRow("sheet 1, new building")
            << "frmRptIndividual" << true << true << "_Individual1.pdf";
        QTest::newRow("sheet 2") << "frmRptIndividual2" << false << true << "_Individual2.pdf";
        // The left join still gives the sheet its row when Individual2 has none.
        QTest::newRow("sheet 2 without its row")
            << "frmRptIndividual2" << false << false << "_Individual2.pdf";
    }
    void individualSheets() {
        QFETCH(QString, window);
        QFETCH(bool, nova);
        QFETCH(bool, withSheet2Row);
        QFETCH(QString, suffix);
        // Project 12 is stored before EsNova is set, and the export afterwards reads both.
        QVERIFY(StoredProjects::storeIndividual(12, withSheet2Row, nova));
        EsNova = nova;
        SheetArgs args;
        args.n = 12;
        const QString text = exportSheet(window, args, suffix);
        // The numbers print in the Catalan format, with a dot for thousands and a comma for
        // decimals, as in 20.000,00 and 33,14.
        for (const char* expected :
             {"Núria Puig i Solà", "de la Riera", "Vilanova del Vallès", "07/02/2025", "33,14",
              "23,26", "20.000,00", "Instal·lacions Gasmar, SL", "B12345674"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)),
                     qPrintable(QString::fromUtf8(expected) + " in " + text.left(300)));
        // Exactly one file must appear, named after project 12 and the sheet's suffix.
        QCOMPARE(filesIn(m_out->path()), QStringList{"12" + suffix});
        // The values of Individual2 are checked only when its row was stored; without it, only the
        // shared values above must print.
        if (withSheet2Row)
            QVERIFY(text.contains("Jordi Puig Mas") && text.contains("11,00"));
    }

    // Sheet 2 has one template whatever EsNova is, while sheet 1 takes rptIndividualN for a new
    // building.
    void templateRules_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("nova");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sheet 1") << "frmRptIndividual" << false << "rptIndividual";
        QTest::newRow("sheet 1 new building") << "frmRptIndividual" << true << "rptIndividualN";
        QTest::newRow("sheet 2") << "frmRptIndividual2" << false << "rptIndividual2";
        QTest::newRow("sheet 2 new building") << "frmRptIndividual2" << true << "rptIndividual2";
    }
    void templateRules() {
        QFETCH(QString, window);
        QFETCH(bool, nova);
        QFETCH(QString, expected);
        // Project 4 is stored the same way for every row, so only EsNova changes which template is
        // expected.
        QVERIFY(StoredProjects::storeIndividual(4, true));
        EsNova = nova;
        ReportWindow* w = ReportWindow::get(window);
        QVERIFY(w->Cargar_Report(4));
        QCOMPARE(w->templateName(), expected);
        // An empty message is how the window shows that the load raised no problem.
        QVERIFY(w->message().isEmpty());
        // The viewer holds the rendered page when Cargar_Report returns.
        QCOMPARE(w->findChild<QPrintPreviewWidget*>("CRViewer1")->pageCount(), 1);
        // Both individual windows carry the same caption.
        QCOMPARE(w->windowTitle(), QString("Imprimir Certificat Individual"));
        w->close();
    }
    // The declaration reads the first table of the type passed in; the tank
    // storage (11) reads GLPDepositos with its two further tables.
    void declarationSheets_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("individual, sheet 1") << 1 << "frmRptResponsable"
                                             << "_Responsable1.pdf";
        QTest::newRow("individual, sheet 2") << 1 << "frmRptResponsable2"
                                             << "_Responsable2.pdf";
        QTest::newRow("LPG own use, sheet 1") << 10 << "frmRptResponsable"
                                              << "_Responsable1.pdf";
        QTest::newRow("LPG tanks, sheet 1") << 11 << "frmRptResponsable"
                                            << "_Responsable1.pdf";
        QTest::newRow("LPG tanks, sheet 2") << 11 << "frmRptResponsable2"
                                            << "_Responsable2.pdf";
    }
    void declarationSheets() {
        QFETCH(int, tipo);
        QFETCH(QString, window);
        QFETCH(QString, suffix);
        // Project 9 is stored as an individual certificate for every row; types 10 and 11 add
        // their own tables to it.
        QVERIFY(StoredProjects::storeIndividual(9, false));
        if (tipo == 10)
            QVERIFY(StoredProjects::storeGLPPropio(9));
        if (tipo == 11)
            QVERIFY(StoredProjects::storeGLPDepositos(9));
        // Another holder under the same number in Individual: the type decides.
        if (tipo != 1)
            QVERIFY(Db::exec("UPDATE Individual SET Cliente = 'Un altre titular'"));
        SheetArgs args;
        args.n = 9;
        args.tipo = tipo;
        const QString text = exportSheet(window, args, suffix);
        for (const char* expected : {"DECLARACIÓ RESPONSABLE", "Núria Puig i Solà", "de la Riera",
                                     "07/02/2025", "Instal·lacions Gasmar, SL"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)),
                     qPrintable(QString::fromUtf8(expected) + " in " + text.left(300)));
    }

    // Arguments that name no data or no template are refused with a status;
    // viewing an inspection sets the caption of sheet 1 by its variant.
    void argumentsWithoutASheet() {
        // This test expects ImprimirReport to refuse the arguments and Cargar_Report to set
        // captions, with no file written.
        SheetArgs args;
        args.n = 3;
        args.tipo = TipoRevisionPeriodica; // has no declaration
        // The refusal comes back as DataError in the returned status rather than as a file.
        QCOMPARE(
            ReportWindow::get("frmRptResponsable")->ImprimirReport(args, 1, m_out->path()).code(),
            ReportStatus::DataError);
        ReportWindow* sheet1 = ReportWindow::get("frmRptInspeccion");
        // The lowercase "receptora" finds no template, yet the caption is still set, to the
        // default one checked next.
        QCOMPARE(sheet1->Cargar_Report(3, QString("receptora")).code(),
                 ReportStatus::MissingTemplate); // the variant is compared with case
        QCOMPARE(sheet1->windowTitle(), QString("Imprimir Certificat Inspecció Receptora"));
        // The status of these loads is ignored; only the caption each variant gives sheet 1 is
        // checked.
        sheet1->Cargar_Report(3, QString("RECEPTORA5"));
        QCOMPARE(sheet1->windowTitle(), QString("RECEPTORA"));
        sheet1->Cargar_Report(3, QString("COMUNA"));
        QCOMPARE(sheet1->windowTitle(), QString("COMUNA"));
        // Sheet 2 keeps the default caption even for the COMUNA variant.
        ReportWindow* sheet2 = ReportWindow::get("frmRptInspeccion2");
        sheet2->Cargar_Report(3, QString("COMUNA"));
        QCOMPARE(sheet2->windowTitle(), QString("Imprimir Certificat Inspecció Receptora"));
        sheet1->close();
        sheet2->close();
        // None of the refused or viewed sheets left a file in the output folder.
        QVERIFY(filesIn(m_out->path()).isEmpty());
    }

    // Sheet 3 is the same fixed page for every project and type.
    void declarationSheet3() {
        // No project 57 is stored, so the sheet prints without any project data.
        SheetArgs args;
        args.n = 57;
        args.tipo = 2;
        const QString text = exportSheet("frmRptResponsable3", args, "_Responsable3.pdf");
        QVERIFY2(text.contains(QString::fromUtf8("EN CAS D'OLOR DE GAS")), qPrintable(text));
    }

    void infoSheetRule_data() {
        QTest::addColumn<bool>("realitzat");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("title");
        QTest::newRow("Realitzat") << true << "rptInfo2"
                                   << "INSTAL·LACIÓ REALITZADA";
        QTest::newRow("any other choice") << false << "rptInfo"
                                          << "MODIFICACIÓ, AMPLIACIÓ";
    }
    void infoSheetRule() {
        QFETCH(bool, realitzat);
        QFETCH(QString, expected);
        QFETCH(QString, title);
        // The window picks its template from the flag passed to it and renders that template on
        // construction.
        Info2Window window(realitzat);
        QCOMPARE(window.objectName(), QString("frmInfo2"));
        QCOMPARE(window.windowTitle(), QString("Informació"));
        QCOMPARE(window.templateName(), expected);
        QVERIFY(window.status());
        QCOMPARE(window.findChild<QPrintPreviewWidget*>("CRViewer1")->pageCount(), 1);
        // The sheet itself, written out, is the one the rule names.
        ReportRenderer report;
        // prepareFixed renders the template without project data, and the result is written as
        // "<out>/<template>.pdf" so its caption can be read back.
        QVERIFY(ReportEngine::prepareFixed(expected, &report));
        const QString path = m_out->path() + "/" + expected + ".pdf";
        QVERIFY(ReportEngine::exportPdf(report, path));
        keepReport(path);
        QVERIFY(pdfText(path).contains(title));
    }

    // Printing goes to the output interface: one job of the asked copies; a
    // folder of blanks prints rather than exporting.
    void printsThroughTheOutputInterface() {
        QVERIFY(StoredProjects::storeIndividual(3, true));
        QList<int> jobs;
        const QString sink = m_out->path() + "/printed.pdf";
        // The factory captures sink and jobs by reference; it is reset before any assertion,
        // because a failing QVERIFY returns at once and would otherwise leave the engine holding a
        // lambda over dead locals.
        ReportEngine::setPrinterFactory(
            [&](int copies) { return std::make_unique<PdfSink>(sink, copies, &jobs); });
        // Project 3, three copies, and a folder of blanks only, which makes the window print
        // instead of exporting.
        const ReportStatus status =
            ReportWindow::get("frmRptIndividual")->ImprimirReport(3, 3, "   ", "certificat");
        ReportEngine::setPrinterFactory(nullptr);
        QVERIFY(status);
        // One job carrying all three copies, not three jobs of one.
        QCOMPARE(jobs, QList<int>{3});
        QVERIFY(pdfText(sink).contains(QString::fromUtf8("Núria Puig i Solà")));
        // Only the sink's own file may exist, so no export happened next to it.
        QCOMPARE(filesIn(m_out->path()), QStringList{"printed.pdf"});
        // Printing does not leave the window loaded.
        QVERIFY(!ReportWindow::loaded("frmRptIndividual"));
    }

    // A missing template, a malformed or empty one and a folder that cannot be
    // written reach the caller as a status; no file is left, and the viewer says why.
    void failuresAreReported_data() {
        QTest::addColumn<QString>("templateText"); // "" = delete the template
        QTest::addColumn<bool>("goodFolder");
        QTest::addColumn<int>("code");
        QTest::newRow("missing template") << "" << true << int(ReportStatus::MissingTemplate);
        // The placeholder's brace is never closed.
        QTest::newRow("malformed template")
            << "text 10 10 50 5 \"{Cliente\"" << true << int(ReportStatus::BadTemplate);
        // The template holds nothing but a line break.
        QTest::newRow("empty template") << "\n" << true << int(ReportStatus::BadTemplate);
        QTest::newRow("unwritable folder") << "keep" << false << int(ReportStatus::OutputError);
    }
    void failuresAreReported() {
        QFETCH(QString, templateText);
        QFETCH(bool, goodFolder);
        QFETCH(int, code);
        QVERIFY(StoredProjects::storeIndividual(5, true));
        const QString rpt = m_folder->file("rpt/rptIndividual.rpt");
        if (templateText.isEmpty())
            QVERIFY(QFile::remove(rpt));
        else if (templateText != "keep")
            m_folder->write("rpt/rptIndividual.rpt", templateText.toUtf8());
        QString folder = m_out->path();
        if (!goodFolder) {
            // A plain file sits where the folder should be, so writing into it fails.
            folder = m_out->filePath("not-a-folder");
            QVERIFY(QFile(folder).open(QIODevice::WriteOnly));
        }
        // The snapshot already includes that file, so the comparison after the call only catches
        // files the failed print left behind.
        const QStringList before = filesIn(m_out->path());
        const ReportStatus printed =
            ReportWindow::get("frmRptIndividual")->ImprimirReport(5, 1, folder, QString());
        QCOMPARE(int(printed.code()), code);
        QVERIFY(!printed.message().isEmpty());
        QCOMPARE(filesIn(m_out->path()), before);
        // Loading into the viewer fails with the same code, and its message names the template
        // file; the unwritable-folder row is skipped because loading writes nothing.
        if (goodFolder) {
            ReportWindow* w = ReportWindow::get("frmRptIndividual");
            QCOMPARE(int(w->Cargar_Report(5).code()), code);
            QVERIFY2(w->message().contains("rptIndividual.rpt"), qPrintable(w->message()));
            w->close();
        }
    }

    // The signing step runs after the export of a signing sheet only (every
    // sheet of both vehicle certificates is one), and a failed signature
    // reaches the caller.
    void signingStepOfSigningSheets() {
        // A one-element template for sheet 3 of the inspection is written into the program folder.
        m_folder->write("rpt/rptInspeccion3.rpt", "text 10 10 100 6 \"Full 3\"");
        QStringList signedFiles;
        bool result = true;
        // The hook records each file it is asked to sign; when told to fail it deletes the file
        // first, and its second parameter is not used.
        ReportSheets::setSigningStep([&](const QString& path, QString*) {
            signedFiles << QFileInfo(path).fileName();
            if (!result)
                QFile::remove(path);
            return result;
        });
        // All five windows print project 7; frmRptResponsable3 is not a signing sheet, so the hook
        // never sees its file.
        for (const char* window :
             {"frmRptInspeccion3", "frmRptResponsable3", "frmRptVehiclesEsbarjo",
              "frmRptGLPVehiclesEsbarjo", "frmRptGLPVehiclesEsbarjo2"})
            QVERIFY2(ReportWindow::get(window)->ImprimirReport(7, 1, m_out->path()), window);
        // From here on the hook fails, and project 8 prints through a signing sheet.
        result = false;
        const ReportStatus failed =
            ReportWindow::get("frmRptInspeccion3")->ImprimirReport(8, 1, m_out->path());
        // The hook is cleared before the assertions, so a failed check cannot leave it capturing
        // this test's locals.
        ReportSheets::setSigningStep(nullptr);
        QCOMPARE(failed.code(), ReportStatus::SigningFailed);
        QCOMPARE(signedFiles, (QStringList{"7_InspeccioRec3.pdf", "7_VehiclesEsbarjo.pdf",
                                           "7_GLPVehiclesEsbarjo.pdf", "7_GLPVehiclesEsbarjo2.pdf",
                                           "8_InspeccioRec3.pdf"}));
        // filesIn() lists names in sorted order here; 8_InspeccioRec3.pdf is missing because the
        // failed signature removed it, while the unsigned 7_Responsable3.pdf stays.
        QCOMPARE(
            filesIn(m_out->path()),
            (QStringList{"7_GLPVehiclesEsbarjo.pdf", "7_GLPVehiclesEsbarjo2.pdf",
                         "7_InspeccioRec3.pdf", "7_Responsable3.pdf", "7_VehiclesEsbarjo.pdf"}));
    }

    // Every template delivered in rpt/ parses, and no element of any page
    // reaches into the bottom-left corner kept for the signature stamp
    // (380 x 88 points).
    void deliveredTemplatesKeepTheStampCorner() {
        const QDir rpt(QStringLiteral(VESK_SOURCE_DIR "/rpt"));
        const QStringList files = rpt.entryList({"*.rpt"});
        // Requiring at least eight templates keeps the check from passing on an empty or wrong
        // folder.
        QVERIFY(files.size() >= 8);
        // Millimetres per PDF point, 25.4 / 72, about 0.3528.
        const double mm = 25.4 / 72.0;
        // In millimetres from the page's top-left: 380 pt is about 134.1 mm wide and 88 pt about
        // 31.0 mm high, so the corner runs from y ≈ 266.0 down to 297, the bottom of an A4 page.
        const QRectF corner(0, 297.0 - 88 * mm, 380 * mm, 88 * mm);
        for (const QString& name : files) {
            ReportTemplate t;
            const ReportStatus status = ReportTemplate::load(rpt.filePath(name), &t);
            QVERIFY2(status, qPrintable(status.message()));
            // Each failing element is reported by its template file and line.
            for (const ReportElement& e : t.elements())
                QVERIFY2(!e.bounds().intersects(corner),
                         qPrintable(QStringLiteral("%1, line %2").arg(name).arg(e.line)));
        }
    }
};

QTEST_MAIN(TestReportSheets)
#include "tst_reportsheets.moc"
