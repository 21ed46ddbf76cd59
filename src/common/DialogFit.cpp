#include "common/DialogFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QSpacerItem>

DialogFit::DialogFit(QDialog* box, Size size) : QObject(box), m_size(size) {
    box->installEventFilter(this);
}

void DialogFit::apply(QDialog* box, Size size) {
    new DialogFit(box, size);
}

int DialogFit::titleWidth(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The icon at one end, three buttons at the other, each about as wide as
    // the bar is high, and the gaps the frame keeps around the title.
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(title) + 4 * button + 4 * metrics.averageCharWidth();
}

bool DialogFit::eventFilter(QObject* watched, QEvent* event) {
    // A box lays itself out as it is shown (the window is not yet mapped):
    // the strut joins its layout then, before the box takes its size.
    if (event->type() == QEvent::Show) {
        auto* box = static_cast<QDialog*>(watched);
        if (QLayout* layout = box->layout()) {
            const QMargins margins = layout->contentsMargins();
            auto* strut =
                new QSpacerItem(titleWidth(box->windowTitle()) - margins.left() - margins.right(),
                                0, QSizePolicy::Fixed, QSizePolicy::Minimum);
            if (auto* grid = qobject_cast<QGridLayout*>(layout))
                grid->addItem(strut, grid->rowCount(), 0, 1, grid->columnCount());
            else
                layout->addItem(strut);
            if (m_size == Size::Fixed)
                layout->setSizeConstraint(QLayout::SetFixedSize);
            layout->activate();
        }
        box->removeEventFilter(this);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
