#pragma once

#include "reports/JpegPictures.h"

#include <QByteArray>

#include <vector>

namespace PdfPictures {

// The document with each picture its painter wrote as pixels replaced by the
// JPEG file it was decoded from (matched by its size in pixels), the file's
// bytes carried as they are. The document as it was when nothing matches or
// it cannot be read.
QByteArray embedJpegs(const QByteArray& document, const std::vector<JpegPicture>& pictures);

} // namespace PdfPictures
