// The sketch sheet with its picture, and the print and PDF batches of the
// sketch list, which leave out (and name, saying why) a sketch whose picture
// cannot be printed and still produce the others.

#include "../../reports/CountingPrinter.h"
#include "../../reports/ReportTestTools.h"
#include "KeptReports.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/croquis/CroquisPicture.h"
#include "certificates/shared/CertificateType.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "database/Db.h"
#include "projects/batch/BatchCommands.h"
#include "projects/batch/BatchRegistration.h"
#include "projects/frmListaCroquis.h"
#include "reports/ReportEngine.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTemplate.h"
#include "reports/ReportWindow.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stores a sketch whose date, holder, address, description and technician are what
// sheetShowsItsPicture looks for on the sheet, with 'PL.' shown as "Plaça". The picture path goes
// in Imagen, and an empty string means no picture.
void storeSketch(int n, const QString& imagen) {
    // The street type is stored as the customer's code.
    QVERIFY(Db::exec("INSERT INTO Croquis (IdProyecto, Tipoindividual, Cliente, Via, Direccion, "
                     "Num, descripcion, Fecha, NombreTecnico, Imagen) VALUES (?, -1, ?, 'PL.', "
                     "'Major', '5', 'Tub de coure de 22 mm', '3 de maig', 'Pere Tècnic', ?)",
                     {n, QStringLiteral("Titular %1").arg(n), imagen}));
}

// Computes the checksum that ends each PNG chunk, one bit at a time. 0u - (crc & 1u) is all ones
// when the low bit is set and zero otherwise, so the constant is XORed in only for set bits. The
// register starts at all ones and is complemented at the end.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Most significant byte first, as PNG stores lengths and sizes.
QByteArray bigEndian(quint32 value) {
    return QByteArray(1, char(value >> 24)) + char(value >> 16) + char(value >> 8) + char(value);
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    // The length counts only the data, not the type, while the checksum covers the type and the
    // data together.
    return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A black-and-white PNG whose header gives `width` x `height`, with `rows`
// rows of white pixels `dataWidth` wide behind it: a true one when they
// match, one whose header lies otherwise.
QByteArray monoPng(quint32 width, quint32 height, quint32 dataWidth, quint32 rows) {
    // Each row is a zero filter byte followed by one bit per pixel, rounded up to whole bytes. For
    // example, dataWidth 200 gives 25 bytes of 0xff.
    const QByteArray row = QByteArray(1, '\0') + QByteArray((dataWidth + 7) / 8, '\xff');
    const QByteArray header = bigEndian(width) + bigEndian(height) + QByteArray("\x01\0\0\0\0", 5);
    // qCompress puts 4 bytes of its own ahead of the zlib stream; mid(4) drops them so IDAT holds
    // the stream alone.
    return QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header) +
           pngChunk("IDAT", qCompress(row.repeated(rows)).mid(4)) + pngChunk("IEND", {});
}

QByteArray littleEndian16(int value) {
    // Least significant byte first, as GIF stores sizes.
    return QByteArray(1, char(value & 0xff)) + char(value >> 8);
}

// A GIF of `side` x `side` pixels in 128 greys. Its codes stay 8 bits wide,
// a clear code every 120 pixels keeping the code table small.
QByteArray greyGif(int side) {
    QByteArray codes;
    // Pixel i gets grey i % 128. For side 100 that is 10000 codes, 84 clears (at 0, 120, … 9960)
    // and the end code: 10085 bytes.
    for (int i = 0; i < side * side; ++i) {
        if (i % 120 == 0)
            codes += char(0x80); // clear
        codes += char(i % 128);
    }
    codes += char(0x81); // end of the picture
    QByteArray gif =
        "GIF89a" + littleEndian16(side) + littleEndian16(side) + QByteArray("\xf6\x00\x00", 3);
    // A palette of 128 greys, each entry three equal bytes 2 × i, from 0 to 254.
    for (int i = 0; i < 128; ++i)
        gif += QByteArray(3, char(2 * i));
    gif += ',' + littleEndian16(0) + littleEndian16(0) + littleEndian16(side) +
           littleEndian16(side) + '\0' + '\x07';
    // The codes go out in blocks of at most 255 bytes, each led by its length. The 10085 bytes
    // above make 39 full blocks and one of 140.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size()) + block;
    }
    // A zero-length block ends the picture data, and ';' ends the file.
    return gif + '\0' + ';';
}

