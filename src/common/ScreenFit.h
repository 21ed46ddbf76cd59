#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QScrollArea;
class QWidget;

// A window that fits the screen it is on, with its ending buttons in sight.
// Its contents go on a page in a scroll area (named "pagina"); the row that
// holds its ending buttons (Acceptar / Cancel·lar) stays below the scroll
// area, outside it, so that it shows whole whatever the page scrolls to. The
// window is as large as its contents, fixed, but no larger than the room the
// screen's free area leaves it: the page then scrolls along the side that
// does not fit, and the ending row keeps the window's width.
class ScreenFit : public QObject {
    Q_OBJECT
public:
    // Takes `window`'s layout onto the page, apart from the row that holds
    // `ending` (one of the ending buttons): the highest row of the layout that
    // holds it, with the caption above it and everything after it when that
    // is a row of the window's own layout; else that row alone, at the
    // window's right. Moving the controls takes them out of the tab order:
    // the window sets its tab order after this. The window's
    // size is measured on the screen of `owner` (its parent's when null).
    static ScreenFit* hold(QWidget* window, QWidget* ending, const QWidget* owner = nullptr);

    // Sizes the window to its page and ending row, fixed, within the room
    // the screen leaves it. Called once the contents are in place, and again
    // whenever they change their size (a part shown or hidden).
    void fit();

    // A list that gives up rows, down to `leastHeight`, where the screen is
    // too short for the window, rather than scroll partly out of sight with
    // the page. The window is measured with the list at the height it has.
    void letShrink(QWidget* list, int leastHeight);

    QScrollArea* scrollArea() const { return m_scroll; }

private:
    ScreenFit(QWidget* window, const QWidget* owner);

    QWidget* window() const;

    QScrollArea* m_scroll = nullptr;
    QWidget* m_foot = nullptr;
    QPointer<const QWidget> m_owner;
    struct Shrinking {
        QPointer<QWidget> list;
        int designed;
        int least;
    };
    QList<Shrinking> m_shrinking;
};
