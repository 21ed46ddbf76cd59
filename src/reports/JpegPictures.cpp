#include "reports/JpegPictures.h"

#include "common/RegularFile.h"
#include "reports/ReportRenderer.h"
#include "reports/SheetPicture.h"

#include <QFile>
#include <QImageReader>

namespace {

// The number of colour components of a JPEG, from its frame header; 0 when
// none is found.
int componentsOf(const QByteArray& jpeg) {
    qsizetype at = 2; // after the start-of-image marker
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
        if (frame)
            return at + 9 < jpeg.size() ? uchar(jpeg[at + 9]) : 0;
        if (marker == 0xDA || length < 2)
            return 0;
        at += 2 + length;
    }
    return 0;
}

} // namespace

QString JpegPictures::imageFile(const ReportElement& element, const ReportData& data) {
    return SheetPicture::file(data.expand(element.text));
}

std::vector<JpegPicture> JpegPictures::of(const ReportRenderer& report) {
    std::vector<JpegPicture> pictures;
    for (const ReportElement& e : report.reportTemplate().elements()) {
        if (e.kind != ReportElement::Kind::Image)
            continue;
        if (!e.when.isEmpty() && report.data().value(1, 0, e.when).toString().trimmed().isEmpty())
            continue;
        QFile source;
        if (!RegularFile::open(source, imageFile(e, report.data())))
            continue;
        QImageReader reader(&source);
        reader.setAutoTransform(true);
        if (reader.format() != "jpeg" ||
            reader.transformation() != QImageIOHandler::TransformationNone)
            continue;
        const QSize size = reader.size();
        // The same bytes the reader looked at, from the start.
        if (!source.seek(0))
            continue;
        JpegPicture picture;
        picture.bytes = source.readAll();
        picture.components = componentsOf(picture.bytes);
        picture.width = size.width();
        picture.height = size.height();
        if ((picture.components == 1 || picture.components == 3) && size.isValid())
            pictures.push_back(std::move(picture));
    }
    return pictures;
}
