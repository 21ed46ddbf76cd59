// Joining sheets into one PDF file: page order, all or nothing.

#include "FileSizeLimit.h"
#include "PdfTestTools.h"

#include "common/Globals.h"
#include "reports/pdf/PdfMerger.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace PdfTestTools;

// Each test works in its own QTemporaryDir, and filesIn, which lists that folder sorted by name,
// shows what UnirPDFs left there: after a success only the merged file, after a failure exactly
// the files that were there before the call.
class TestPdfMerge : public QObject {
    Q_OBJECT

private slots:
    void pagesFollowInListOrderAndInputsGo() {
        QTemporaryDir dir;
        const QString one = dir.filePath(QStringLiteral("15_Individual1.pdf"));
        const QString two = dir.filePath(QStringLiteral("15_Individual2.pdf"));
        QVERIFY(writePdf(one, {QStringLiteral("FULL-U")}));
        // The two inputs hold 1 and 2 pages, so a merge in list order gives 3 pages: "FULL-U",
        // then "FULL-DOS-A", then "FULL-DOS-B".
        QVERIFY(writePdf(two, {QStringLiteral("FULL-DOS-A"), QStringLiteral("FULL-DOS-B")}));
        // A stale result of an earlier run is replaced, never kept.
        QVERIFY(
            writePdf(dir.filePath(QStringLiteral("15_Individual.pdf")), {QStringLiteral("VELL")}));

        // Relative names are taken in the folder; a blank certificate means unsigned.
        QVERIFY(
            UnirPDFs({QStringLiteral("15_Individual1.pdf"), QStringLiteral("15_Individual2.pdf")},
                     dir.path(), QStringLiteral("15_Individual.pdf"), QStringLiteral("  ")));
        const QString merged = dir.filePath(QStringLiteral("15_Individual.pdf"));
        // Both inputs and the stale "VELL" file are gone; the merged file, under the stale file's
        // name, is the only entry left.
        QCOMPARE(filesIn(dir.path()), QStringList({QStringLiteral("15_Individual.pdf")}));
        QCOMPARE(pageCount(merged), 3);
        QVERIFY(pdfText(merged, 1).contains(QStringLiteral("FULL-U")));
        QVERIFY(pdfText(merged, 2).contains(QStringLiteral("FULL-DOS-A")));
        QVERIFY(pdfText(merged, 3).contains(QStringLiteral("FULL-DOS-B")));
        int code = 0;
        // Passing an exit code makes run return pdfsig's output even when pdfsig exits non-zero on
        // an unsigned file; no "Signature #1" line means the blank certificate left the merge
        // unsigned.
        QVERIFY(!run(QStringLiteral("pdfsig"), {merged}, &code)
                     .contains(QStringLiteral("Signature #1")));
    }

    // Each row gives the files written before the call and the names passed to UnirPDFs; a listed
    // name that was never written is a missing input.
    void failureLeavesNoOutputAndKeepsInputs_data() {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("second input missing")
            << QStringList{QStringLiteral("a.pdf")}
            << QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf")};
        QTest::newRow("first input missing")
            << QStringList{QStringLiteral("b.pdf")}
            << QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf")};
        // The test body writes c.pdf as plain bytes that are not a PDF, so it is left out of
        // `present` here and added there.
        QTest::newRow("input not a PDF")
            << QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}
            << QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf"),
                           QStringLiteral("c.pdf")};
        // An empty list must fail as well, leaving a.pdf alone.
        QTest::newRow("nothing listed") << QStringList{QStringLiteral("a.pdf")} << QStringList{};
    }

    void failureLeavesNoOutputAndKeepsInputs() {
        QFETCH(QStringList, present);
        QFETCH(QStringList, listed);
        QTemporaryDir dir;
        for (const QString& name : present)
            QVERIFY(writePdf(dir.filePath(name), {name}));
        if (QTest::currentDataTag() == QByteArray("input not a PDF")) {
            QFile junk(dir.filePath(QStringLiteral("c.pdf")));
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write("no és un PDF");
            // The junk file is added to `present` so that the final listing expects it to be kept
            // too.
            present << QStringLiteral("c.pdf");
        }
        QStringList inputs;
        // These are absolute paths, while the first test passes names relative to the folder.
        for (const QString& name : listed)
            inputs << dir.filePath(name);
        const QString output = dir.filePath(QStringLiteral("sortida.pdf"));
        QVERIFY(!UnirPDFs(inputs, dir.path(), output, QString()));
        // filesIn returns names sorted, and the QStringList comparison depends on order, so the
        // expected list is sorted first.
        present.sort();
        QCOMPARE(filesIn(dir.path()), present);
    }

    void unwritableOutputKeepsInputs() {
        QTemporaryDir dir;
        const QString one = dir.filePath(QStringLiteral("a.pdf"));
        QVERIFY(writePdf(one, {QStringLiteral("A")}));
        // The folders "no/existeix" are never created, so the output cannot be written; a.pdf must
        // survive.
        QVERIFY(!UnirPDFs({one}, dir.path(), dir.filePath(QStringLiteral("no/existeix/b.pdf")),
                          QString()));
        QCOMPARE(filesIn(dir.path()), QStringList({QStringLiteral("a.pdf")}));
    }

    // The disk fills while the merged file is written: no output, no hidden
    // leftover, the inputs kept for another try.
    void fullDiskLeavesNoOutput() {
        QTemporaryDir dir;
        const QString one = dir.filePath(QStringLiteral("a.pdf"));
        const QString two = dir.filePath(QStringLiteral("b.pdf"));
        QVERIFY(writePdf(one, {QStringLiteral("A")}));
        QVERIFY(writePdf(two, {QStringLiteral("B")}));
        const QString output = dir.filePath(QStringLiteral("sortida.pdf"));
        // The limit is half the size of the smaller input, so the output, which holds the pages of
        // both, cannot be written whole.
        const qint64 smallest = qMin(QFileInfo(one).size(), QFileInfo(two).size());
        {
            // `full` lives only inside this inner scope; the listing and the retry below run after
            // it has been destroyed.
            const FileSizeLimit full(rlim_t(smallest / 2));
            QVERIFY(!UnirPDFs({one, two}, dir.path(), output, QString()));
        }
        QCOMPARE(filesIn(dir.path()), QStringList({QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}));
        // With the limit gone, the same call succeeds, and the output has one page from each
        // input.
        QVERIFY(UnirPDFs({one, two}, dir.path(), output, QString()));
        QCOMPARE(pageCount(output), 2);
    }
};

QTEST_MAIN(TestPdfMerge)
#include "tst_pdfmerge.moc"
