#include "reports/SheetPicture.h"

#include "common/FileReasons.h"
#include "common/ProgramFolder.h"
#include "common/RegularFile.h"
#include "reports/JpegCheck.h"
#include "reports/PictureStructure.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace SheetPicture {

namespace {

constexpr qint64 kMostBytes = qint64(kMostMegabytes) * 1024 * 1024;

// Whether a picture of that size and format fits once painted: shrinking it
// to its box works on 32 bits a pixel at the least.
bool fits(const QSize& size, QImage::Format format) {
    const int bits = std::max<int>(32, QImage::toPixelFormat(format).bitsPerPixel());
    return qint64(size.width()) * size.height() * bits / 8 <= kMostBytes;
}

// Qt's readers refuse to allocate beyond a limit of their own, which is the
// whole process's: it is made the sheets' limit, once.
void limitReaders() {
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(kMostMegabytes); });
}

QString damaged() {
    return QStringLiteral("la imatge està malmesa o incompleta");
}

QString tooLarge(const QSize& size) {
    return QStringLiteral("la imatge és massa gran (%1 × %2 píxels)")
        .arg(size.width())
        .arg(size.height());
}

// A reader of the bytes, turning the picture upright as it is shown.
struct BytesReader {
    QByteArray bytes;
    QBuffer buffer{&bytes};
    QImageReader reader;

    explicit BytesReader(const QByteArray& from) : bytes(from) {
        limitReaders();
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setAutoTransform(true);
    }
};

// Why the bytes hold no picture a sheet can print; empty when they do. The
// header's size is what the decoder allocates: a picture too large to hold,
// or a header that lies about its size, is refused before a byte of it is
// decoded. A JPEG's decoder is asked for its warnings; the other readers
// give a picture cut short as read, so their files are followed to their
// end as well.
QString check(Picture& picture) {
    BytesReader bytes(picture.bytes);
    QImageReader& reader = bytes.reader;
    picture.format = reader.format();
    if (picture.format.isEmpty())
        return QStringLiteral("no és cap imatge");
    picture.size = reader.size();
    picture.upright = reader.transformation() == QImageIOHandler::TransformationNone;
    if (picture.size.isValid() && !fits(picture.size, reader.imageFormat()))
        return tooLarge(picture.size);
    if (picture.format == "jpeg")
        return picture.size.isValid() && JpegCheck::whole(picture.bytes) ? QString() : damaged();
    QImage image;
    if (!PictureStructure::whole(picture.bytes, picture.format) || !reader.read(&image))
        return damaged();
    picture.size = image.size();
    return fits(image.size(), image.format()) ? QString() : tooLarge(image.size());
}

} // namespace

QString file(const QString& path) {
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return {};
    return QDir::isAbsolutePath(trimmed) ? trimmed : ProgramFolder::file(trimmed);
}

Picture read(const QString& path) {
    Picture picture;
    QFile source;
    if (!RegularFile::open(source, path, &picture.reason))
        return picture;
    // A file larger than any picture the sheets take is not read whole: its
    // header says how large it is.
    if (source.size() > kMostBytes) {
        BytesReader header(source.read(64 * 1024));
        picture.reason =
            header.reader.size().isValid() ? tooLarge(header.reader.size()) : damaged();
        return picture;
    }
    picture.bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        picture.reason = FileReasons::reason(EIO, false);
        return picture;
    }
    picture.reason = check(picture);
    return picture;
}

QImage decode(const Picture& picture) {
    if (!picture.ok())
        return {};
    BytesReader bytes(picture.bytes);
    QImage image;
    if (!bytes.reader.read(&image) || !fits(image.size(), image.format()))
        return {};
    return image;
}

QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("Ruta de la imatge incorrecta\n%1: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace SheetPicture
