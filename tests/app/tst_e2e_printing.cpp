// Printing through the program as shipped, on a real print system: a CUPS
// scheduler of the test's own on loopback with cups-pdf queues, the default
// printer in each state a user meets. The project list, the sketch list and
// the sheet viewer print; the closing box says what happened, and only a
// printer that takes the jobs gets them.
#include "../services/CupsServer.h"
#include "CertificateForms.h"
#include "ShippedProgram.h"

#include "common/Globals.h"
#include "reports/PrintQueue.h"

#include <QAction>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace {

const QString kReady = QStringLiteral("Acceptant");
const QString kStopped = QStringLiteral("Aturada");
const QString kRefusing = QStringLiteral("Rebutjant");
// Stopped and refusing without a reason: CUPS puts its own words there.
const QString kStoppedBare = QStringLiteral("AturadaSenseMotiu");
const QString kRefusingBare = QStringLiteral("RebutjantSenseMotiu");
const QString kMissing = QStringLiteral("Desapareguda");
const QString kStopReason = QStringLiteral("Paper encallat a la safata 2");
const QString kRefuseReason = QStringLiteral("Fora de servei per manteniment");

QString pdfInfo(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The share of a PDF's first page that is not white, from a coarse picture
// of it: a sheet is drawn, a blank page is not.
double inked(const QString& file) {
    QTemporaryDir dir;
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), file, dir.filePath(QStringLiteral("full"))});
    process.waitForFinished(60000);
    const QImage page(dir.filePath(QStringLiteral("full.png")));
    if (page.isNull())
        return 0;
    qint64 dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 160;
    return double(dark) / (double(page.width()) * page.height());
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void printsOnlyWhatThePrinterTakes_data();
    void printsOnlyWhatThePrinterTakes();
    void refusedJobSaidInCatalan_data();
    void refusedJobSaidInCatalan();
    void takenJobsComeOutOnPaper();

private:
    // Runs one print command of the list of `form`: the copies asked, the
    // questions on the way, then the closing box starting with `end`.
    QString printFromList(const CertificateForm& form, int n, const QString& copies, bool takesJobs,
                          const QString& end);
    QString printFromViewer(const QString& end);

    std::unique_ptr<CupsServer> m_cups;
    ShippedProgram m_program;
    int m_project = 0;
    int m_sketch = 0;
};

