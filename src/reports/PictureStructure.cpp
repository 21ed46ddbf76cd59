#include "reports/PictureStructure.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>

namespace {

std::uint32_t bigEndian32(const QByteArray& b, qsizetype at) {
    return (std::uint32_t(uchar(b[at])) << 24) | (std::uint32_t(uchar(b[at + 1])) << 16) |
           (std::uint32_t(uchar(b[at + 2])) << 8) | std::uint32_t(uchar(b[at + 3]));
}

std::uint32_t littleEndian(const QByteArray& b, qsizetype at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | uchar(b[at + i]);
    return value;
}

// Each chunk is its length, its type, its data and a checksum of type and
// data; the last one is IEND.
bool pngWhole(const QByteArray& png) {
    qsizetype at = 8; // after the signature
    while (at + 12 <= png.size()) {
        const std::uint32_t length = bigEndian32(png, at);
        if (length > 0x7fffffffu || qsizetype(length) > png.size() - at - 12)
            return false;
        const auto* typeAndData = reinterpret_cast<const Bytef*>(png.constData() + at + 4);
        const uLong sum = crc32(crc32(0L, Z_NULL, 0), typeAndData, uInt(length + 4));
        if (sum != bigEndian32(png, at + 8 + qsizetype(length)))
            return false;
        if (png.mid(at + 4, 4) == "IEND")
            return true;
        at += 12 + qsizetype(length);
    }
    return false;
}

// The sub-blocks from `at` to their empty block; the place after it, or -1.
qsizetype afterSubBlocks(const QByteArray& gif, qsizetype at) {
    while (at < gif.size()) {
        const int size = uchar(gif[at]);
        at += 1 + size;
        if (size == 0)
            return at;
    }
    return -1;
}

qsizetype colourTableBytes(int flags) {
    return (flags & 0x80) ? 3 * (qsizetype(2) << (flags & 0x07)) : 0;
}

// Header, screen descriptor and its colour table, then extensions and
// images, each ending with its empty sub-block, up to the trailer.
bool gifWhole(const QByteArray& gif) {
    if (gif.size() < 13)
        return false;
    qsizetype at = 13 + colourTableBytes(uchar(gif[10]));
    while (at >= 0 && at < gif.size()) {
        switch (uchar(gif[at])) {
        case 0x3B: // trailer
            return true;
        case 0x21: // extension: its label, then its sub-blocks
            at = afterSubBlocks(gif, at + 2);
            break;
        case 0x2C: // image: its descriptor, colour table and code size, then its data
            if (at + 10 > gif.size())
                return false;
            at = afterSubBlocks(gif, at + 10 + colourTableBytes(uchar(gif[at + 9])) + 1);
            break;
        default:
            return false;
        }
    }
    return false;
}

// The pixels start where the file header says and run, row after row, for
// the height the picture's header gives; compressed ones for the size it
// gives them.
bool bmpWhole(const QByteArray& bmp) {
    if (bmp.size() < 26)
        return false;
    const qint64 pixelsAt = littleEndian(bmp, 10, 4);
    const std::uint32_t headerSize = littleEndian(bmp, 14, 4);
    qint64 width = 0, height = 0, bits = 0, compression = 0, imageSize = 0;
    if (headerSize == 12) { // the oldest header: 16-bit sizes
        width = littleEndian(bmp, 18, 2);
        height = littleEndian(bmp, 20, 2);
        bits = littleEndian(bmp, 24, 2);
    } else {
        if (headerSize < 40 || bmp.size() < 38)
            return false;
        width = qint32(littleEndian(bmp, 18, 4));
        height = std::abs(qint64(qint32(littleEndian(bmp, 22, 4))));
        bits = littleEndian(bmp, 28, 2);
        compression = littleEndian(bmp, 30, 4);
        imageSize = littleEndian(bmp, 34, 4);
    }
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (!uncompressed)
        return imageSize > 0 ? pixelsAt + imageSize <= bmp.size()
                             : qint64(littleEndian(bmp, 2, 4)) <= bmp.size();
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    return width >= 0 && pixelsAt + rowBytes * height <= bmp.size();
}

} // namespace

bool PictureStructure::whole(const QByteArray& bytes, const QByteArray& format) {
    if (format == "png")
        return pngWhole(bytes);
    if (format == "gif")
        return gifWhole(bytes);
    if (format == "bmp")
        return bmpWhole(bytes);
    return true;
}
