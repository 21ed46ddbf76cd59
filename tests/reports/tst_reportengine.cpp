// The report engine on its own: formats, the template parser, rendering to a
// PDF file, the printer interface and failures that must leave nothing behind.

#include "FileSizeLimit.h"
#include "ReportTestTools.h"
#include "TestProgramFolder.h"
#include "Unprivileged.h"

#include "reports/PdfFileOutput.h"
#include "reports/ReportData.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFormat.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <sys/stat.h>

using namespace ReportTestTools;

namespace {

// Rows of a query on a private in-memory database.
Db::Rows rowsOf(const QString& sql) {
    // Relies on the connection named "engine" that initTestCase opens, so it must not be called
    // before it.
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("engine"));
    return Db::query(db, sql);
}

// A template that fails to parse only leaves a warning, and the renderer is still built from
// whatever the template holds, so the fault shows up in the test's later checks.
ReportRenderer rendererOf(const QString& text, const ReportData& data) {
    ReportTemplate t;
    const ReportStatus status = ReportTemplate::parse(text, &t);
    if (!status)
        qWarning() << status.message();
    return ReportRenderer(t, data);
}

// A printer stand-in: writes what would be printed to a PDF file and keeps
// the number of copies asked for.
class PdfSink : public ReportOutput {
public:
    // copiesSeen must still exist when produce runs; produce records the copy count and then
    // writes the sheet as a PDF, so a test can read back what would have been printed.
    PdfSink(QString path, int copies, int* copiesSeen)
        : m_path(std::move(path)), m_copies(copies), m_seen(copiesSeen) {}
    ReportStatus produce(const ReportRenderer& report) override {
        *m_seen = m_copies;
        return PdfFileOutput(m_path).produce(report);
    }

private:
    QString m_path;
    int m_copies;
    int* m_seen;
};

} // namespace

