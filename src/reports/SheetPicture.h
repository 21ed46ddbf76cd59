#pragma once

#include <QImage>
#include <QString>

// A picture a sheet prints, read from its file: what is checked before the
// sheet and what the sheet paints are one reading.
namespace SheetPicture {

// The most memory a picture may take once decoded, at 32 bits a pixel: 64
// megapixels (8000 x 8000). More than the sketch's box holds at 1200 dpi (43
// megapixels), so any picture that can show more on paper prints, a
// 48-megapixel photo and an A4 page scanned at 600 dpi among them; a larger
// one would only be shrunk, at the cost of its memory in every painter.
inline constexpr int kMostMegabytes = 256;

// The file a picture's path names: a relative path is taken from the
// program folder; empty for a blank path.
QString file(const QString& path);

// The picture in the regular file at `path`, whole and upright; a null image
// when there is none: no such file, no regular file, no picture, a picture
// cut short or damaged, or one whose header gives a size beyond
// kMostMegabytes.
QImage read(const QString& path);

} // namespace SheetPicture
