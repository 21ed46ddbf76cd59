#pragma once

#include <QByteArray>

// Whether a JPEG file is whole. The JPEG decoder reads a file cut short or
// damaged to its end all the same, making up what is missing (the image
// readers show the top of a cut photo over grey), and only says so in its
// warnings: here they are counted.
namespace JpegCheck {

// True when the decoder reads every scan of the JPEG in `jpeg` to its end
// marker without a warning that data were missing or made up.
bool whole(const QByteArray& jpeg);

} // namespace JpegCheck