class TestReportEngine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A named connection leaves Qt's default connection alone; ":memory:" keeps the database
        // off disk, and every query here selects literals, so no tables are needed.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("engine"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
    }

    void formats_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // Dates come out as two-digit day/month/year: "5/3/2024" is padded to 05/03/2024, and the
        // ISO form in the next row is reordered to the same text.
        QTest::newRow("date as stored") << QVariant("5/3/2024") << "date"
                                        << "05/03/2024";
        QTest::newRow("ISO date") << QVariant("2024-03-05") << "date"
                                  << "05/03/2024";
        QTest::newRow("date value") << QVariant(QDate(2024, 12, 31)) << "date"
                                    << "31/12/2024";
        // The power format groups thousands with a period and gives exactly two decimals after a
        // comma: 1234.5 becomes 1.234,50.
        QTest::newRow("power grouped") << QVariant(1234.5) << "power"
                                       << "1.234,50";
        // 2.125 is an exact tie in binary, so rounding to even gives 2,12 rather than 2,13.
        QTest::newRow("power half to even") << QVariant(2.125) << "power"
                                            << "2,12";
        // Text that already uses a decimal comma is read as a number: "23,3" becomes 23,30.
        QTest::newRow("power as comma text") << QVariant("23,3") << "power"
                                             << "23,30";
        QTest::newRow("power zero") << QVariant(0.0) << "power"
                                    << "0,00";
        // power0 turns zero into a blank, while plain power shows 0,00.
        QTest::newRow("power0 zero is blank") << QVariant(0.0) << "power0"
                                              << "";
        QTest::newRow("num comma") << QVariant(2.5) << "num"
                                   << "2,5";
        QTest::newRow("int") << QVariant(3.0) << "int"
                             << "3";
        QTest::newRow("int0 zero blank") << QVariant(0) << "int0"
                                         << "";
        // mark gives X for both -1 and 1; 0 and a null value give nothing.
        QTest::newRow("mark option -1") << QVariant(-1) << "mark"
                                        << "X";
        QTest::newRow("mark check 1") << QVariant(1) << "mark"
                                      << "X";
        QTest::newRow("mark no") << QVariant(0) << "mark"
                                 << "";
        QTest::newRow("mark null") << QVariant() << "mark"
                                   << "";
        QTest::newRow("sino") << QVariant(-1) << "sino"
                              << "Sí";
        QTest::newRow("upper") << QVariant("via") << "upper"
                               << "VIA";
        // A null value gives empty text whatever the format, as the rows for no format and for
        // power show.
        QTest::newRow("null text") << QVariant() << ""
                                   << "";
        QTest::newRow("null power") << QVariant() << "power"
                                    << "";
    }
    void formats() {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(ReportFormat::apply(value, format), expected);
    }

    void placeholders() {
        ReportData data;
        // In the main source, Esc is an empty string and Piso is NULL; both count as empty values
        // in the expansions below.
        data.setSource(1, rowsOf("SELECT 'Carrer' AS Via, 'Major' AS Direccion, '5' AS Num, "
                                 "'' AS Esc, NULL AS Piso, '2a' AS Puerta, 1.5 AS Potencia1, "
                                 "NULL AS Potencia2"));
        data.setSource(2, rowsOf("SELECT 'Caldera' AS DecAparell"));
        data.setValue("RutaImatge", "/tmp/x.png");
        // Empty values leave no run of blanks behind.
        QCOMPARE(data.expand("{Via} {Direccion}, {Num} {Esc} {Piso} {Puerta}"),
                 QString("Carrer Major, 5 2a"));
        // The last number replaces # in the name, so 1 reads Potencia1 (1.5) and gives 1,50
        // followed by the bar.
        QCOMPARE(data.expand("{Potencia#:power0}|", 1, 0, 1), QString("1,50|"));
        // Punctuation that only joined an empty value goes with it.
        QCOMPARE(data.expand("{Potencia#:power0}|", 1, 0, 2), QString());
        // Both values after Carrer are empty, so the comma between them is dropped along with
        // them.
        QCOMPARE(data.expand("{Via} {Esc}, {Piso}"), QString("Carrer"));
        QCOMPARE(data.expand("{Esc}, {Piso} / {Direccion}"), QString("Major"));
        QCOMPARE(data.expand("{Via} {Piso}, {Num}"), QString("Carrer 5"));
        // Parentheses around an empty value are dropped; in the next line they stay because they
        // hold 5.
        QCOMPARE(data.expand("{Direccion} ({Piso})"), QString("Major"));
        QCOMPARE(data.expand("{Piso} ({Num})"), QString("(5)"));
        QCOMPARE(data.expand("{Direccion} ({Num})."), QString("Major (5)."));
        // Words stay; in a sentence with gaps an empty value is a line to write on.
        QCOMPARE(data.expand("Lloc i data: {Piso}, {Direccion}"), QString("Lloc i data: Major"));
        const QString gap = ReportData::gap();
        // In Gap mode an empty value becomes the gap text and the punctuation around it stays,
        // leaving a line to write on.
        QCOMPARE(
            data.expand("pressió de {Piso} bar, durant {Num} h.", 1, 0, 0, ReportData::Empty::Gap),
            QString("pressió de %1 bar, durant 5 h.").arg(gap));
        QCOMPARE(data.expand("Lloc i data: {Piso}, {Esc}", 1, 0, 0, ReportData::Empty::Gap),
                 QString("Lloc i data: %1, %1").arg(gap));
        // "2." reads DecAparell from source 2, and doubled braces produce literal braces.
        QCOMPARE(data.expand("{2.DecAparell} {{literal}}"), QString("Caldera {literal}"));
        QCOMPARE(data.expand("{via:upper}"), QString("CARRER")); // names ignore case
        // Values set with setValue are looked up like columns.
        QCOMPARE(data.expand("{RutaImatge}"), QString("/tmp/x.png"));
        // An unknown name expands to nothing rather than failing.
        QCOMPARE(data.expand("{NoSuchColumn}"), QString());
    }

    void malformedTemplates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::newRow("unknown element") << "text 1 1 10 5 \"a\"\ncircle 1 2 3" << 2;
        QTest::newRow("open quote") << "text 1 1 10 5 \"abc" << 1;
        QTest::newRow("not a number") << "# c\nbox 1 a 3 4" << 2;
        QTest::newRow("too few values") << "line 1 2 3" << 1;
        QTest::newRow("unknown format") << "field 1 1 10 5 Fecha fancy" << 1;
        QTest::newRow("open brace") << "text 1 1 10 5 \"{Cliente\"" << 1;
        QTest::newRow("column outside a table") << "column 10 \"a\" \"b\"" << 1;
        // A table with no end is reported at its opening line, while a table with no columns is
        // reported at its end line.
        QTest::newRow("table without end") << "table 1 1 5\ncolumn 10 \"a\" \"b\"" << 1;
        QTest::newRow("table without columns") << "table 1 1 5\nend" << 2;
        QTest::newRow("bad option value") << "text 1 1 10 5 \"a\" size=big" << 1;
        QTest::newRow("word after options") << "text 1 1 10 5 bold \"a\"" << 1;
    }
    void malformedTemplates() {
        QFETCH(QString, text);
        QFETCH(int, line);
        ReportTemplate t;
        const ReportStatus status = ReportTemplate::parse(text, &t);
        QCOMPARE(status.code(), ReportStatus::BadTemplate);
        // The message must name the line in Catalan ("línia N").
        QVERIFY2(status.message().contains(QStringLiteral("línia %1").arg(line)),
                 qPrintable(status.message()));
    }

    // Texts, fields, marks and a table bound to a data source come out as real,
    // extractable text on one A4 portrait page, under exactly the name given.
    void rendersRealTextOnOneA4Page() {
        QTemporaryDir dir;
        ReportData data;
        data.setSource(1, rowsOf("SELECT 'Núria Solà' AS Cliente, '07/02/2025' AS Fecha, "
                                 "1234.5 AS Potencia, -1 AS GN, 0 AS GLP"));
        // UNION ALL gives source 3 two rows; the table bound with source=3 lists both, formatting
        // 8.7 as 8,70 and 23.25 as 23,25.
        data.setSource(3, rowsOf("SELECT 'Cuina' AS Nom, 8.7 AS Pot UNION ALL "
                                 "SELECT 'Escalfador', 23.25"));
        const QString text = "style size=9\n"
                             "text 10 10 150 8 \"CERTIFICAT DE PROVA\" size=14 bold center\n"
                             "field 10 20 90 6 Cliente\n"
                             "text 10 27 90 6 \"Data: {Fecha:date}\"\n"
                             "text 10 34 90 6 \"Potència: {Potencia:power} kW\"\n"
                             "check 10 42 4 GN\ncheck 20 42 4 GLP\n"
                             "line 10 50 200 50 pen=0.5\nbox 10 55 50 20 fill=0.9\n"
                             "table 10 80 6 source=3 rows=4 header=7\n"
                             "column 60 \"Aparell\" \"{Nom}\"\n"
                             "column 30 \"Potència (kW)\" \"{Pot:power}\" right\n"
                             "end\n";
        const QString path = dir.filePath("7_Prova.pdf");
        QVERIFY(ReportEngine::exportPdf(rendererOf(text, data), path));
        // Only the named file may exist afterwards, so no temporary or differently named file is
        // left.
        QCOMPARE(filesIn(dir.path()), QStringList{"7_Prova.pdf"});
        const PdfInfo info = pdfInfo(path);
        QCOMPARE(info.pages, 1);
        QVERIFY(isA4Portrait(info));
        const QString extracted = pdfText(path);
        for (const char* expected : {"CERTIFICAT DE PROVA", "Núria Solà", "Data: 07/02/2025",
                                     "Potència: 1.234,50 kW", "Escalfador", "23,25", "8,70"})
            QVERIFY2(extracted.contains(QString::fromUtf8(expected)), expected);
    }

    void rendersAnImageFromAFilePath() {
        QTemporaryDir dir;
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString png = dir.filePath("croquis.png");
        QVERIFY(picture.save(png));
        ReportData data;
        data.setValue("Ruta", png);
        const QString path = dir.filePath("img.pdf");
        QVERIFY(ReportEngine::exportPdf(rendererOf("image 10 10 80 40 \"{Ruta}\"", data), path));
        // pdfimages -list mentions an image only if one was embedded in the page.
        QVERIFY(run("pdfimages", {"-list", path}).contains("image"));
        // A path that names no picture leaves the area empty, without failing.
        data.setValue("Ruta", dir.filePath("missing.png"));
        QVERIFY(ReportEngine::exportPdf(rendererOf("image 10 10 80 40 \"{Ruta}\"", data), path));
    }

    // The sheets' font is a setting; a font that is not installed falls back
    // to a free one, and the text stays real text in the file.
    void fontSettingWithFreeFallback_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("embedded");
        QTest::newRow("installed font") << "Liberation Sans"
                                        << "LiberationSans";
        QTest::newRow("missing font") << "Tahoma Inexistent"
                                      << "DejaVuSans";
        QTest::newRow("no setting") << ""
                                    << "DejaVuSans";
    }
    void fontSettingWithFreeFallback() {
        QFETCH(QString, setting);
        QFETCH(QString, embedded);
        TestProgramFolder folder;
        // The setting is read from vesk.ini in the program folder, written here with CR LF line
        // ends under the INFORMES section.
        folder.write("vesk.ini", "[INFORMES]\r\nFont=" + setting.toUtf8() + "\r\n");
        const QString path = folder.file("font.pdf");
        QVERIFY(
            ReportEngine::exportPdf(rendererOf("text 10 10 80 6 \"Lletra\"", ReportData()), path));
        // pdffonts lists the embedded font names: LiberationSans when that font is installed, and
        // DejaVuSans for a missing or empty setting.
        QVERIFY2(run("pdffonts", {path}).contains(embedded), qPrintable(run("pdffonts", {path})));
        QVERIFY(pdfText(path).contains("Lletra"));
    }

    // A disk that fills up half-way through the document: a failure with its
    // reason, the earlier file under the name untouched, no partial file.
    void exportOnFullDiskFailsWhole() {
        TestProgramFolder folder;
        const QString path = folder.file("ple.pdf");
        folder.write("ple.pdf", "earlier export");
        const ReportRenderer report = rendererOf("text 10 10 80 6 \"Lletra\"", ReportData());
        // The listing includes hidden entries, so a leftover hidden temporary file would also
        // break the comparison.
        const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden);
        ReportStatus status = ReportStatus::success();
        {
            // The size limit exists only inside these braces, so the retry further down runs
            // without it.
            const FileSizeLimit full(4096);
            status = ReportEngine::exportPdf(report, path);
        }
        QVERIFY(!status);
        QCOMPARE(status.code(), ReportStatus::OutputError);
        QVERIFY2(status.message().contains("No queda espai al disc"), qPrintable(status.message()));
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        // The earlier content must survive the failed export byte for byte.
        QCOMPARE(earlier.readAll(), QByteArray("earlier export"));
        // With room again the same export succeeds.
        QVERIFY(ReportEngine::exportPdf(report, path));
        QVERIFY(pdfText(path).contains("Lletra"));
    }

    // A template that would print a blank sheet, and a name that is no
    // regular file (a FIFO would hold the reader for ever), fail with a
    // status instead of giving a sheet.
    void unusableTemplateFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content"); // of the file, for the kind "file"
        QTest::addColumn<int>("code");
        QTest::newRow("empty file") << "file" << QByteArray() << int(ReportStatus::BadTemplate);
        QTest::newRow("comments and styles only")
            << "file" << QByteArray("# full\n\nstyle size=9 bold\n")
            << int(ReportStatus::BadTemplate);
        QTest::newRow("every element off the page")
            << "file" << QByteArray("text 250 10 20 5 \"x\"\nline 0 -20 100 -20\nbox 10 300 5 5\n")
            << int(ReportStatus::BadTemplate);
        // A FIFO or a folder under the template's name counts as a missing template, not a bad
        // one.
        QTest::newRow("FIFO") << "fifo" << QByteArray() << int(ReportStatus::MissingTemplate);
        QTest::newRow("folder") << "folder" << QByteArray() << int(ReportStatus::MissingTemplate);
    }
    void unusableTemplateFiles() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(int, code);
        TestProgramFolder folder;
        // The file written as rpt/rptProva.rpt in the program folder is the one templatePath
        // points to, as the "file" rows rely on.
        const QString path = ReportEngine::templatePath("rptProva");
        if (kind == "file")
            folder.write("rpt/rptProva.rpt", content);
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkpath(path));
        ReportTemplate t;
        const ReportStatus status = ReportTemplate::load(path, &t);
        QCOMPARE(int(status.code()), code);
        QVERIFY2(status.message().contains("rptProva.rpt"), qPrintable(status.message()));
        // An element that reaches into the page is enough.
        QVERIFY(ReportTemplate::parse("line -20 10 5 10", &t));
    }

    void missingTemplateIsAStatus() {
        TestProgramFolder folder;
        ReportTemplate t;
        // With no file at all under the name, the status is MissingTemplate and names the file.
        const ReportStatus status =
            ReportTemplate::load(ReportEngine::templatePath("rptNoExisteix"), &t);
        QCOMPARE(status.code(), ReportStatus::MissingTemplate);
        QVERIFY(status.message().contains("rptNoExisteix.rpt"));
    }

    // A file that cannot be written gives a status that names it with the
    // reason in Catalan, and leaves no file, not even a temporary one. "D"
    // stands for the test's folder in the paths.
    void exportFileFailures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("no permission")
            << "D/tancada/1_Prova.pdf"
            << "No es pot escriure el fitxer D/tancada/1_Prova.pdf: no hi té permís d'escriptura.";
        QTest::newRow("no such folder")
            << "D/no/hi/es/1_Prova.pdf"
            << "No es pot escriure el fitxer D/no/hi/es/1_Prova.pdf: la carpeta D/no/hi/es no "
               "existeix.";
        QTest::newRow("not a folder")
            << "D/fitxer/1_Prova.pdf"
            << "No es pot escriure el fitxer D/fitxer/1_Prova.pdf: D/fitxer no és una carpeta.";
        QTest::newRow("a file below a file")
            << "D/fitxer/sub/1_Prova.pdf"
            << "No es pot escriure el fitxer D/fitxer/sub/1_Prova.pdf: D/fitxer no és una carpeta.";
        QTest::newRow("full disk")
            << "D/1_Prova.pdf"
            << "No queda espai al disc per escriure el fitxer D/1_Prova.pdf.";
        QTest::newRow("a folder of the system")
            << "/proc/self/1_Prova.pdf"
            << "No es pot escriure el fitxer /proc/self/1_Prova.pdf: no hi té permís d'escriptura.";
    }
    void exportFileFailures() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // The owner gets full rights, and others may read and enter the folder (0705), so an
        // export run as another user can reach the subfolders.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
        // D/ in both the path and the expected message becomes the real temporary folder.
        file.replace("D/", dir.path() + "/");
        message.replace("D/", dir.path() + "/");
        // "fitxer" is a regular file, so paths that pass through it hit a non-folder.
        QVERIFY(QFile(dir.filePath("fitxer")).open(QIODevice::WriteOnly));
        // Writable by anyone but its owner, the user of the step.
        const QString locked = dir.filePath("tancada");
        QVERIFY(QDir().mkdir(locked));
        // Mode 0555 removes write permission from the folder for everyone.
        QCOMPARE(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
        const QStringList before = filesIn(dir.path());
        const ReportRenderer report = rendererOf("text 10 10 50 5 \"x\"", ReportData());

        const auto exportIt = [&] { return ReportEngine::exportPdf(report, file).message(); };
        QString said;
        if (QTest::currentDataTag() == QLatin1String("no permission")) {
            // The superuser is not held back by mode bits, so this case writes as an unprivileged
            // user for the denial to occur.
            said = Unprivileged::run(exportIt);
        } else {
            // The optional limit lives until the end of this block, so it covers only the
            // full-disk export.
            std::optional<FileSizeLimit> full;
            if (QTest::currentDataTag() == QLatin1String("full disk"))
                full.emplace(1024);
            said = exportIt();
        }
        QCOMPARE(said, message);
        QCOMPARE(filesIn(dir.path()), before);
        QVERIFY(filesIn(locked).isEmpty());
        // A missing folder must not be created along the way.
        QVERIFY(!QDir(dir.filePath("no")).exists());
        // Write permission is restored so the temporary folder can be removed afterwards.
        QCOMPARE(::chmod(QFile::encodeName(locked).constData(), 0755), 0);
    }

    void printingGoesThroughTheOutputInterface() {
        QTemporaryDir dir;
        int copies = 0;
        const QString sink = dir.filePath("printed.pdf");
        ReportEngine::setPrinterFactory(
            [&](int n) { return std::make_unique<PdfSink>(sink, n, &copies); });
        const ReportStatus status =
            ReportEngine::print(rendererOf("text 10 10 80 6 \"Imprès\"", ReportData()), 3,
                                QStringLiteral("Prova"), QStringLiteral("1_Prova.pdf"));
        // Clearing the factory keeps any later call from reaching this lambda and its dead
        // captures.
        ReportEngine::setPrinterFactory(nullptr);
        QVERIFY(status);
        // The 3 passed to print reaches the factory as its copy count.
        QCOMPARE(copies, 3);
        QVERIFY(pdfText(sink).contains("Imprès"));
    }

    void pdfFileName_data() {
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "/tmp/Docs"
                               << "/tmp/Docs/12_Individual1.pdf";
        // Blanks around the folder are trimmed before the number 12 and the suffix are joined onto
        // it.
        QTest::newRow("blanks trimmed") << "  /tmp/Docs  "
                                        << "/tmp/Docs/12_Individual1.pdf";
    }
    void pdfFileName() {
        QFETCH(QString, carpeta);
        QFETCH(QString, expected);
        QCOMPARE(ReportEngine::pdfFileName(carpeta, 12, "_Individual1.pdf"), expected);
    }
};

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
