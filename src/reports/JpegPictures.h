#pragma once

#include <QByteArray>

#include <vector>

class ReportRenderer;

// A JPEG file a sheet shows: a PDF can carry its bytes as they are, which
// keeps the picture as it was taken and no larger than its file.
struct JpegPicture {
    QByteArray bytes;
    int width = 0;
    int height = 0;
    int components = 0; // 1 grey, 3 colour
};

namespace JpegPictures {

// The JPEG files of the sheet's pictures whose bytes a PDF can carry as they
// are: grey or colour, shown upright as stored; the very bytes the sheet
// read, checked and paints.
std::vector<JpegPicture> of(const ReportRenderer& report);

} // namespace JpegPictures