void TestPrinting::initTestCase() {
    m_cups = std::make_unique<CupsServer>();
    QVERIFY2(m_cups->started(), qPrintable(m_cups->error()));
    m_cups->use();
    for (const QString& queue : {kReady, kStopped, kRefusing, kStoppedBare, kRefusingBare}) {
        const QString why = m_cups->addPdfQueue(queue);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
    for (const auto& [tool, arguments] :
         {std::pair{QStringLiteral("cupsdisable"), QStringList{"-r", kStopReason, kStopped}},
          std::pair{QStringLiteral("cupsreject"), QStringList{"-r", kRefuseReason, kRefusing}},
          std::pair{QStringLiteral("cupsdisable"), QStringList{kStoppedBare}},
          std::pair{QStringLiteral("cupsreject"), QStringList{kRefusingBare}}}) {
        const QString why = m_cups->admin(tool, arguments);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
    QString why;

    why = m_program.start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    m_project = m_program.create(*certificateForm(TipoIndividual), &why);
    QVERIFY2(m_project > 0, qPrintable(why));
    m_sketch = m_program.create(*certificateForm(TipoCroquis), &why);
    QVERIFY2(m_sketch > 0, qPrintable(why));
}

QString TestPrinting::printFromList(const CertificateForm& form, int n, const QString& copies,
                                    bool takesJobs, const QString& end) {
    QWidget* list = m_program.openList(QStringLiteral("ImprimirProjecte"), form);
    if (!list || !ShippedProgram::selectProjects(list, {n}))
        return QStringLiteral("project %1 is not in the print list of %2").arg(n).arg(form.name);
    ClickingUser& user = m_program.user();
    user.expectInput(QStringLiteral("Indiqui el nombre de còpies que vol imprimir"), copies);
    // The printer is asked before the declaration: a printer that takes no
    // job asks nothing more.
    if (takesJobs && form.tipo == TipoIndividual)
        user.expectMessage(QStringLiteral("Vol imprimir la Declaració Responsable?"),
                           QStringLiteral("No"));
    user.expectMessage(end, QStringLiteral("Acceptar"), true);
    if (!user.run([&] { ShippedProgram::click(list, QStringLiteral("cmdImprimir")); }))
        return form.name + QStringLiteral(": ") + user.failure();
    // Nothing printed: the list stays for another try.
    if (!takesJobs) {
        if (!list->isVisible())
            return form.name + QStringLiteral(": the list closed though nothing was printed");
        ShippedProgram::click(list, QStringLiteral("cmdCancelar"));
    }
    if (!QTest::qWaitFor([&] { return m_program.main()->isEnabled(); }))
        return form.name + QStringLiteral(": the main window stays disabled");
    return QString();
}

QString TestPrinting::printFromViewer(const QString& end) {
    const CertificateForm& form = *certificateForm(TipoIndividual);
    QWidget* list = m_program.openList(QStringLiteral("VisualitzarProjecte"), form);
    if (!list || !ShippedProgram::selectProjects(list, {m_project}))
        return QStringLiteral("the project is not in the view list");
    ClickingUser& user = m_program.user();
    user.expectMessage(QStringLiteral("Vol visualitzar la Declaració Responsable?"),
                       QStringLiteral("No"));
    user.expectMessage(QStringLiteral("Fi de la visualització."), QStringLiteral("Acceptar"));
    if (!user.run([&] { ShippedProgram::click(list, QStringLiteral("cmdAcceptar")); }))
        return user.failure();
    QWidget* viewer = ShippedProgram::waitForWindow(QStringLiteral("frmVisorProjecte"));
    if (!viewer)
        return QStringLiteral("no sheet viewer");
    auto* bar = viewer->findChild<QToolBar*>(QStringLiteral("barraVisor"));
    auto* imprimir = viewer->findChild<QAction*>(QStringLiteral("actImprimir"));
    if (!bar || !imprimir)
        return QStringLiteral("the viewer has no Imprimir");
    user.expectMessage(end, QStringLiteral("Acceptar"), true);
    if (!user.run([&] { ClickingUser::click(bar->widgetForAction(imprimir)); }))
        return QStringLiteral("viewer: ") + user.failure();
    ShippedProgram::closeWindow(viewer);
    return QString();
}

void TestPrinting::printsOnlyWhatThePrinterTakes_data() {
    QTest::addColumn<QString>("printer");    // the default; a queue, or kMissing
    QTest::addColumn<bool>("byEnvironment"); // named by PRINTER rather than lpoptions
    QTest::addColumn<QString>("end");        // the closing box, whole
    QTest::addColumn<bool>("takesJobs");
    const QString nothing = QStringLiteral("\nNo s'ha imprès res.");
    const QString held = QStringLiteral("Documentació enviada a la impressora %1.\n\n"
                                        "La impressora %1 està aturada: els documents enviats "
                                        "esperen a la seva cua fins que es reprengui la "
                                        "impressió.");
    QTest::newRow("accepts") << kReady << false
                             << QStringLiteral("Documentació enviada a l'impressora") << true;
    QTest::newRow("stopped") << kStopped << false
                             << held.arg(kStopped) +
                                    QStringLiteral(" Motiu indicat per la impressora: ") +
                                    kStopReason
                             << true;
    QTest::newRow("stopped, no reason given")
        << kStoppedBare << false << held.arg(kStoppedBare) << true;
    QTest::newRow("refuses") << kRefusing << false
                             << QStringLiteral("La impressora %1 no accepta treballs. Motiu "
                                               "indicat per la impressora: %2")
                                        .arg(kRefusing, kRefuseReason) +
                                    nothing
                             << false;
    QTest::newRow("refuses, no reason given")
        << kRefusingBare << false
        << QStringLiteral("La impressora %1 no accepta treballs.").arg(kRefusingBare) + nothing
        << false;
    const QString missing =
        QStringLiteral("La impressora predeterminada %1 no existeix.").arg(kMissing) + nothing;
    QTest::newRow("missing") << kMissing << false << missing << false;
    QTest::newRow("missing, named by PRINTER") << kMissing << true << missing << false;
}

// Each state through the three ways to print; the jobs the queues hold
// afterwards are exactly those the boxes said were sent.
void TestPrinting::printsOnlyWhatThePrinterTakes() {
    QFETCH(QString, printer);
    QFETCH(bool, byEnvironment);
    QFETCH(QString, end);
    QFETCH(bool, takesJobs);
    const auto unnamed = qScopeGuard([] { qunsetenv("PRINTER"); });
    if (byEnvironment) {
        QVERIFY(m_cups->setUserDefault(QString()));
        qputenv("PRINTER", printer.toUtf8());
    } else if (printer == kMissing) {
        // The user's own default names a printer the server does not have.
        QVERIFY(m_cups->setUserDefault(kMissing));
    } else {
        QVERIFY(m_cups->setUserDefault(QString()));
        const QString why =
            m_cups->admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), printer});
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
    const QList<CupsServer::Job> before = CupsServer::jobs(QString());

    QString why = printFromList(*certificateForm(TipoIndividual), m_project, QStringLiteral("2"),
                                takesJobs, end);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    why =
        printFromList(*certificateForm(TipoCroquis), m_sketch, QStringLiteral("1"), takesJobs, end);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    why = printFromViewer(end);
    QVERIFY2(why.isEmpty(), qPrintable(why));

    const QList<CupsServer::Job> after = CupsServer::jobs(QString());
    QList<CupsServer::Job> added;
    for (const CupsServer::Job& job : after)
        if (std::none_of(before.cbegin(), before.cend(),
                         [&](const CupsServer::Job& b) { return b.id == job.id; }))
            added << job;
    if (!takesJobs) {
        QCOMPARE(added.size(), 0);
        return;
    }
    // The list's two sheets in two copies, the sketch, the viewer's two
    // sheets: every one a job on the default printer.
    const QString n = QString::number(m_project);
    const QStringList titles{n + "_Individual1.pdf", n + "_Individual2.pdf",
                             QString::number(m_sketch) + "_Croquis.pdf", n + "_Individual1.pdf",
                             n + "_Individual2.pdf"};
    QCOMPARE(added.size(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        QCOMPARE(added[i].title, titles[i]);
        QCOMPARE(added[i].copies, i < 2 ? 2 : 1);
    }
    const QList<CupsServer::Job> queued = CupsServer::jobs(printer);
    QCOMPARE(queued.size(), titles.size());
    if (printer == kStopped) {
        for (const CupsServer::Job& job : queued)
            QVERIFY2(job.state == IPP_JSTATE_PENDING || job.state == IPP_JSTATE_HELD,
                     qPrintable(QString::number(job.state)));
    }
}

void TestPrinting::refusedJobSaidInCatalan_data() {
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("reason");
    QTest::newRow("refusing, with its administrator's reason")
        << kRefusing
        << QStringLiteral("no accepta treballs. Motiu indicat per la impressora: ") + kRefuseReason;
    QTest::newRow("refusing, no reason given")
        << kRefusingBare << QStringLiteral("no accepta treballs.");
    QTest::newRow("gone") << kMissing << QStringLiteral("ja no existeix.");
}

// A job the print system does not take, as when the printer stops taking
// jobs after it was asked (a refusal in the middle of a batch): the reason is
// the program's, with the administrator's own words where there are some,
// never libcups' English sentence.
void TestPrinting::refusedJobSaidInCatalan() {
    QFETCH(QString, printer);
    QFETCH(QString, reason);
    const QList<CupsServer::Job> before = CupsServer::jobs(QString());
    QString motiu;
    QCOMPARE(PrintQueue::send(printer, QByteArray("%PDF-1.4\n%%EOF\n"),
                              QStringLiteral("1_Prova.pdf"), 1, &motiu),
             0);
    QCOMPARE(motiu, reason);
    QCOMPARE(CupsServer::jobs(QString()).size(), before.size());
}

// What the accepting printer took comes out, one A4 page a job, drawn; the
// paused and the refusing printers printed nothing.
void TestPrinting::takenJobsComeOutOnPaper() {
    const QStringList files = m_cups->waitForFiles(kReady, 5);
    QVERIFY2(files.size() == 5, qPrintable(files.join(", ") + "\n" + m_cups->log()));
    // cups-pdf names each file by its job's title.
    QStringList titles;
    for (const QString& file : files)
        titles << file.left(file.indexOf(QStringLiteral(".pdf")) + 4);
    titles.sort();
    const QString n = QString::number(m_project);
    QCOMPARE(titles,
             (QStringList{QString::number(m_sketch) + "_Croquis.pdf", n + "_Individual1.pdf",
                          n + "_Individual1.pdf", n + "_Individual2.pdf", n + "_Individual2.pdf"}));
    for (const QString& file : files) {
        const QString path = QDir(m_cups->output(kReady)).filePath(file);
        const QString info = pdfInfo(path);
        QVERIFY2(info.contains(QRegularExpression("Pages: +1\n")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        QVERIFY2(inked(path) > 0.01, qPrintable(file));
    }
    for (const QString& queue : {kStopped, kRefusing, kStoppedBare, kRefusingBare})
        QVERIFY2(QDir(m_cups->output(queue)).isEmpty(), qPrintable(queue));
}

void TestPrinting::cleanup() {
    m_program.closeWindows();
}

SHIPPED_PROGRAM_TEST_MAIN(TestPrinting)
#include "tst_e2e_printing.moc"