// A photo-like picture: every pixel another colour, as a camera gives them.
QImage photo(const QSize& size) {
    // Neighbouring pixels almost always differ, so the encoders find little repetition and cutting
    // the file removes real picture data.
    QImage noise(size, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x + y * 53) % 256));
    return noise;
}

QByteArray encoded(const QImage& picture, const char* format) {
    // If saving fails, the result stays empty.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// The colour at the middle of the sheet's picture box, on the page rendered
// at 40 dpi.
QColor pictureCentre(const QString& pdf, const QString& folder) {
    const QString stem = folder + QStringLiteral("/page");
    // Renders the first page to folder/page.png.
    ReportTestTools::run("pdftoppm", {"-r", "40", "-png", "-singlefile", pdf, stem});
    const QImage page(stem + QStringLiteral(".png"));
    const double dotsPerMm = 40 / 25.4;
    // At 40 dpi a millimetre is about 1.575 dots, so the point at 105 mm, 190.5 mm is pixel (165,
    // 300).
    return page.pixelColor(qRound(105 * dotsPerMm), qRound(190.5 * dotsPerMm));
}

// The sheet's picture box: the smallest box of the template round the
// centre of its picture.
ReportElement pictureBox() {
    // Returns a default element, whose rect is empty, if the template does not load or holds no
    // picture; the caller checks for that.
    ReportTemplate sheet;
    if (!ReportTemplate::load(ReportEngine::templatePath("rptCroquis"), &sheet))
        return {};
    const auto& elements = sheet.elements();
    const auto picture = std::find_if(elements.cbegin(), elements.cend(), [](const auto& e) {
        return e.kind == ReportElement::Kind::Image;
    });
    if (picture == elements.cend())
        return {};
    ReportElement box;
    for (const ReportElement& e : elements) {
        // Among the boxes round the picture's centre it keeps the shortest, so a taller enclosing
        // frame is not taken for the picture's box.
        if (e.kind == ReportElement::Kind::Box && e.rect.contains(picture->rect.center()) &&
            (box.rect.isEmpty() || e.rect.height() < box.rect.height()))
            box = e;
    }
    return box;
}

// The area of the page, in millimetres, that the red picture covers, on the
// page rendered at 80 dpi.
QRectF redArea(const QString& pdf, const QString& folder) {
    const QString stem = folder + QStringLiteral("/red");
    ReportTestTools::run("pdftoppm", {"-r", "80", "-png", "-singlefile", pdf, stem});
    const QImage page(stem + QStringLiteral(".png"));
    // Each dot is 0.3175 mm.
    const double mmPerDot = 25.4 / 80;
    QRectF area;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // A dot counts as red when its red exceeds both green and blue by more than 60. Each
            // red dot's square is joined into one bounding rectangle, which stays empty if no dot
            // is red.
            if (c.red() - c.green() > 60 && c.red() - c.blue() > 60)
                area |= QRectF(x * mmPerDot, y * mmPerDot, mmPerDot, mmPerDot);
        }
    }
    return area;
}

} // namespace

class TestCroquisSheet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sheetShowsItsPicture_data();
    void sheetShowsItsPicture();
    void pictureStaysInItsBoxUnderTheHeader_data();
    void pictureStaysInItsBoxUnderTheHeader();
    void sheetIsAtMostItsPictureAndASheet_data();
    void sheetIsAtMostItsPictureAndASheet();
    void pictureIsRefusedWithItsReason_data();
    void pictureIsRefusedWithItsReason();
    void printBatchAsksForTheSketchCopies();
    void listStaysAfterARefusedSheet();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
    QTemporaryDir m_files;
    QString m_picture;
};

void TestCroquisSheet::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    // Every test works on the sketch type, which the report window and batch commands rely on.
    registerCertificateTypes();
    TipoCertificado = TipoCroquis;
    // A 200 × 100 red PNG that every test can use as a picture that prints. m_files lasts as long
    // as the test object, so this file is rewritten before each test.
    m_picture = m_files.filePath("croquis.png");
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(m_picture));
}

