#include "common/ScreenFit.h"

#include "common/WindowPlacement.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QStyle>

namespace {

bool isRow(const QLayout* layout) {
    const auto* box = qobject_cast<const QBoxLayout*>(layout);
    return box && (box->direction() == QBoxLayout::LeftToRight ||
                   box->direction() == QBoxLayout::RightToLeft);
}

// One step down the layouts: the layout, and the index of its item that
// leads on.
struct Step {
    QLayout* layout;
    int index;
};

// The steps from `layout` down to the layout that holds `target` as an item
// of its own, through nested layouts and the layouts of child widgets.
bool pathTo(QLayout* layout, const QWidget* target, QList<Step>& path) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        QWidget* widget = item->widget();
        if (widget == target) {
            path.append({layout, i});
            return true;
        }
        QLayout* next = item->layout();
        if (!next && widget && widget->isAncestorOf(target))
            next = widget->layout();
        if (!next)
            continue;
        path.append({layout, i});
        if (pathTo(next, target, path))
            return true;
        path.removeLast();
    }
    return false;
}

// Moves an item taken from its layout to the end of `to`.
void moveItem(QLayoutItem* item, QBoxLayout* to, Qt::Alignment alignment) {
    if (QLayout* layout = item->layout()) {
        layout->setParent(nullptr);
        to->addLayout(layout);
        to->setAlignment(layout, alignment);
    } else if (QWidget* widget = item->widget()) {
        delete item;
        to->addWidget(widget, 0, alignment);
    } else {
        to->addItem(item);
    }
}

} // namespace

ScreenFit::ScreenFit(QWidget* window, const QWidget* owner) : QObject(window), m_owner(owner) {}

QWidget* ScreenFit::window() const {
    return static_cast<QWidget*>(parent());
}

ScreenFit* ScreenFit::hold(QWidget* window, QWidget* ending, const QWidget* owner) {
    QLayout* content = window->layout();
    if (!content)
        return nullptr;
    auto* fit = new ScreenFit(window, owner);
    // The window's size is set by fit() from now on.
    content->setSizeConstraint(QLayout::SetDefaultConstraint);
    const QMargins margins = content->contentsMargins();
    const int spacing = qMax(content->spacing(), 0);

    // The ending row: the highest row holding the button, each row up to it
    // laid out in the one above.
    fit->m_foot = new QWidget(window);
    fit->m_foot->setObjectName(QStringLiteral("peu"));
    auto* foot = new QVBoxLayout(fit->m_foot);
    foot->setContentsMargins(margins.left(), spacing, margins.right(), margins.bottom());
    foot->setSpacing(spacing);
    QList<Step> path;
    qsizetype level = -1;
    if (ending && pathTo(content, ending, path)) {
        level = path.size() - 1;
        if (isRow(path.at(level).layout)) {
            while (level > 0 && isRow(path.at(level - 1).layout))
                --level;
            --level;
        }
    }
    if (level < 0) {
        fit->m_foot->hide();
    } else {
        if (level == 0) {
            // A row of the window's own: it and all below it, with the
            // caption right above it ("Observacions" over the notes beside
            // the buttons).
            int first = path.first().index;
            if (first > 0 && qobject_cast<QLabel*>(content->itemAt(first - 1)->widget()))
                --first;
            while (content->count() > first)
                moveItem(content->takeAt(first), foot, {});
        } else {
            // A row inside a column: it alone, at the window's right.
            const Step& row = path.at(level);
            moveItem(row.layout->takeAt(row.index), foot, Qt::AlignRight);
        }
        content->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    }

    // The rest, with every control in it, goes on the page.
    auto* page = new QWidget;
    page->setLayout(content); // takes the layout from the window
    fit->m_scroll = new QScrollArea(window);
    fit->m_scroll->setObjectName(QStringLiteral("pagina"));
    fit->m_scroll->setFrameShape(QFrame::NoFrame);
    fit->m_scroll->setWidget(page);
    fit->m_scroll->setWidgetResizable(true);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(fit->m_scroll, 1);
    outer->addWidget(fit->m_foot);

    // A box given the focus by the program (not by Tab, which the scroll
    // area follows itself) is brought into view.
    connect(qApp, &QApplication::focusChanged, fit, [fit](QWidget*, QWidget* now) {
        if (now && fit->m_scroll->widget()->isAncestorOf(now) &&
            now->visibleRegion().boundingRect() != now->rect())
            fit->m_scroll->ensureWidgetVisible(now);
    });
    return fit;
}

void ScreenFit::letShrink(QWidget* list, int leastHeight) {
    m_shrinking.append({list, list->minimumHeight(), leastHeight});
}

void ScreenFit::fit() {
    QWidget* window = this->window();
    QWidget* page = m_scroll->widget();
    for (const Shrinking& s : std::as_const(m_shrinking))
        if (s.list)
            s.list->setMinimumHeight(s.designed);
    // Measured as it will be shown. A list keeps the width it was first asked
    // for, empty, until it is shown; asked again now that it is filled, it
    // gives its longest item's. The layouts keep the sizes they added up
    // before, until they are shown too: they add them up again.
    for (QComboBox* list : window->findChildren<QComboBox*>()) {
        const QComboBox::SizeAdjustPolicy policy = list->sizeAdjustPolicy();
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        list->setSizeAdjustPolicy(policy);
    }
    for (QLayout* layout : window->findChildren<QLayout*>())
        layout->invalidate();
    // The window's size is the page's as designed; what decides whether a
    // side scrolls is the least the page can be given, its lists shrunk.
    const QSize whole = page->sizeHint();
    for (const Shrinking& s : std::as_const(m_shrinking))
        if (s.list)
            s.list->setMinimumHeight(qMin(s.least, s.designed));
    for (QLayout* layout : page->findChildren<QLayout*>())
        layout->invalidate();
    const QSize least = page->minimumSizeHint();
    const bool footShown = !m_foot->isHidden();
    const QSize foot = footShown ? m_foot->sizeHint() : QSize(0, 0);
    const int footLeast = footShown ? m_foot->minimumSizeHint().width() : 0;
    const QWidget* owner = m_owner ? m_owner.data() : window->parentWidget();
    const QSize room = WindowPlacement::room(window, owner ? owner->window() : nullptr);
    // A side that does not fit scrolls, and its scroll bar takes room from
    // the other side.
    const int bar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    bool down = false;
    bool across = false;
    for (int pass = 0; pass < 2; ++pass) {
        down = least.height() + (across ? bar : 0) + foot.height() > room.height();
        across = qMax(least.width() + (down ? bar : 0), footLeast) > room.width();
    }
    const QSize size(qMax(whole.width() + (down ? bar : 0), foot.width()),
                     whole.height() + (across ? bar : 0) + foot.height());
    // Fixed, so the window manager offers no maximise; the placement makes it
    // smaller still where the window manager's frame turns out larger.
    window->setFixedSize(size.boundedTo(room).expandedTo(window->layout()->minimumSize()));
}
