// Splitting the sheets' documents by copying each page's objects.

#include "pdf/PdfTestTools.h"

#include "reports/PdfSheetPages.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace PdfTestTools;

class TestPdfSheetPages : public QObject {
    Q_OBJECT

private slots:
    // Each page comes out as a sound document of its one page, with the
    // document's information; a page the document lacks comes out empty.
    void everyPageIsASoundDocumentOfItsOwn() {
        QTemporaryDir dir;
        const QString whole = dir.filePath(QStringLiteral("full.pdf"));
        // Each page's text ends with this suffix, which holds accented letters and the shape of a
        // PDF object reference, so the comparison of texts below shows both come through the copy
        // unchanged.
        const QStringList texts = writeNumberedPdf(whole, 12, QStringLiteral(" (àçè) 3 0 R"));
        QVERIFY(!texts.isEmpty());
        const std::optional<std::vector<QByteArray>> pages =
            PdfSheetPages::split(fileBytes(whole), 4, 14);
        QVERIFY(pages.has_value());
        QCOMPARE(pages->size(), std::size_t(10));
        for (std::size_t k = 0; k < 8; ++k) {
            const QString one = dir.filePath(QStringLiteral("%1.pdf").arg(k));
            QVERIFY(writeBytes(one, pages->at(k)));
            int code = -1;
            const QString check =
                run(QStringLiteral("qpdf"), {QStringLiteral("--check"), one}, &code);
            QVERIFY2(code == 0, qPrintable(check));
            QCOMPARE(pageCount(one), 1);
            // Result k is page k + 4 of the whole, so result 0 must carry the text of page 4.
            QCOMPARE(pdfText(one).trimmed(), texts.at(static_cast<int>(k) + 4));
            // The whole document's information names Qt, so finding it in pdfinfo's output shows
            // each page keeps that information.
            QVERIFY(run(QStringLiteral("pdfinfo"), {one}).contains(QStringLiteral("Qt ")));
        }
        // Results 8 and 9 stand for pages 12 and 13, which the 12-page document lacks.
        QVERIFY(pages->at(8).isEmpty() && pages->at(9).isEmpty());
    }

    // Anything but the plain shape is left to the general split.
    void otherShapesAreLeftAlone_data() {
        QTest::addColumn<QStringList>("qpdfArguments");
        QTest::newRow("object streams") << QStringList{QStringLiteral("--object-streams=generate")};
        QTest::newRow("encrypted")
            << QStringList{QStringLiteral("--encrypt"), QStringLiteral("u"), QStringLiteral("o"),
                           QStringLiteral("256"), QStringLiteral("--")};
        // An empty argument list selects the damaged case, where no qpdf run takes place.
        QTest::newRow("damaged") << QStringList();
    }

    void otherShapesAreLeftAlone() {
        QFETCH(QStringList, qpdfArguments);
        QTemporaryDir dir;
        const QString whole = dir.filePath(QStringLiteral("full.pdf"));
        QVERIFY(writePdf(whole, {QStringLiteral("U"), QStringLiteral("DOS")}));
        QByteArray bytes = fileBytes(whole);
        if (qpdfArguments.isEmpty()) {
            // Cutting the last 200 bytes drops the end of the file, where a PDF keeps its trailer.
            bytes.truncate(bytes.size() - 200);
        } else {
            const QString other = dir.filePath(QStringLiteral("other.pdf"));
            int code = -1;
            // qpdf rewrites the plain file into the shape the row names; exit code 0 is required,
            // or the case would test nothing.
            run(QStringLiteral("qpdf"), qpdfArguments + QStringList{whole, other}, &code);
            QCOMPARE(code, 0);
            bytes = fileBytes(other);
        }
        // No value, rather than an error, is how the splitter declines a document it does not
        // handle.
        QVERIFY(!PdfSheetPages::split(bytes, 0, 2).has_value());
    }
};

QTEST_MAIN(TestPdfSheetPages)
#include "tst_pdfsheetpages.moc"
