// The batch commands of the project list: printing, PDF export and the
// signed batch, driven as the list drives them.

#include "../../reports/CountingPrinter.h"
#include "../../reports/StoredProjects.h"
#include "../../reports/pdf/PdfTestTools.h"
#include "../../reports/pdf/SigningFixture.h"
#include "FileSizeLimit.h"
#include "OtherProgram.h"

#include "certificates/shared/ProjectSheets.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "database/Db.h"
#include "projects/ProjectListWindow.h"
#include "projects/batch/BatchCommands.h"
#include "projects/batch/BatchRegistration.h"
#include "reports/PdfFileOutput.h"
#include "reports/PrinterState.h"
#include "reports/ReportEngine.h"
#include "reports/ReportOutput.h"
#include "reports/ReportSheets.h"
#include "reports/ReportWindow.h"
#include "reports/pdf/CertificateStore.h"
#include "reports/pdf/Firma.h"
#include "reports/pdf/PasswordPrompt.h"
#include "reports/pdf/SigningStep.h"
#include "reports/pdf/frmSelecCertificado.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <sched.h>

using namespace PdfTestTools;

namespace {

// A one-line template for sheets whose real layout comes with their type.
void ensureTemplate(const TestProgramFolder& folder, const QString& name) {
    const QString path = folder.file(QStringLiteral("rpt/") + name + QStringLiteral(".rpt"));
    if (!QFileInfo::exists(path))
        folder.write(QStringLiteral("rpt/") + name + QStringLiteral(".rpt"),
                     "text 20 20 100 6 \"Full de prova\"\n");
}

// Each sheet of the projects exported alone, one document per file, as a
// single sheet is exported from its window.
bool exportOneByOne(int tipo, const QList<std::int32_t>& projects, bool declaracio,
                    const QString& folder) {
    // For each project, reads the stored flags and overrides only the declaration choice with the
    // caller's. It then prints each sheet once into the folder, returning false at the first sheet
    // that fails.
    for (const std::int32_t n : projects) {
        Db::Error error;
        ProjectSheets::ProjectFlags flags = ProjectSheets::storedFlags(tipo, n, &error);
        flags.declaracio = declaracio;
        for (const auto& sheet : ProjectSheets::sheetsForProject(tipo, n, flags)) {
            if (!ReportEngine::imprimir(*ReportSheets::find(sheet.window), sheet.args, 1, folder))
                return false;
        }
    }
    return true;
}

// Every row of individual project n, deleted by another program.
void deleteIndividual(OtherProgram& other, int n) {
    // Both tables of the project are emptied. A failed QVERIFY2 here is recorded with the other
    // program's error, but it only returns from this helper.
    for (const char* table : {"Individual", "Individual2"})
        QVERIFY2(other.run(QString("DELETE FROM %1 WHERE IdProyecto = %2").arg(table).arg(n)),
                 qPrintable(other.error()));
}

} // namespace

// initTestCase builds one signing fixture and the stored projects 12, 15, 3 and 4 for every test.
// init gives each test an empty output folder, and cleanup removes the printer factory a test
// installed.
class TestBatches : public QObject {
    Q_OBJECT