void TestCroquisSheet::cleanup() {
    // The factories in the print tests capture the test's local variables by reference. Clearing
    // the factory stops a later test from calling into them.
    ReportEngine::setPrinterFactory(nullptr);
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

void TestCroquisSheet::sheetShowsItsPicture_data() {
    QTest::addColumn<QSize>("size"); // empty: no picture
    QTest::addColumn<QString>("format");
    QTest::newRow("picture") << QSize(200, 100) << "png";
    // Large camera-sized pictures must also pass the check and print.
    QTest::newRow("12-megapixel photo") << QSize(4000, 3000) << "jpg";
    QTest::newRow("8000 x 8000 photo") << QSize(8000, 8000) << "jpg";
    QTest::newRow("none") << QSize() << QString();
}

// The sketch's own check passes the picture, and the sheet shows it.
void TestCroquisSheet::sheetShowsItsPicture() {
    QFETCH(QSize, size);
    QFETCH(QString, format);
    const bool withPicture = !size.isEmpty();
    const QString picture = withPicture ? m_files.filePath("foto." + format) : QString();
    if (withPicture) {
        QImage red(size, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(picture));
    }
    storeSketch(12, picture);
    // No reason is asked for here; the call only has to accept the picture (or its absence).
    QVERIFY(CroquisPicture::comprobar(12));
    QTemporaryDir out;
    // The sheet is written as <number>_Croquis.pdf into the given folder.
    QVERIFY(ReportWindow::get("frmRptCroquis")->ImprimirReport(12, 1, out.path()));
    const QString pdf = out.filePath("12_Croquis.pdf");
    const QString text = ReportTestTools::pdfText(pdf);
    for (const char* shown :
         {"IMPRÈS CROQUIS DE LA INSTAL·LACIÓ", "Núm. 12", "Data: 3 de maig", "Titular 12",
          "Plaça Major, 5", "Tub de coure de 22 mm", "Pere Tècnic"})
        QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
    const QColor centre = pictureCentre(pdf, out.path());
    if (withPicture)
        QVERIFY2(centre.red() > 200 && centre.green() < 60, qPrintable(centre.name()));
    else
        QCOMPARE(centre, QColor(Qt::white));
}

void TestCroquisSheet::pictureStaysInItsBoxUnderTheHeader_data() {
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("wide") << QSize(2000, 300);
    QTest::newRow("tall") << QSize(300, 2000);
    QTest::newRow("square") << QSize(1000, 1000);
}

// However its shape, the picture fills its box as far as it keeps its
// proportions, and paints nothing over the box's rules or the section's
// header band above them.
void TestCroquisSheet::pictureStaysInItsBoxUnderTheHeader() {
    QFETCH(QSize, pixels);
    QImage red(pixels, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = m_files.filePath("forma.png");
    QVERIFY(red.save(picture));
    storeSketch(5, picture);
    QTemporaryDir out;
    QVERIFY(ReportWindow::get("frmRptCroquis")->ImprimirReport(5, 1, out.path()));
    keepReport(out.filePath("5_Croquis.pdf"),
               QStringLiteral("croquis-%1.pdf").arg(QTest::currentDataTag()));
    const ReportElement box = pictureBox();
    QVERIFY(!box.rect.isEmpty());
    // The box is shrunk by half its pen width on every side, so red painted over its rule falls
    // outside.
    const QRectF inside = box.rect.adjusted(box.pen / 2, box.pen / 2, -box.pen / 2, -box.pen / 2);
    const QRectF area = redArea(out.filePath("5_Croquis.pdf"), out.path());
    const auto mm = [](const QRectF& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QVERIFY2(inside.contains(area), qPrintable(mm(area) + " outside " + mm(inside)));
    // Keeping its proportions, the picture must reach within 5 of the box on at least one side:
    // the width for "wide", the height for "tall".
    QVERIFY2(area.width() > inside.width() - 5 || area.height() > inside.height() - 5,
             qPrintable(mm(area) + " fills no side of " + mm(inside)));
}

void TestCroquisSheet::sheetIsAtMostItsPictureAndASheet_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("grey");
    QTest::newRow("png") << "png" << false;
    QTest::newRow("jpeg") << "jpg" << false;
    QTest::newRow("grey jpeg") << "jpg" << true;
}

// A line drawing goes into the PDF without loss, at its own pixels: a PNG as
// deflated pixels, a JPEG as its own bytes. The sheet is no larger than the
// picture's file and a sheet without a picture together.
void TestCroquisSheet::sheetIsAtMostItsPictureAndASheet() {
    QFETCH(QString, format);
    QFETCH(bool, grey);
    QImage drawing(1600, 1100, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    {
        QPainter painter(&drawing);
        painter.setPen(QPen(Qt::blue, 3));
        for (int i = 0; i < 40; ++i)
            painter.drawLine(40 * i, 0, 1600 - 40 * i, 1100);
        painter.setFont(QFont("DejaVu Sans", 28));
        painter.drawText(QRect(100, 500, 1400, 100), Qt::AlignCenter, "Comptador - Caldera 24 kW");
    }
    if (grey)
        drawing = drawing.convertToFormat(QImage::Format_Grayscale8);
    const QString picture = m_files.filePath("linies." + format);
    QVERIFY(drawing.save(picture));
    storeSketch(1, picture);
    // Sketch 2 has no picture, so its PDF gives the size of a bare sheet.
    storeSketch(2, QString());
    QTemporaryDir out;
    QVERIFY(ReportWindow::get("frmRptCroquis")->ImprimirReport(1, 1, out.path()));
    QVERIFY(ReportWindow::get("frmRptCroquis")->ImprimirReport(2, 1, out.path()));
    const QString pdf = out.filePath("1_Croquis.pdf");
    keepReport(pdf, "croquis-" + QString(QTest::currentDataTag()).replace(' ', '-') + ".pdf");
    const qint64 withPicture = QFileInfo(pdf).size();
    const qint64 without = QFileInfo(out.filePath("2_Croquis.pdf")).size();
    const qint64 file = QFileInfo(picture).size();
    QVERIFY2(withPicture <= file + without,
             qPrintable(QStringLiteral("%1 > %2 + %3").arg(withPicture).arg(file).arg(without)));
    const QStringList listed = ReportTestTools::run("pdfimages", {"-list", pdf}).split('\n');
    QVERIFY2(listed.size() > 2, qPrintable(listed.join('\n')));
    // pdfimages -list prints two header lines, so entry 2 is the first image. Fields 3 and 4 are
    // its width and height, and field 8 is its encoding: "image" for deflated pixels, "jpeg" for a
    // JPEG kept as it is.
    const QStringList image = listed.at(2).simplified().split(' ');
    QCOMPARE(image.mid(3, 2), (QStringList{"1600", "1100"}));
    QCOMPARE(image.at(8), format == "png" ? QString("image") : QString("jpeg"));
    if (format == "jpg") {
        // -j writes each JPEG in the PDF as is, the first as extret-000.jpg, so the byte
        // comparison proves the file went in unchanged.
        ReportTestTools::run("pdfimages", {"-j", pdf, out.filePath("extret")});
        QFile extracted(out.filePath("extret-000.jpg"));
        QFile original(picture);
        QVERIFY(extracted.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        QVERIFY(extracted.readAll() == bytes);
        // The batch's file, split out of a document of several sheets,
        // carries the very same bytes.
        QTemporaryDir batch;
        (**m_messages).answerFolder(batch.path());
        // The batch asks for a folder, which the scripted answer above supplies, and closes the
        // list when it is done.
        QCOMPARE(BatchCommands::cmdPDF_Click({1, 2}), BatchEnd::CloseList);
        ReportTestTools::run("pdfimages",
                             {"-j", batch.filePath("1_Croquis.pdf"), batch.filePath("extret")});
        QFile fromBatch(batch.filePath("extret-000.jpg"));
        QVERIFY(fromBatch.open(QIODevice::ReadOnly));
        QVERIFY(fromBatch.readAll() == bytes);
    }
}

void TestCroquisSheet::pictureIsRefusedWithItsReason_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes"); // of the file, for the kinds "file" and "unreadable"
    QTest::addColumn<QString>("reason");   // empty: the sheet prints
    const QString damaged = "la imatge està malmesa o incompleta";
    // Each photo is encoded once and then cut at a half, at three quarters and one byte before its
    // end. Each cut must be reported as damaged.
    const QByteArray jpeg = encoded(photo(QSize(1200, 900)), "JPEG");
    const QByteArray png = encoded(photo(QSize(600, 450)), "PNG");
    QTest::newRow("whole JPEG photo") << "file" << jpeg << QString();
    QTest::newRow("whole PNG") << "file" << png << QString();
    for (const auto& [format, whole] : {std::pair{"JPEG", jpeg}, std::pair{"PNG", png}}) {
        QTest::addRow("%s cut at a half", format)
            << "file" << whole.left(whole.size() / 2) << damaged;
        QTest::addRow("%s cut at three quarters", format)
            << "file" << whole.left(whole.size() * 3 / 4) << damaged;
        QTest::addRow("%s cut just before its end", format)
            << "file" << whole.left(whole.size() - 1) << damaged;
    }
    QByteArray marked = jpeg;
    // Two bytes at the middle become the end marker the row names, so the data stops early. The
    // picture must still be found damaged.
    marked.replace(marked.size() / 2, 2, "\xff\xd9");
    QTest::newRow("JPEG whose data stops at an end marker inside") << "file" << marked << damaged;
    const QByteArray gif = greyGif(100);
    QTest::newRow("whole GIF") << "file" << gif << QString();
    QTest::newRow("GIF cut at three quarters") << "file" << gif.left(gif.size() * 3 / 4) << damaged;
    const QByteArray bmp = encoded(photo(QSize(300, 200)), "BMP");
    QTest::newRow("whole BMP") << "file" << bmp << QString();
    QTest::newRow("BMP cut at a half") << "file" << bmp.left(bmp.size() / 2) << damaged;
    QTest::newRow("PNG whose header lies about its size")
        << "file" << monoPng(4000, 3000, 200, 100) << damaged;
    // The header and data agree here. The reason names the size.
    QTest::newRow("20000 x 20000 PNG") << "file" << monoPng(20000, 20000, 20000, 20000)
                                       << "la imatge és massa gran (20000 × 20000 píxels)";
    QTest::newRow("file that is no picture")
        << "file" << QByteArray("no és cap imatge") << "no és cap imatge";
    QTest::newRow("missing file") << "missing" << QByteArray() << "no existeix";
    QTest::newRow("unreadable file") << "unreadable" << png << "no hi té permís de lectura";
    QTest::newRow("FIFO") << "fifo" << QByteArray() << "no és un fitxer normal";
    QTest::newRow("folder") << "folder" << QByteArray() << "és una carpeta, no un fitxer";
}

// A picture the sheet cannot print is refused before its sheet: the path is
// "incorrect", and a second line says what is wrong with the file. The batch
// names it and produces the other sketches; the sheet itself, asked without
// the sketch's check, refuses the same file for the same reason.
void TestCroquisSheet::pictureIsRefusedWithItsReason() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    if (kind == "unreadable" && ::geteuid() == 0)
        QSKIP("root reads any file");
    const QTemporaryDir files;
    const QString picture = files.filePath("croquis8");
    if (kind == "file" || kind == "unreadable") {
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        if (kind == "unreadable")
            QVERIFY(file.setPermissions(QFile::WriteOwner));
    } else if (kind == "fifo") {
        // A named pipe stands at the picture's path.
        QCOMPARE(::mkfifo(QFile::encodeName(picture).constData(), 0600), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(picture));
    }
    // Sketches 3 and 9 print, with a picture and without one, on either side of 8. That shows the
    // batch goes on past a refused sketch.
    storeSketch(3, m_picture);
    storeSketch(8, picture);
    storeSketch(9, QString());
    // The refusal is a fixed first line, then the path and the reason. It is empty when the
    // picture is accepted.
    const QString refused =
        reason.isEmpty() ? QString() : "Ruta de la imatge incorrecta\n" + picture + ": " + reason;
    QString why;
    // The check succeeds exactly when no reason is expected, and fills `why` with the same text
    // the batch and the sheet report.
    QCOMPARE(CroquisPicture::comprobar(8, &why), reason.isEmpty());
    QCOMPARE(why, refused);

    QTemporaryDir out;
    (**m_messages).answerFolder(out.path());
    QCOMPARE(BatchCommands::cmdPDF_Click({3, 8, 9}), BatchEnd::CloseList);
    const QStringList produced =
        reason.isEmpty() ? QStringList{"3_Croquis.pdf", "8_Croquis.pdf", "9_Croquis.pdf"}
                         : QStringList{"3_Croquis.pdf", "9_Croquis.pdf"};
    // The entries come back in sorted order, so refusing 8 leaves just 3 and 9.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), produced);
    const QStringList shown = (**m_messages).messageTexts();
    // The batch shows one message. It names sketch 8 with its refusal only when 8 was refused, and
    // never names 3 or 9.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().contains("8: " + refused), !reason.isEmpty());
    QVERIFY(!shown.first().contains("3:") && !shown.first().contains("9:"));

    QTemporaryDir alone;
    // Asked directly, without the sketch's check, the sheet must refuse with the same text and
    // write no file.
    const ReportStatus status =
        ReportWindow::get("frmRptCroquis")->ImprimirReport(8, 1, alone.path());
    QCOMPARE(status.ok(), reason.isEmpty());
    QCOMPARE(status.message(), refused);
    QCOMPARE(QFile::exists(alone.filePath("8_Croquis.pdf")), reason.isEmpty());
}

void TestCroquisSheet::printBatchAsksForTheSketchCopies() {
    QList<int> jobs;
    ReportEngine::setPrinterFactory(
        [&jobs](int copies) { return std::make_unique<CountingPrinter>(copies, &jobs); });
    storeSketch(3, m_picture);
    // This path names a file that does not exist in m_files.
    storeSketch(4, m_files.filePath("no-hi-és.jpg"));
    (**m_messages).answerInput("3");
    BatchCommands::cmdImprimir_Click({3, 4});
    const auto& asked = (**m_messages).requests();
    QCOMPARE(asked.first().text,
             QString("Indiqui el nombre de còpies que vol imprimir del Croquis"));
    QCOMPARE(asked.first().defaultText, QString("3"));
    // Only sketch 3 is printed, once, with 3 copies. Sketch 4 is refused and named in the last
    // message.
    QCOMPARE(jobs, QList<int>{3});
    QVERIFY(asked.last().text.contains("4: Ruta de la imatge incorrecta"));
}

// A sheet the printer refuses in the middle of the batch stops it; the
// sketch list stays with its selection, for the batch to be tried again.
void TestCroquisSheet::listStaysAfterARefusedSheet() {
    // The list's print button goes through the batch commands, which must be registered, with
    // printing as the action.
    registerBatchCommands();
    Accion = AccionImprimir;
    storeSketch(3, m_picture);
    storeSketch(5, m_picture);
    QList<int> jobs;
    int offered = 0;
    // The second printer requested refuses the sheet; the first one counts it.
    ReportEngine::setPrinterFactory([&](int copies) -> std::unique_ptr<ReportOutput> {
        if (++offered == 2)
            return std::make_unique<RefusingPrinter>("cua plena");
        return std::make_unique<CountingPrinter>(copies, &jobs);
    });
    auto* list = new frmListaCroquis;
    // With delete-on-close off, the scope guard alone deletes the list, so it is still there for
    // the checks after the batch.
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    const auto gone = qScopeGuard([list] { delete list; });
    list->show();
    auto* view = list->findChild<QTableView*>("ListView1");
    QVERIFY(view);
    // Waits until the list has loaded both stored sketches.
    QTRY_COMPARE(view->model()->rowCount(), 2);
    view->selectAll();
    // The selection is kept to check that the failed batch leaves it unchanged.
    const auto chosen = view->selectionModel()->selectedRows();
    (**m_messages).answerInput("1");
    list->findChild<QPushButton*>("cmdImprimir")->click();
    // Only the first sheet was printed, with 1 copy. The refusal stopped the batch before any
    // more.
    QCOMPARE(jobs, QList<int>{1});
    const QString told = (**m_messages).lastMessage().text;
    QVERIFY2(told.startsWith("La impressora Prova no ha acceptat el full ") &&
                 told.contains("La impressió s'ha aturat."),
             qPrintable(told));
    QVERIFY(list->isVisible());
    QCOMPARE(view->selectionModel()->selectedRows(), chosen);
}

QTEST_MAIN(TestCroquisSheet)
#include "tst_croquis_sheet.moc"
