// The program's own way to the tools: linked as the program is, the PDF,
// update, signing and print tools come from the module loaded on first use,
// and libcurl is loaded when first called; neither is in the process before.
#include "reports/ReportViewer.h"
#include "reports/pdf/PdfMerger.h"
#include "reports/pdf/PdfPages.h"
#include "shell/update/ExtraccioActualitzacio.h"
#include "shell/update/FirmaActualitzacio.h"

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool loaded(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

bool writePage(const QString& path, const QString& text) {
    QPdfWriter writer(path);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.drawText(100, 100, text);
    return painter.end();
}

} // namespace

class TestToolsModule : public QObject {
    Q_OBJECT
private slots:
    void toolsLoadOnFirstUse();
    void curlLoadsOnFirstCall();
};

void TestToolsModule::toolsLoadOnFirstUse() {
    QVERIFY(!loaded("libvesk_tools"));
    QVERIFY(!loaded("libqpdf"));
    QVERIFY(!loaded("libpoppler"));
    QVERIFY(!loaded("libarchive"));
    QVERIFY(!loaded("libnss3"));
    QVERIFY(!loaded("libQt6PrintSupport"));

    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("1_Individual1.pdf"));
    const QString two = dir.filePath(QStringLiteral("1_Individual2.pdf"));
    QVERIFY(writePage(one, QStringLiteral("u")) && writePage(two, QStringLiteral("dos")));
    const QString merged = dir.filePath(QStringLiteral("1_Individual.pdf"));
    QVERIFY(UnirPDFs({one, two}, dir.path(), merged, QString()));
    QFile output(merged);
    QVERIFY(output.open(QIODevice::ReadOnly));
    QVERIFY(output.read(5) == "%PDF-");
    QVERIFY(!QFile::exists(one) && !QFile::exists(two));
    QVERIFY(loaded("libvesk_tools"));
    QVERIFY(loaded("libqpdf"));

    // The update tools answer through the module too, with their own reasons.
    QString reason;
    QByteArray archive;
    QVERIFY(!FirmaActualitzacio::verificar("no signat", "no clau", &archive, &reason));
    QVERIFY(!reason.isEmpty());
    reason.clear();
    QVERIFY(!ExtraccioActualitzacio::extreure("no és un arxiu", "clau", dir.path(), 1 << 20,
                                              &reason));
    QVERIFY(!reason.isEmpty());

    // A batch's document splits into one document per page.
    QFile whole(merged);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const std::vector<QByteArray> pages = PdfPages::split(whole.readAll(), 2);
    QCOMPARE(pages.size(), std::size_t(2));
    for (const QByteArray& page : pages) {
        QVERIFY(page.startsWith("%PDF-"));
        QCOMPARE(page.count("/Type /Page\n") + page.count("/Type /Page "), 1);
    }

    // A report viewer holds the module's print preview.
    ReportViewer viewer;
    QWidget* preview = viewer.findChild<QWidget*>(QStringLiteral("CRViewer1"));
    QVERIFY(preview && preview->inherits("QPrintPreviewWidget"));
    QVERIFY(loaded("libQt6PrintSupport"));
    viewer.fitPage();
    viewer.zoomIn();
}

void TestToolsModule::curlLoadsOnFirstCall() {
    QVERIFY(!loaded("libcurl"));
    QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
    QVERIFY(loaded("libcurl"));
    CURL* handle = curl_easy_init();
    QVERIFY(handle);
    // One option of each kind of argument: a pointer, a long, a curl_off_t.
    QCOMPARE(curl_easy_setopt(handle, CURLOPT_URL, "http://127.0.0.1:1"), CURLE_OK);
    QCOMPARE(curl_easy_setopt(handle, CURLOPT_CONNECT_ONLY, 1L), CURLE_OK);
    QCOMPARE(curl_easy_setopt(handle, CURLOPT_MAX_RECV_SPEED_LARGE, curl_off_t(1) << 40),
             CURLE_OK);
    long code = -1;
    QCOMPARE(curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code), CURLE_OK);
    QCOMPARE(code, 0L);
    curl_easy_cleanup(handle);
}

QTEST_MAIN(TestToolsModule)
#include "tst_toolsmodule.moc"
