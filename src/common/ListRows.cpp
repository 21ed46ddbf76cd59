#include "common/ListRows.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QItemDelegate>

#include <algorithm>

namespace {

// An entry drawn as a combo box draws it, no shorter than an accented
// capital needs.
class AccentRows : public QItemDelegate {
public:
    using QItemDelegate::QItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), ListRows::height(option.fontMetrics)));
        return size;
    }
};

} // namespace

namespace ListRows {

int height(const QFontMetrics& metrics) {
    // How far the accents rise above the line's ascent; the text is centred,
    // so the row grows by as much below as well. One pixel more each way
    // for the anti-aliased edge.
    const int accentTop = -metrics.tightBoundingRect(QStringLiteral("ÀÈÉÍÒÓÚÇÏÜ")).top();
    const int over = std::max(0, accentTop - metrics.ascent());
    return metrics.height() + 2 * over + 2;
}

void fitAccents(QComboBox* combo) {
    combo->setItemDelegate(new AccentRows(combo));
}

} // namespace ListRows