    SigningFixture m_fixture;
    // Owned by m_fixture and valid for as long as the fixture lives.
    ThrowAwayCertificates* m_certs = nullptr;
    TestProgramFolder* m_folder = nullptr;
    // Replaced in init, so each test starts with an empty tree and the previous folder is removed.
    std::unique_ptr<QTemporaryDir> m_out;

private slots:
    // setUp reports failure as a text; an empty text means success.
    void initTestCase() {
        const QString error = m_fixture.setUp(QStringLiteral("Instal·lacions Gasmar, SL"),
                                              QStringLiteral("Granollers"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_certs = m_fixture.certs.get();
        m_folder = m_fixture.folder.get();
        // By the data rows' own note, 12 is a new building with sheet 1 only, and 15 has both
        // sheets.
        QVERIFY(StoredProjects::storeIndividual(15, true));
        QVERIFY(StoredProjects::storeIndividual(12, false, true));
        // Receiving-installation inspections: 3 above 5 bar, 4 not.
        QVERIFY(StoredProjects::store(QStringLiteral("Inspeccion"), 3,
                                      {{QStringLiteral("Campo1"), QStringLiteral("Receptora5")}}));
        QVERIFY(StoredProjects::store(QStringLiteral("Inspeccion"), 4,
                                      {{QStringLiteral("Campo1"), QString()}}));
        // Inspeccion2 is created empty, so sheets that read it find the table.
        QVERIFY(StoredProjects::ensureTable(QStringLiteral("Inspeccion2"), {}));
        for (const char* name : {"rptInspeccion1", "rptInspeccion2", "rptInspeccion12",
                                 "rptInspeccion22", "rptInspeccion3"})
            ensureTemplate(*m_folder, name);
        // Registered once, before any signed export in any test.
        registerSigningStep();
        // Every password question gets the throw-away certificates' password, so no prompt stops a
        // test.
        PasswordPrompt::setProvider(
            [](const QString&) { return QString::fromLatin1(ThrowAwayCertificates::kPassword); });
    }

    // Several tests change the certificate type, so each test starts again from the individual
    // one.
    void init() {
        m_out = std::make_unique<QTemporaryDir>();
        TipoCertificado = TipoIndividual;
    }

    // The factories capture a test's locals by reference, so they must not outlive that test.
    void cleanup() { ReportEngine::setPrinterFactory(nullptr); }

    // With an empty selection, each of the three commands shows one "Info" box of style 16, does
    // nothing else and keeps the list.
    void noSelectionOnlySaysSo() {
        ScopedScriptedMessages scripted;
        QCOMPARE(BatchCommands::cmdImprimir_Click({}), BatchEnd::KeepList);
        QCOMPARE(BatchCommands::cmdPDF_Click({}), BatchEnd::KeepList);
        QCOMPARE(BatchCommands::cmdFirmar_Click({}), BatchEnd::KeepList);
        QCOMPARE(scripted->requests().size(), 3);
        for (const auto& request : scripted->requests()) {
            QCOMPARE(request.text, QStringLiteral("No ha seleccionat cap Projecte"));
            QCOMPARE(request.style, 16);
            QCOMPARE(request.title, QStringLiteral("Info"));
        }
    }

    // Each expected list holds one entry per printed job, and each entry is that job's copy count.
    // With the declaration: 12 prints 1 + 3 sheets and 15 prints 2 + 3, which makes 9 jobs.
    // Without it there are 3 jobs. "2,5" rounds half to even, giving 2. A declaration of 0 means
    // no answer is queued, because those rows never reach the question.
    void printingAsksCopiesAndHonoursTheDeclaration_data() {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<int>("declaration");
        QTest::addColumn<QList<int>>("jobs");
        // 12 is a new building: sheet 1 only; 15 has both sheets.
        QTest::newRow("2 copies, with declaration")
            << "2" << int(MsgAnswer::vbYes) << QList<int>(9, 2);
        QTest::newRow("2 copies, no declaration")
            << "2" << int(MsgAnswer::vbNo) << QList<int>(3, 2);
        QTest::newRow("decimal comma rounds half to even")
            << "2,5" << int(MsgAnswer::vbNo) << QList<int>(3, 2);
        QTest::newRow("cancelled") << "" << 0 << QList<int>();
        QTest::newRow("zero") << "0" << 0 << QList<int>();
        QTest::newRow("text") << "abc" << 0 << QList<int>();
        QTest::newRow("out of range") << "40000" << 0 << QList<int>();
    }

    // The factory receives the copy count for each job, and the CountingPrinter adds it to
    // printed.
    void printingAsksCopiesAndHonoursTheDeclaration() {
        QFETCH(QString, copies);
        QFETCH(int, declaration);
        QFETCH(QList<int>, jobs);
        ScopedScriptedMessages scripted;
        QList<int> printed;
        ReportEngine::setPrinterFactory(
            [&](int n) { return std::make_unique<CountingPrinter>(n, &printed); });
        // Set beforehand, so the empty check after the batch shows printing cleared any
        // certificate choice.
        CertIdentificador = m_certs->identifier();
        scripted->answerInput(copies);
        if (declaration)
            scripted->answer(declaration);

        const BatchEnd end = BatchCommands::cmdImprimir_Click({12, 15});
        QCOMPARE(printed, jobs);
        QVERIFY(CertIdentificador.isEmpty()); // printing never signs
        // The first request is always the copies input, offering 3.
        const auto& asked = scripted->requests();
        QCOMPARE(asked.first().text,
                 QStringLiteral("Indiqui el nombre de còpies que vol imprimir: "));
        QCOMPARE(asked.first().title, QStringLiteral("Nombre de còpies"));
        QCOMPARE(asked.first().defaultText, QStringLiteral("3"));
        // A cancelled, zero, non-numeric or out-of-range copy count ends the batch after that one
        // request and keeps the list.
        if (jobs.isEmpty()) {
            QCOMPARE(end, BatchEnd::KeepList);
            QCOMPARE(asked.size(), 1);
            return;
        }
        QCOMPARE(end, BatchEnd::CloseList);
        // The declaration is asked once for the whole print batch, as the second request, with
        // style 36.
        QCOMPARE(asked.at(1).text, QStringLiteral("Vol imprimir la Declaració Responsable?"));
        QCOMPARE(asked.at(1).style, 36);
        QCOMPARE(asked.at(1).title, QStringLiteral("Imprimir"));
        QCOMPARE(scripted->lastMessage().text,
                 QStringLiteral("Documentació enviada a l'impressora"));
        QCOMPARE(scripted->lastMessage().style, 64);
        // NumProyecto is left at the last project printed.
        QCOMPARE(NumProyecto, 15);
    }

    // The kind, name, message and reason columns build the PrinterState the factory reports.
    // refusedJob numbers the printers handed out, counting from 1.
    void printingSaysWhatThePrinterDid_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message"); // the administrator's, on the printer
        QTest::addColumn<QString>("reason");  // why the print system cannot be asked
        QTest::addColumn<int>("refusedJob");  // counted from 1; 0: none
        QTest::addColumn<QList<int>>("jobs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("listStays");
        // Appended to every text where the printer took nothing.
        const QString nothing = QStringLiteral("\nNo s'ha imprès res.");
        const QString held = QStringLiteral(
            "Documentació enviada a la impressora Prova.\n\nLa impressora Prova està aturada: "
            "els documents enviats esperen a la seva cua fins que es reprengui la impressió.");
        // Refusing, missing or unreachable printers print nothing, give style 16 and keep the
        // list. A stopped printer takes every job and closes the list with style 48. A ready
        // printer that refuses one job keeps the jobs sent before it.
        QTest::newRow("refuses jobs, with the administrator's reason")
            << int(PrinterState::Refusing) << "Prova"
            << "Fora de servei per manteniment"
            << "" << 0 << QList<int>()
            << "La impressora Prova no accepta treballs. Motiu indicat per la impressora: Fora "
               "de servei per manteniment" +
                   nothing
            << 16 << true;
        QTest::newRow("refuses jobs, no reason given")
            << int(PrinterState::Refusing) << "Prova"
            << ""
            << "" << 0 << QList<int>() << "La impressora Prova no accepta treballs." + nothing << 16
            << true;
        QTest::newRow("default not there")
            << int(PrinterState::Missing) << "Prova"
            << ""
            << "" << 0 << QList<int>()
            << "La impressora predeterminada Prova no existeix." + nothing << 16 << true;
        QTest::newRow("no default")
            << int(PrinterState::Missing) << ""
            << ""
            << "" << 0 << QList<int>() << "No hi ha cap impressora predeterminada." + nothing << 16
            << true;
        QTest::newRow("print system down")
            << int(PrinterState::Unreachable) << ""
            << ""
            << "no es pot connectar amb el servidor d'impressió 127.0.0.1:631." << 0 << QList<int>()
            << "No es pot consultar el sistema d'impressió: no es pot connectar amb el servidor "
               "d'impressió 127.0.0.1:631." +
                   nothing
            << 16 << true;
        QTest::newRow("paused, with the administrator's reason")
            << int(PrinterState::Stopped) << "Prova"
            << "Paper encallat"
            << "" << 0 << QList<int>(3, 2)
            << held + " Motiu indicat per la impressora: Paper encallat" << 48 << false;
        QTest::newRow("paused, no reason given")
            << int(PrinterState::Stopped) << "Prova"
            << ""
            << "" << 0 << QList<int>(3, 2) << held << 48 << false;
        // Job 1 (12's sheet) goes out with 2 copies. The refused sheet and every sheet after it
        // are listed as not sent.
        QTest::newRow("second job refused")
            << int(PrinterState::Ready) << "Prova"
            << ""
            << "" << 2 << QList<int>{2}
            << "La impressora Prova no ha acceptat el full 15_Individual1.pdf: cua plena\nLa "
               "impressió s'ha aturat.\n\nEnviats a la impressora: 12_Individual1.pdf\nNo "
               "enviats: 15_Individual1.pdf, 15_Individual2.pdf"
            << 16 << true;
        // When the first job is refused, nothing was sent, and the list of sent sheets reads
        // "cap".
        QTest::newRow("first job refused")
            << int(PrinterState::Ready) << "Prova"
            << ""
            << "" << 1 << QList<int>()
            << "La impressora Prova no ha acceptat el full 12_Individual1.pdf: cua plena\nLa "
               "impressió s'ha aturat.\n\nEnviats a la impressora: cap\nNo enviats: "
               "12_Individual1.pdf, 15_Individual1.pdf, 15_Individual2.pdf"
            << 16 << true;
    }

    // The printer is asked first: one that cannot take jobs prints nothing
    // and asks nothing more; a paused one takes the jobs and the box says
    // they wait; a refused job stops the batch, and the box names the sheets
    // sent and not sent. Only a printer that took every job gets
    // "Documentació enviada a l'impressora". The boxes say each state in
    // Catalan, with the administrator's own reason introduced as such; the
    // list stays, for another try, whenever the printer refused something.
    void printingSaysWhatThePrinterDid() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        QFETCH(int, refusedJob);
        QFETCH(QList<int>, jobs);
        QFETCH(QString, text);
        QFETCH(int, style);
        QFETCH(bool, listStays);
        ScopedScriptedMessages scripted;
        QList<int> printed;
        int offered = 0;
        // offered rises before the comparison, so the first printer is 1. A refusedJob of 0 never
        // matches, and every printer counts copies.
        ReportEngine::setPrinterFactory(
            [&](int n) -> std::unique_ptr<ReportOutput> {
                if (++offered == refusedJob)
                    return std::make_unique<RefusingPrinter>(QStringLiteral("cua plena"));
                return std::make_unique<CountingPrinter>(n, &printed);
            },
            PrinterState{PrinterState::Kind(kind), name, message, reason});
        scripted->answerInput(QStringLiteral("2"));
        // Only a printer that takes jobs leads to the declaration question, so No is queued only
        // then. That question is the one extra request in the count below.
        const bool takesJobs = kind == PrinterState::Ready || kind == PrinterState::Stopped;
        if (takesJobs)
            scripted->answer(MsgAnswer::vbNo);

        const BatchEnd end = BatchCommands::cmdImprimir_Click({12, 15});
        QCOMPARE(printed, jobs);
        QCOMPARE(end, listStays ? BatchEnd::KeepList : BatchEnd::CloseList);
        QCOMPARE(scripted->requests().size(), takesJobs ? 3 : 2);
        QCOMPARE(scripted->lastMessage().text, text);
        QCOMPARE(scripted->lastMessage().style, style);
    }

    // Files are named project_sheet.pdf. The expected lists are in name order even when the
    // projects are given as 15, 12. The declaration adds three Responsable files per project.
    void batchPdfWritesTheGoldenList_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QList<std::int32_t>>("projects");
        QTest::addColumn<int>("declaration");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("individual, new building and ordinary, declaration")
            << int(TipoIndividual) << QList<std::int32_t>{12, 15} << int(MsgAnswer::vbYes)
            << QStringList{"12_Individual1.pdf",  "12_Responsable1.pdf", "12_Responsable2.pdf",
                           "12_Responsable3.pdf", "15_Individual1.pdf",  "15_Individual2.pdf",
                           "15_Responsable1.pdf", "15_Responsable2.pdf", "15_Responsable3.pdf"};
        QTest::newRow("individual, no declaration")
            << int(TipoIndividual) << QList<std::int32_t>{15, 12} << int(MsgAnswer::vbNo)
            << QStringList{"12_Individual1.pdf", "15_Individual1.pdf", "15_Individual2.pdf"};
        // A declaration of 0 means no answer is queued: the inspection batch is not expected to
        // ask.
        QTest::newRow("inspection above 5 bar and not")
            << int(TipoInspeccion) << QList<std::int32_t>{3, 4} << 0
            << QStringList{"3_InspeccioRec1.pdf", "3_InspeccioRec2.pdf", "4_InspeccioRec1.pdf",
                           "4_InspeccioRec2.pdf", "4_InspeccioRec3.pdf"};
    }

