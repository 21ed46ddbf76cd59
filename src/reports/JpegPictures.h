#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class ReportData;
class ReportRenderer;
struct ReportElement;

// A JPEG file a sheet shows: a PDF can carry its bytes as they are, which
// keeps the picture as it was taken and no larger than its file.
struct JpegPicture {
    QByteArray bytes;
    int width = 0;
    int height = 0;
    int components = 0; // 1 grey, 3 colour
};

namespace JpegPictures {

// The file an image element of a sheet shows; empty for none.
QString imageFile(const ReportElement& element, const ReportData& data);

// The JPEG files of the sheet's image elements whose bytes a PDF can carry
// as they are: grey or colour, shown upright as stored.
std::vector<JpegPicture> of(const ReportRenderer& report);

} // namespace JpegPictures
