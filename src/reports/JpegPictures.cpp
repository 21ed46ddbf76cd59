/*
 * Keeps the report's pictures that were read as upright JPEGs and whose frame header gives one or
 * three components, each with its bytes unchanged and the size the report read.
 */
#include "reports/JpegPictures.h"

#include "reports/ReportRenderer.h"

namespace {

// The number of colour components of a JPEG, from its frame header; 0 when
// none is found.
int componentsOf(const QByteArray& jpeg) {
    qsizetype at = 2; // after the start-of-image marker
    // Each segment is 0xFF, a marker byte and a two-byte big-endian length that counts itself, so
    // the next one starts at at + 2 + length.
    while (at + 4 <= jpeg.size()) {
        if (uchar(jpeg[at]) != 0xFF)
            return 0;
        const uchar marker = uchar(jpeg[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const int length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Start-of-frame markers run C0 to CF, less C4, C8 and CC, and the component count sits at
        // byte 9, after the length, precision, height and width.
        if (frame)
            return at + 9 < jpeg.size() ? uchar(jpeg[at + 9]) : 0;
        if (marker == 0xDA || length < 2)
            return 0;
        at += 2 + length;
    }
    return 0;
}

} // namespace

std::vector<JpegPicture> JpegPictures::of(const ReportRenderer& report) {
    std::vector<JpegPicture> pictures;
    for (const SheetPicture::Picture& read : report.pictures()) {
        if (!read.ok() || read.format != "jpeg" || !read.upright)
            continue;
        JpegPicture picture;
        picture.bytes = read.bytes;
        picture.components = componentsOf(picture.bytes);
        picture.width = read.size.width();
        picture.height = read.size.height();
        if (picture.components == 1 || picture.components == 3)
            pictures.push_back(std::move(picture));
    }
    return pictures;
}