    void batchPdfWritesTheGoldenList() {
        QFETCH(int, tipo);
        QFETCH(QList<std::int32_t>, projects);
        QFETCH(int, declaration);
        QFETCH(QStringList, files);
        TipoCertificado = tipo;
        ScopedScriptedMessages scripted;
        scripted->answerFolder(m_out->path());
        if (declaration)
            scripted->answer(declaration);
        // The batch must not sign even with an identifier already set, as the pdfsig check below
        // shows.
        CertIdentificador = m_certs->identifier(); // chosen for an earlier signed batch
        QCOMPARE(BatchCommands::cmdPDF_Click(projects), BatchEnd::CloseList);
        QCOMPARE(treeOf(m_out->path()), files);
        // Each file holds its one sheet with the very text of the sheet
        // exported on its own.
        QTemporaryDir alone;
        // The same sheets, exported one at a time into a separate folder, must give the same names
        // and the same text as the batch.
        QVERIFY(exportOneByOne(tipo, projects, declaration == int(MsgAnswer::vbYes), alone.path()));
        QCOMPARE(treeOf(alone.path()), files);
        for (const QString& file : files) {
            // Without -nssdir, pdfsig only lists signatures; a missing "Signature #1" means the
            // file is unsigned.
            int code = 0;
            QVERIFY(!run(QStringLiteral("pdfsig"), {m_out->filePath(file)}, &code)
                         .contains(QStringLiteral("Signature #1")));
            QCOMPARE(pageCount(m_out->filePath(file)), 1);
            const QString text = pdfText(m_out->filePath(file));
            // The length check keeps two empty texts from passing as equal.
            QVERIFY2(text.size() > 20, qPrintable(file));
            QCOMPARE(text, pdfText(alone.filePath(file)));
        }
        QCOMPARE(scripted->lastMessage().text,
                 QStringLiteral("Documentació generada correctament a la carpeta: ") +
                     m_out->path());
        // The first request is the folder chooser, with this title.
        QCOMPARE(scripted->requests().first().title,
                 QStringLiteral("Seleccioni la carpeta on desar els documents ..."));
    }

