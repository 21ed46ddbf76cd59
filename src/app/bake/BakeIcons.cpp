// Build step: writes the C++ source of the baked tool-bar icons (see
// common/ToolbarIcons.h), each icon of the style as Qt draws it at each size,
// as premultiplied ARGB pixels.
//   vesk_bake_icons <output.cpp>
#include "common/ToolbarIcons.h"

#include <QApplication>
#include <QImage>
#include <QList>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.cpp>\n", argv[0]);
        return 2;
    }
    // The pictures do not depend on a screen; nor on the desktop the
    // program is built on.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setDesktopSettingsAware(false);
    QApplication app(argc, argv);

    QByteArray out = "// Written by vesk_bake_icons when the program is built.\n"
                     "#include \"common/ToolbarIcons.h\"\n\nnamespace {\n";
    QByteArray table;
    int count = 0;
    for (const QStyle::StandardPixmap which : ToolbarIcons::kBaked) {
        const QIcon icon = app.style()->standardIcon(which);
        QList<QSize> baked;
        for (const int size : ToolbarIcons::kSizes) {
            // Qt does not enlarge a picture: where the style has none this
            // large, its largest one is enlarged here, so that every button
            // of the bar draws its icon at the bar's size and the captions
            // under them stand on one line.
            QImage image = icon.pixmap(QSize(size, size), 1.0)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (!image.isNull() && image.width() < size && image.height() < size)
                image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            if (image.isNull() || baked.contains(image.size()))
                continue;
            baked << image.size();
            const QByteArray name = "p" + QByteArray::number(count);
            out += "const unsigned int " + name + "[] = {";
            for (int y = 0; y < image.height(); ++y) {
                const auto* line = reinterpret_cast<const unsigned int*>(image.constScanLine(y));
                out += '\n';
                for (int x = 0; x < image.width(); ++x)
                    out += "0x" + QByteArray::number(line[x], 16) + ',';
            }
            out += "};\n";
            table += "    {" + QByteArray::number(int(which)) + ", " +
                     QByteArray::number(image.width()) + ", " + QByteArray::number(image.height()) +
                     ", " + name + "},\n";
            ++count;
        }
    }
    out += "} // namespace\n\nconst ToolbarIcons::BakedImage ToolbarIcons::kImages[] = {\n" +
           table + "};\nconst int ToolbarIcons::kImageCount = " + QByteArray::number(count) + ";\n";

    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
