#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// A picture a sheet prints, read from its file once: the bytes that are
// checked are the bytes that are painted and the bytes a PDF embeds.
namespace SheetPicture {

// The most memory a picture may take once decoded, at 32 bits a pixel: 64
// megapixels (8000 x 8000). More than the sketch's box holds at 1200 dpi (43
// megapixels), so any picture that can show more on paper prints, a
// 48-megapixel photo and an A4 page scanned at 600 dpi among them; a larger
// one would only be shrunk, at the cost of its memory in every painter.
inline constexpr int kMostMegabytes = 256;

// A picture file as read.
struct Picture {
    QByteArray bytes;    // the whole file
    QByteArray format;   // as the image readers name it: "jpeg", "png", "gif"…
    QSize size;          // in pixels, as shown
    bool upright = true; // shown as stored, with no turn or flip to apply
    QString reason;      // why a sheet cannot print it, in Catalan; empty when it can
    bool ok() const { return reason.isEmpty(); }
};

// The file a picture's path names: a relative path is taken from the
// program folder; empty for a blank path.
QString file(const QString& path);

// Reads the regular file at `path` and checks that it holds a picture a
// sheet can print: one the decoder reads to its end without a warning
// (neither cut short nor damaged), no larger than kMostMegabytes. The
// reason names what is wrong otherwise: no such file, no permission, no
// regular file, no picture, a damaged one, one too large.
Picture read(const QString& path);

// The picture of a file read and found whole, decoded from its bytes and
// turned upright; a null image for one that was not.
QImage decode(const Picture& picture);

// What the user is told of a picture that cannot be printed: the path is
// wrong, and on a second line what is wrong with the file.
QString failure(const QString& path, const QString& reason);

} // namespace SheetPicture
