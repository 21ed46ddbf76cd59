#include "common/TextBoxes.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace TextBoxes {

void showStart(QLineEdit* box) {
    // Setting a text puts the cursor after it, and the box scrolls to show
    // the cursor. A text set by the program leaves the box unmodified; one
    // the user types or pastes, or one set while the box is the one its
    // window types into (its key filters rewrite what is typed), keeps the
    // cursor where it is.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (!box->isModified() && box->window()->focusWidget() != box)
            box->setCursorPosition(0);
    });
}

int widthFor(const QLineEdit* box, const QString& text) {
    const QFontMetrics metrics(box->font());
    const QMargins margins = box->textMargins();
    // The two pixels a line box keeps each side of its text, and the cursor
    // after the last letter; the style adds the frame.
    const int inside =
        metrics.horizontalAdvance(text) + 2 * 2 + margins.left() + margins.right() + 1;
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    return box->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inside, metrics.height()), box)
        .width();
}

} // namespace TextBoxes
