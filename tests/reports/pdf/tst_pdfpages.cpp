// Splitting a document into one document per page, on one thread or several.

#include "PdfTestTools.h"

#include "reports/pdf/PdfPages.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace PdfTestTools;

class TestPdfPages : public QObject {
    Q_OBJECT

private slots:
    void everyPageComesOutAloneAndInItsPlace_data() {
        QTest::addColumn<int>("threads");
        QTest::newRow("one thread") << 1;
        QTest::newRow("pages not shared evenly") << 3;
        QTest::newRow("more threads than pages allow") << 64;
    }

    // Pages past the document's last one come back empty.
    void everyPageComesOutAloneAndInItsPlace() {
        QFETCH(int, threads);
        QTemporaryDir dir;
        const QString whole = dir.filePath(QStringLiteral("full.pdf"));
        QStringList texts;
        for (int i = 1; i <= 26; ++i)
            texts << QStringLiteral("FULL-%1-FI").arg(i);
        QVERIFY(writePdf(whole, texts));
        QFile file(whole);
        QVERIFY(file.open(QIODevice::ReadOnly));

        const std::vector<QByteArray> pages =
            PdfPages::split(file.readAll(), 28, static_cast<std::size_t>(threads));
        QCOMPARE(pages.size(), std::size_t(28));
        for (int i = 0; i < 26; ++i) {
            const QString one = dir.filePath(QStringLiteral("%1.pdf").arg(i + 1));
            QFile out(one);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(pages[static_cast<std::size_t>(i)]),
                     pages[static_cast<std::size_t>(i)].size());
            out.close();
            QCOMPARE(pageCount(one), 1);
            QCOMPARE(pdfText(one).trimmed(), texts.at(i));
        }
        QVERIFY(pages[26].isEmpty() && pages[27].isEmpty());
    }

    void damagedDocumentGivesOnlyEmptyPages() {
        for (const std::size_t threads : {std::size_t(1), std::size_t(4)}) {
            const std::vector<QByteArray> pages =
                PdfPages::split(QByteArrayLiteral("%PDF-1.4\nno more than this"), 20, threads);
            QCOMPARE(pages.size(), std::size_t(20));
            for (const QByteArray& page : pages)
                QVERIFY(page.isEmpty());
        }
    }
};

QTEST_MAIN(TestPdfPages)
#include "tst_pdfpages.moc"
