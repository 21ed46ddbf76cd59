#include "common/ToolbarIcons.h"

#include <QApplication>
#include <QTest>

#include <cstring>

// The pictures baked at build time are as large as the size asked, which
// keeps the bar's captions on one line, and are the style's own wherever it
// has one that large; an icon that was not baked comes from the style.
class TestToolbarIcons : public QObject {
    Q_OBJECT
private slots:
    void bakedPicturesAreTheStyles();
    void iconNotBakedComesFromTheStyle();
};

namespace {

QImage picture(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size), 1.0)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The pixels only: a picture decoded from a file also carries its colour
// space, which drawing it does not use.
bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    return true;
}

} // namespace

void TestToolbarIcons::bakedPicturesAreTheStyles() {
    if (QApplication::style()->name() != QLatin1String("fusion"))
        QSKIP("the pictures are baked from the Fusion style");
    for (const QStyle::StandardPixmap which : ToolbarIcons::kBaked) {
        const QIcon baked = ToolbarIcons::icon(which);
        const QIcon style = QApplication::style()->standardIcon(which);
        for (const int size : ToolbarIcons::kSizes) {
            const QString what = QStringLiteral("icon %1 at %2 px").arg(int(which)).arg(size);
            const QImage image = picture(baked, size);
            QVERIFY2(image.size() == QSize(size, size), qPrintable(what));
            const QImage own = picture(style, size);
            if (own.size() == image.size())
                QVERIFY2(samePixels(image, own), qPrintable(what));
        }
    }
}

void TestToolbarIcons::iconNotBakedComesFromTheStyle() {
    const QIcon icon = ToolbarIcons::icon(QStyle::SP_TrashIcon);
    QVERIFY(!icon.isNull());
    QCOMPARE(picture(icon, 32),
             picture(QApplication::style()->standardIcon(QStyle::SP_TrashIcon), 32));
}

QTEST_MAIN(TestToolbarIcons)
#include "tst_toolbaricons.moc"
