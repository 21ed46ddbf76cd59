// Splitting a document into one document per page, a range of pages at a time.

#include "PdfTestTools.h"

#include "reports/pdf/PdfPages.h"

#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace PdfTestTools;

class TestPdfPages : public QObject {
    Q_OBJECT

private slots:
    // Ranges split at once on several threads give each page alone, in its
    // place; pages past the document's last one come back empty.
    void everyPageComesOutAloneAndInItsPlace() {
        // PdfPages::split is given the document's bytes and the first and past-the-end page
        // indexes, counted from 0, and returns one entry per index in that range.
        QTemporaryDir dir;
        const QString whole = dir.filePath(QStringLiteral("full.pdf"));
        const QStringList texts = writeNumberedPdf(whole, 26);
        QVERIFY(!texts.isEmpty());
        const QByteArray document = fileBytes(whole);

        // The ranges are [0,9), [9,17) and [17,28): 9 + 8 + 11 = 28 entries for a 26-page
        // document, so the last range runs two pages past the end.
        const std::vector<std::pair<std::size_t, std::size_t>> ranges{{0, 9}, {9, 17}, {17, 28}};
        std::vector<std::vector<QByteArray>> parts(ranges.size());
        std::vector<std::thread> threads;
        for (std::size_t r = 0; r < ranges.size(); ++r)
            threads.emplace_back([&, r] {
                parts[r] = PdfPages::split(document, ranges[r].first, ranges[r].second);
            });
        for (std::thread& thread : threads)
            thread.join();

        std::vector<QByteArray> pages;
        for (std::size_t r = 0; r < ranges.size(); ++r) {
            QCOMPARE(parts[r].size(), ranges[r].second - ranges[r].first);
            // Appending the parts in range order rebuilds a list indexed by page, from 0 to 27.
            pages.insert(pages.end(), parts[r].begin(), parts[r].end());
        }
        for (int i = 0; i < 26; ++i) {
            const QString one = dir.filePath(QStringLiteral("%1.pdf").arg(i + 1));
            // Entry i is written to a file of its own and must be a one-page PDF whose text is
            // "FULL-(i+1)-FI", which shows both the page's content and its position.
            QVERIFY(writeBytes(one, pages[static_cast<std::size_t>(i)]));
            QCOMPARE(pageCount(one), 1);
            QCOMPARE(pdfText(one).trimmed(), texts.at(i));
        }
        // Indexes 26 and 27 fall past the document's last page and must come back as empty byte
        // arrays.
        QVERIFY(pages[26].isEmpty() && pages[27].isEmpty());
    }

    void damagedDocumentGivesOnlyEmptyPages() {
        const std::vector<QByteArray> pages =
            PdfPages::split(QByteArrayLiteral("%PDF-1.4\nno more than this"), 5, 25);
        // Even when the bytes cannot be read as a PDF, the range [5,25) still yields 25 − 5 = 20
        // entries, all of them empty.
        QCOMPARE(pages.size(), std::size_t(20));
        for (const QByteArray& page : pages)
            QVERIFY(page.isEmpty());
    }
};

QTEST_MAIN(TestPdfPages)
#include "tst_pdfpages.moc"
