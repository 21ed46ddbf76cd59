#pragma once

#include <QByteArray>

// Whether a picture file holds all that its format says it holds, read off
// its structure: the image readers of PNG, GIF and BMP give a picture cut
// short as read, its missing part left blank.
namespace PictureStructure {

// True when the bytes reach the format's end: a PNG's chunks, each with its
// checksum, up to IEND; a GIF's blocks up to its trailer; a BMP's pixels to
// the last row. True for any other format, which its reader judges alone.
bool whole(const QByteArray& bytes, const QByteArray& format);

} // namespace PictureStructure
