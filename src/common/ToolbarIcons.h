#pragma once

// The pictures of the main window's tool bar and of its window icon: the
// style's standard icons, baked into the program when it is built (by
// src/app/bake/BakeIcons.cpp) at the sizes a window and a tool bar ask for.
// A start then builds them from memory instead of decoding the style's
// pictures at every size it holds, large ones included.

#include <QIcon>
#include <QStyle>

namespace ToolbarIcons {

// The icons baked, and the sizes each one is baked at (the style's largest
// picture enlarged when it has none that large).
inline constexpr QStyle::StandardPixmap kBaked[] = {
    QStyle::SP_ComputerIcon,        QStyle::SP_DirHomeIcon,
    QStyle::SP_FileDialogNewFolder, QStyle::SP_FileDialogContentsView,
    QStyle::SP_DialogSaveButton,    QStyle::SP_FileDialogDetailedView,
    QStyle::SP_DriveNetIcon,        QStyle::SP_BrowserReload,
    QStyle::SP_ArrowRight,          QStyle::SP_FileDialogInfoView,
    QStyle::SP_DialogCloseButton};
inline constexpr int kSizes[] = {16, 24, 32, 48};

// One baked picture: `width` x `height` pixels of premultiplied ARGB.
struct BakedImage {
    int which;
    int width;
    int height;
    const unsigned int* pixels;
};

// The baked pictures (written at build time).
extern const BakedImage kImages[];
extern const int kImageCount;

// The icon `which`: the baked pictures when it was baked, else the
// application style's standard icon.
QIcon icon(QStyle::StandardPixmap which);

} // namespace ToolbarIcons
