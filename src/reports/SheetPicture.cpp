#include "reports/SheetPicture.h"

#include "common/ProgramFolder.h"
#include "common/RegularFile.h"

#include <QDir>
#include <QImageReader>

#include <algorithm>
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

} // namespace

QString file(const QString& path) {
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return {};
    return QDir::isAbsolutePath(trimmed) ? trimmed : ProgramFolder::file(trimmed);
}

QImage read(const QString& path) {
    QFile file;
    if (!RegularFile::open(file, path))
        return {};
    limitReaders();
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    // The header's size is what the decoder allocates: a picture too large to
    // hold, or a header that lies about its size, is refused before a byte of
    // it is decoded.
    const QSize size = reader.size();
    if (size.isValid() && !fits(size, reader.imageFormat()))
        return {};
    QImage picture;
    // A picture cut short or damaged fails its reading and may have been
    // half filled: nothing of it is kept.
    if (!reader.read(&picture) || !fits(picture.size(), picture.format()))
        return {};
    return picture;
}

} // namespace SheetPicture