    // Enough sheets for several documents, the last one split and written on
    // several threads: every file holds its own project's sheet.
    // The sheets are painted on the batch's threads, or on the caller's own
    // when it has a single core to run on.
    void longBatchPutsEverySheetUnderItsName_data() {
        QTest::addColumn<bool>("oneCore");
        QTest::newRow("painting threads") << false;
        QTest::newRow("one core") << true;
    }

    void longBatchPutsEverySheetUnderItsName() {
        QFETCH(bool, oneCore);
        // The current CPU affinity is saved, and the guard restores it when the test leaves, even
        // through a failed comparison.
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        QCOMPARE(sched_getaffinity(0, sizeof allowed, &allowed), 0);
        const auto restore = qScopeGuard([&] { sched_setaffinity(0, sizeof allowed, &allowed); });
        if (oneCore) {
            cpu_set_t one;
            CPU_ZERO(&one);
            // Keeps only the first allowed CPU. Qt must then report one ideal thread, or this row
            // would not exercise the single-core path.
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
                if (CPU_ISSET(cpu, &allowed)) {
                    CPU_SET(cpu, &one);
                    break;
                }
            }
            QCOMPARE(sched_setaffinity(0, sizeof one, &one), 0);
            QCOMPARE(QThread::idealThreadCount(), 1);
        }
        QList<std::int32_t> projects;
        QStringList files;
        // Projects 101 to 160: sixty projects with both sheets, so 120 files.
        for (std::int32_t n = 101; n <= 160; ++n) {
            QVERIFY(StoredProjects::storeIndividual(n, true));
            projects << n;
            files << QStringLiteral("%1_Individual1.pdf").arg(n)
                  << QStringLiteral("%1_Individual2.pdf").arg(n);
        }
        ScopedScriptedMessages scripted;
        scripted->answerFolder(m_out->path());
        // No to the declaration keeps the expected files to the two Individual sheets.
        scripted->answer(MsgAnswer::vbNo);
        const BatchEnd end = BatchCommands::cmdPDF_Click(projects);
        // The extra projects are deleted before any check, because a failing check returns at once
        // and would leave them for later tests.
        for (const char* table : {"Individual", "Individual2"})
            QVERIFY(Db::exec(QStringLiteral("DELETE FROM %1 WHERE IdProyecto > 100").arg(table)));
        QCOMPARE(end, BatchEnd::CloseList);
        QCOMPARE(scripted->lastMessage().style, 64);
        // Both lists are sorted, so the comparison depends only on which files exist, not the
        // order they come in.
        QStringList written = treeOf(m_out->path());
        written.sort();
        files.sort();
        QCOMPARE(written, files);
        for (const QString& file : files) {
            const QString text = pdfText(m_out->filePath(file));
            QCOMPARE(pageCount(m_out->filePath(file)), 1);
            // The number before the underscore must appear in the sheet. For example,
            // 137_Individual2.pdf must contain "Núm. 137" followed by a line break. "Full 2:" must
            // appear in the second-sheet files and only there.
            QVERIFY2(
                text.contains(
                    QStringLiteral("N\u00fam. %1\n").arg(file.section(QLatin1Char('_'), 0, 0))),
                qPrintable(file));
            QCOMPARE(text.contains(QStringLiteral("Full 2:")),
                     file.endsWith(QStringLiteral("2.pdf")));
        }
    }

    void batchPdfNamesWhatFailed() {
        // Without this template, 15's second sheet fails. The template is copied back right after
        // the batch, before any check can return early.
        QVERIFY(QFile::remove(m_folder->file(QStringLiteral("rpt/rptIndividual2.rpt"))));
        ScopedScriptedMessages scripted;
        scripted->answerFolder(m_out->path());
        scripted->answer(MsgAnswer::vbNo);
        QCOMPARE(BatchCommands::cmdPDF_Click({12, 15}), BatchEnd::CloseList);
        QFile::copy(QStringLiteral(VESK_SOURCE_DIR "/rpt/rptIndividual2.rpt"),
                    m_folder->file(QStringLiteral("rpt/rptIndividual2.rpt")));
        const auto message = scripted->lastMessage();
        QCOMPARE(message.style, 16);
        QVERIFY2(message.text.contains(QStringLiteral("15_Individual2.pdf")),
                 qPrintable(message.text));
        QVERIFY(!message.text.contains(QStringLiteral("12_Individual1.pdf")));
        QCOMPARE(treeOf(m_out->path()), QStringList({"12_Individual1.pdf", "15_Individual1.pdf"}));
    }

    // A file that cannot be written leaves nothing under its name, no
    // temporary behind, and the other files whole; the message names it.
    void batchPdfFailureLeavesNoHalfFile_data() {
        // The full-disk row caps file size at 2048 bytes only around the batch. The other row
        // takes one output name with a folder.
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("reason"); // of 15_Individual1.pdf; "D" is the folder
        QTest::newRow("a name in the middle taken by a folder")
            << false << QStringList{"12_Individual1.pdf", "15_Individual2.pdf"}
            << "No es pot escriure el fitxer D/15_Individual1.pdf: és una carpeta, no un fitxer.";
        // With the disk full, no file survives, and 12's sheet fails as well as 15's.
        QTest::newRow("full disk") << true << QStringList()
                                   << "No queda espai al disc per escriure el fitxer "
                                      "D/15_Individual1.pdf.";
    }

    void batchPdfFailureLeavesNoHalfFile() {
        QFETCH(bool, diskFull);
        QFETCH(QStringList, files);
        QFETCH(QString, reason);
        if (!diskFull)
            QVERIFY(QDir(m_out->path()).mkdir(QStringLiteral("15_Individual1.pdf")));
        ScopedScriptedMessages scripted;
        scripted->answerFolder(m_out->path());
        scripted->answer(MsgAnswer::vbNo);
        {
            // The inner scope lifts the size limit before the folder is listed and checked.
            std::unique_ptr<FileSizeLimit> full;
            if (diskFull)
                full = std::make_unique<FileSizeLimit>(2048);
            QCOMPARE(BatchCommands::cmdPDF_Click({12, 15}), BatchEnd::CloseList);
        }
        QCOMPARE(treeOf(m_out->path()), files);
        const auto message = scripted->lastMessage();
        QCOMPARE(message.style, 16);
        // "D/" in the expected reason stands for the chosen output folder.
        reason.replace(QStringLiteral("D/"), m_out->path() + QLatin1Char('/'));
        QVERIFY2(message.text.contains(QStringLiteral("\n15_Individual1.pdf: ") + reason),
                 qPrintable(message.text));
        // 12's sheet is named with a reason only when the disk is full.
        QCOMPARE(message.text.contains(QStringLiteral("12_Individual1.pdf: ")), diskFull);
    }

    // A sheet with the signing step signs its export when a certificate is
    // chosen; a failed signature leaves no file and a status the caller sees.
    void signingSheetSignsItsExport() {
        // The certificate globals are set directly, as a chooser would leave them, and then
        // project 7's sheet is exported.
        CertIdentificador = m_certs->identifier();
        CertSubjecte = QStringLiteral("NOM COGNOM");
        CertContrasenya = QString::fromLatin1(ThrowAwayCertificates::kPassword);
        const QString file = m_out->filePath(QStringLiteral("7_InspeccioRec3.pdf"));
        QVERIFY(ReportWindow::get(QStringLiteral("frmRptInspeccion3"))
                    ->ImprimirReport(7, 1, m_out->path()));
        QCOMPARE(treeOf(m_out->path()), QStringList({"7_InspeccioRec3.pdf"}));
        int code = 0;
        // -nssdir points pdfsig at the test certificates, so it can validate the signature.
        QVERIFY(run(QStringLiteral("pdfsig"),
                    {QStringLiteral("-nssdir"), m_certs->database(), file}, &code)
                    .contains(QStringLiteral("Signature is Valid")));

        // A wrong password gives SigningFailed. The empty tree shows that the signed file from the
        // first export, under the same name, is gone too.
        CertContrasenya = QStringLiteral("dolenta");
        const ReportStatus status = ReportWindow::get(QStringLiteral("frmRptInspeccion3"))
                                        ->ImprimirReport(7, 1, m_out->path());
        // The password and identifier are cleared so no later test signs by accident.
        OblidarContrasenya();
        CertIdentificador.clear();
        QCOMPARE(status.code(), ReportStatus::SigningFailed);
        QVERIFY(treeOf(m_out->path()).isEmpty());
    }

    // The list's batch buttons run the batch on the selected projects. The
    // list closes when the batch is done; after a printer's refusal, in the
    // middle of the batch too, it stays with its selection for another try.
    void listWindowRunsTheBatch_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("refusedJob"); // counted from 1; 0: none
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("listStays");
        QTest::newRow("PDF files written")
            << "cmdPDF" << 0
            << QStringList{"12_Individual1.pdf", "15_Individual1.pdf", "15_Individual2.pdf"}
            << false;
        QTest::newRow("printed, a job refused in the middle")
            << "cmdImprimir" << 2 << QStringList() << true;
    }

    // Batch commands are registered before the list is made. Delete-on-close is turned off, so the
    // window can still be inspected after it closes, and the guard deletes it exactly once.
    void listWindowRunsTheBatch() {
        QFETCH(QString, button);
        QFETCH(int, refusedJob);
        QFETCH(QStringList, files);
        QFETCH(bool, listStays);
        registerBatchCommands();
        Accion = AccionImprimir;
        TipoCertificado = TipoIndividual;
        auto* list = new ProjectListWindow;
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        const auto gone = qScopeGuard([list] { delete list; });
        list->show();
        auto* view = list->findChild<QTableView*>(QStringLiteral("ListView1"));
        QVERIFY(view);
        // Rows load asynchronously, so QTRY waits for at least projects 12 and 15.
        QTRY_VERIFY(view->model()->rowCount() >= 2);
        view->selectAll();
        // Kept to show that a refused print leaves the same rows selected.
        const auto chosen = view->selectionModel()->selectedRows();
        QList<int> printed;
        int offered = 0;
        ReportEngine::setPrinterFactory([&](int n) -> std::unique_ptr<ReportOutput> {
            if (++offered == refusedJob)
                return std::make_unique<RefusingPrinter>(QStringLiteral("cua plena"));
            return std::make_unique<CountingPrinter>(n, &printed);
        });
        ScopedScriptedMessages scripted;
        // Answers for both buttons are queued: a folder for PDF, and one copy plus No for
        // printing.
        scripted->answerFolder(m_out->path());
        scripted->answerInput(QStringLiteral("1"));
        scripted->answer(MsgAnswer::vbNo);
        list->findChild<QPushButton*>(button)->click();
        // The refused print writes no files; the PDF row writes the three Individual sheets.
        QCOMPARE(treeOf(m_out->path()), files);
        if (listStays) {
            QVERIFY(scripted->lastMessage().text.contains(QStringLiteral("no ha acceptat")));
            QVERIFY(list->isVisible());
            QCOMPARE(view->selectionModel()->selectedRows(), chosen);
        } else {
            QTRY_VERIFY(!list->isVisible());
        }
    }

    void signedBatchEndToEnd() {
        ScopedScriptedMessages scripted;
        const QString chosen = m_out->path();
        // Left from an earlier run: our own stale file goes, the user's stays.
        QDir().mkpath(chosen + QStringLiteral("/IND_15"));
        QVERIFY(writePdf(chosen + QStringLiteral("/IND_15/15_Individual-Signat.pdf"), {"vell"}));
        QFile notes(chosen + QStringLiteral("/IND_15/notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();

        scripted->answerFolder(chosen);
        // The signed batch asks about the declaration once per project, in project order.
        scripted->answer(MsgAnswer::vbYes); // declaration of 12
        scripted->answer(MsgAnswer::vbNo);  // none for 15
        pickCertificateWhenAsked(this);
        // Unlike the PDF batch, a fully signed batch keeps the list.
        QCOMPARE(BatchCommands::cmdFirmar_Click({12, 15}), BatchEnd::KeepList);

        // 12 keeps separate files, its sheet plus three declaration sheets. 15's two sheets become
        // one merged two-page file.
        QCOMPARE(treeOf(chosen),
                 QStringList({"IND_12/12_Individual1.pdf", "IND_12/12_Responsable1.pdf",
                              "IND_12/12_Responsable2.pdf", "IND_12/12_Responsable3.pdf",
                              "IND_15/15_Individual.pdf", "IND_15/notes.txt"}));
        const QString merged = chosen + QStringLiteral("/IND_15/15_Individual.pdf");
        QCOMPARE(pageCount(merged), 2);
        QVERIFY(pdfText(merged, 1).contains(QString::fromUtf8("Núria Puig i Solà")));
        int code = 0;
        const QString sig = run(QStringLiteral("pdfsig"),
                                {QStringLiteral("-nssdir"), m_certs->database(), merged}, &code);
        QVERIFY2(sig.contains(QStringLiteral("Signature is Valid")), qPrintable(sig));
        // The new building's one sheet is signed as it is; the declaration
        // never is.
        const QString nova = run(QStringLiteral("pdfsig"),
                                 {QStringLiteral("-nssdir"), m_certs->database(),
                                  chosen + QStringLiteral("/IND_12/12_Individual1.pdf")},
                                 &code);
        QVERIFY2(nova.contains(QStringLiteral("Signature is Valid")), qPrintable(nova));
        // Unsigned, because pdfsig finds no first signature in it.
        QVERIFY(!run(QStringLiteral("pdfsig"), {chosen + "/IND_12/12_Responsable1.pdf"}, &code)
                     .contains(QStringLiteral("Signature #1")));

        const QStringList texts = scripted->messageTexts();
        QCOMPARE(texts.at(0),
                 QStringLiteral("Vol imprimir la Declaració Responsable del projecte nº 12?"));
        QCOMPARE(texts.at(1),
                 QStringLiteral("Vol imprimir la Declaració Responsable del projecte nº 15?"));
        // The folder the user chose, not the last project's subfolder.
        QCOMPARE(scripted->lastMessage().text,
                 QStringLiteral("Documentació generada correctament a la carpeta: ") + chosen);
        QCOMPARE(scripted->lastMessage().style, 64);
        // The choice served this batch only: nothing signs with it afterwards.
        for (const QString* value :
             {&CertIdentificador, &CertSubjecte, &FirmaEmpresa, &FirmaPoblacio, &CertContrasenya})
            QVERIFY(value->isEmpty());
        // The key the batch kept unlocked is locked again.
        QVERIFY(CertificateStore::needsPassword(m_certs->identifier()));
    }

    // Without the second-sheet template, the signed batch reports the missing file under the
    // "Errors" title and closes the list. Nothing is merged, and sheet 1 stays in IND_15.
    void signedBatchCountsMissingFiles() {
        QVERIFY(QFile::remove(m_folder->file(QStringLiteral("rpt/rptIndividual2.rpt"))));
        ScopedScriptedMessages scripted;
        scripted->answerFolder(m_out->path());
        scripted->answer(MsgAnswer::vbNo);
        pickCertificateWhenAsked(this);
        const BatchEnd end = BatchCommands::cmdFirmar_Click({15});
        QFile::copy(QStringLiteral(VESK_SOURCE_DIR "/rpt/rptIndividual2.rpt"),
                    m_folder->file(QStringLiteral("rpt/rptIndividual2.rpt")));
        QCOMPARE(end, BatchEnd::CloseList);
        const auto message = scripted->lastMessage();
        QVERIFY(message.text.startsWith(
            QStringLiteral("Hi ha hagut errors en el procés de la firma digital")));
        QVERIFY(message.text.contains(QStringLiteral("15_Individual2.pdf")));
        QCOMPARE(message.title, QStringLiteral("Errors"));
        // Nothing merged; sheet 1 stays for the user.
        QCOMPARE(treeOf(m_out->path()), QStringList({"IND_15/15_Individual1.pdf"}));
    }

    // A file or folder of the signed batch that cannot be written is named
    // in the closing message with the reason; "D" is the chosen folder.
    void signedBatchSaysWhy_data() {
        // A name ending in "/" is made as a folder; any other name is made as an empty file.
        QTest::addColumn<QString>("taken");  // a name the batch needs, taken
        QTest::addColumn<QString>("reason"); // a line of the closing message
        QTest::newRow("the project's folder is a file")
            << "IND_15"
            << "No es pot crear la carpeta D/IND_15: ja hi ha un fitxer amb aquest nom.";
        QTest::newRow("the signed file's name is a folder")
            << "IND_15/15_Individual.pdf/"
            << "IND_15/15_Individual.pdf: No es pot escriure el fitxer "
               "D/IND_15/15_Individual.pdf: és una carpeta, no un fitxer.";
    }

    void signedBatchSaysWhy() {
        QFETCH(QString, taken);
        QFETCH(QString, reason);
        const QString chosen = m_out->path();
        if (taken.endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(chosen + QLatin1Char('/') + taken));
        else
            QVERIFY(QFile(chosen + QLatin1Char('/') + taken).open(QIODevice::WriteOnly));
        ScopedScriptedMessages scripted;
        scripted->answerFolder(chosen);
        scripted->answer(MsgAnswer::vbNo);
        pickCertificateWhenAsked(this);
        QCOMPARE(BatchCommands::cmdFirmar_Click({15}), BatchEnd::CloseList);
        const auto message = scripted->lastMessage();
        QCOMPARE(message.title, QStringLiteral("Errors"));
        reason.replace(QStringLiteral("D/"), chosen + QLatin1Char('/'));
        // The whole text is the heading, a blank line and this one reason, so no other error is
        // reported.
        QCOMPARE(message.text,
                 QStringLiteral("Hi ha hagut errors en el procés de la firma digital\n\n") +
                     reason);
    }

    // Project 30 was listed, and another program deleted it: the PDF and the
    // signed batch skip it, write nothing for it, ask nothing of it, and say
    // why; project 15 is produced all the same.
    void batchesSkipAProjectAnotherProgramDeleted_data() {
        QTest::addColumn<bool>("signing");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("PDF") << false << "No s'ha pogut generar tota la documentació a la carpeta: "
                             << QStringList{"15_Individual1.pdf", "15_Individual2.pdf"};
        QTest::newRow("signed") << true << "Hi ha hagut errors en el procés de la firma digital"
                                << QStringList{"IND_15/15_Individual.pdf"};
    }

    // Project 30 is stored nowhere in this fixture, so both batches find it gone.
    void batchesSkipAProjectAnotherProgramDeleted() {
        QFETCH(bool, signing);
        QFETCH(QString, heading);
        QFETCH(QStringList, written);
        ScopedScriptedMessages scripted;
        scripted->answerFolder(m_out->path());
        scripted->answer(MsgAnswer::vbNo);
        if (signing)
            pickCertificateWhenAsked(this);
        const BatchEnd end = signing ? BatchCommands::cmdFirmar_Click({15, 30})
                                     : BatchCommands::cmdPDF_Click({15, 30});
        QCOMPARE(end, BatchEnd::CloseList);
        const auto message = scripted->lastMessage();
        QCOMPARE(message.style, 16);
        QVERIFY2(message.text.startsWith(heading), qPrintable(message.text));
        QVERIFY2(message.text.endsWith(
                     "\n\n30: el projecte ja no existeix: l'ha esborrat un altre programa."),
                 qPrintable(message.text));
        const auto& asked = scripted->requests();
        // Every request except the last (the closing box) must not mention 30, so nothing was
        // asked about it.
        for (qsizetype i = 0; i + 1 < asked.size(); ++i)
            QVERIFY2(!asked[i].text.contains("30"), qPrintable(asked[i].text));
        QCOMPARE(treeOf(m_out->path()), written);
    }

    // Project 31 is there when the signed batch comes to it, and another
    // program deletes it while its declaration is asked: it is named gone,
    // nothing is written for it, and project 15 is signed all the same.
    void signedBatchNamesAProjectDeletedWhileItsQuestionIsUp() {
        // The guard deletes 31 again when the test leaves. A second delete removes no rows.
        QVERIFY(StoredProjects::storeIndividual(31, true));
        OtherProgram other(RutaBD);
        const auto gone = qScopeGuard([&other] { deleteIndividual(other, 31); });
        ScopedScriptedMessages scripted;
        scripted->answerFolder(m_out->path());
        scripted->answer(MsgAnswer::vbNo); // 31's declaration
        scripted->answer(MsgAnswer::vbNo); // 15's
        pickCertificateWhenAsked(this);
        // The folder is asked first, then 31's declaration.
        scripted->whileNextOpen(
            [&] { scripted->whileNextOpen([&] { deleteIndividual(other, 31); }); });

        QCOMPARE(BatchCommands::cmdFirmar_Click({31, 15}), BatchEnd::CloseList);
        // 31's question came first, so the project was there when the batch reached it.
        QCOMPARE(scripted->messageTexts().first(),
                 QStringLiteral("Vol imprimir la Declaració Responsable del projecte nº 31?"));
        QCOMPARE(
            scripted->lastMessage().text,
            QStringLiteral("Hi ha hagut errors en el procés de la firma digital\n\n"
                           "31: el projecte ja no existeix: l'ha esborrat un altre programa."));
        QCOMPARE(scripted->lastMessage().style, 16);
        QCOMPARE(treeOf(m_out->path()), QStringList({"IND_15/15_Individual.pdf"}));
    }

    // Another program deletes project 31 while its first sheet is printed:
    // its second sheet was read with the first, so it is printed as the
    // project was, not blank.
    void printingSendsAProjectDeletedMidwayAsItWasRead() {
        QVERIFY(StoredProjects::storeIndividual(31, true));
        OtherProgram other(RutaBD);
        const auto gone = qScopeGuard([&other] { deleteIndividual(other, 31); });
        ScopedScriptedMessages scripted;
        QList<int> rows;
        // After the first sheet's rows are recorded, the other program deletes 31. Both sheets
        // must still report one row each.
        ReportEngine::setPrinterFactory([&](int) {
            return std::make_unique<RowsPrinter>(&rows, [&] {
                if (rows.size() == 1)
                    deleteIndividual(other, 31);
            });
        });
        scripted->answerInput(QStringLiteral("1"));
        scripted->answer(MsgAnswer::vbNo);

        QCOMPARE(BatchCommands::cmdImprimir_Click({31}), BatchEnd::CloseList);
        QCOMPARE(rows, (QList<int>{1, 1}));
        QCOMPARE(scripted->lastMessage().text,
                 QStringLiteral("Documentació enviada a l'impressora"));
        // Confirms the deletion really happened during the batch.
        QCOMPARE(Db::query("SELECT COUNT(*) AS n FROM Individual WHERE IdProyecto = 31")
                     .value("n")
                     .toInt(),
                 0);
    }

    void signedBatchStopsWithoutFolderOrCertificate() {
        ScopedScriptedMessages scripted;
        // With no folder answer queued, the folder question counts as cancelled, and the list
        // stays.
        QCOMPARE(BatchCommands::cmdFirmar_Click({15}), BatchEnd::KeepList); // folder cancelled
        scripted->answerFolder(m_out->path());
        // After 50 ms, this clicks Cancel on the certificate chooser if it is the active modal
        // widget. qobject_cast gives null otherwise, and then nothing is clicked.
        QTimer::singleShot(50, this, [] {
            if (auto* chooser =
                    qobject_cast<frmSelecCertificado*>(QApplication::activeModalWidget()))
                chooser->findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->click();
        });
        QCOMPARE(BatchCommands::cmdFirmar_Click({15}), BatchEnd::KeepList);
        // Neither cancellation may show a message box or write a file.
        QVERIFY(scripted->messageTexts().isEmpty());
        QVERIFY(treeOf(m_out->path()).isEmpty());
    }
};

QTEST_MAIN(TestBatches)
#include "tst_batches.moc"
