/*
 * Collects every baked picture of the requested icon into one QIcon, one pixmap per baked size,
 * and falls back to the style's icon when none matches.
 */
#include "common/ToolbarIcons.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

QIcon ToolbarIcons::icon(QStyle::StandardPixmap which) {
    QIcon icon;
    for (int i = 0; i < kImageCount; ++i) {
        const BakedImage& image = kImages[i];
        if (image.which != int(which))
            continue;
        // The image reads the program's own memory; the pixmap copies it.
        const QImage pixels(reinterpret_cast<const uchar*>(image.pixels), image.width, image.height,
                            image.width * int(sizeof(unsigned int)),
                            QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(pixels));
    }
    if (icon.isNull())
        return QApplication::style()->standardIcon(which);
    return icon;
}
