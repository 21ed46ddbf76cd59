#pragma once

#include "database/Db.h"

#include <QObject>
#include <QString>

#include <functional>

class PagedTextModel;
class QAbstractItemView;
class QLabel;
class QLineEdit;

// Keeps a list that a failure stopped short honest: while it is incomplete
// its window says so in `label`, and the user's next scroll or click in the
// list (the wheel, a key, a press on the rows or the scroll bar), or Return
// in the search box, reads on from where it stopped, once the file is free;
// a list that stopped before its first rows runs its search again, so a
// failed search is never left looking like "nothing found".
//
// A read of the list that a file another program holds stops (a search, a
// page) is said by the label alone: no box takes the keys the user types
// meanwhile, and they reach the search box in order. Any other failure is
// told in the window's box as well.
class IncompleteList : public QObject {
public:
    // `runSearch` fills the list anew from the search box (and the window's
    // other choices) and returns its failure as the user is told it; `tell`
    // shows a failure in the window's error box.
    IncompleteList(QAbstractItemView* view, PagedTextModel* model, QLabel* label, QLineEdit* search,
                   std::function<Db::Error()> runSearch,
                   std::function<void(const Db::Error&)> tell);

    // Runs the search, as a key in the search box or a choice of the window
    // asks, with the list's wait for a held file.
    void search();

    // What the label says for a list stopped by `failure`.
    static QString notice(const Db::Error& failure);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show();
    void readOn();
    // Tells `failure` in the box unless the label says it.
    void report(const Db::Error& failure);

    PagedTextModel* m_model;
    QLabel* m_label;
    QLineEdit* m_search;
    std::function<Db::Error()> m_runSearch;
    std::function<void(const Db::Error&)> m_tell;
};
