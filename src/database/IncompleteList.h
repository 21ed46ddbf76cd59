#pragma once

#include <QObject>
#include <QString>

#include <functional>

class PagedTextModel;
class QAbstractItemView;
class QLabel;
class QLineEdit;

namespace Db {
struct Error;
}

// Keeps a list that a failure stopped short honest: while it is incomplete
// its window says so in `label`, and the user's next scroll or click in the
// list (the wheel, a key, a press on the rows or the scroll bar), or Return
// in the search box, reads on from where it stopped, once the file is free;
// a list that stopped before its first rows runs its search again
// (`searchAgain`), so a failed search is never left looking like "nothing
// found".
class IncompleteList : public QObject {
public:
    IncompleteList(QAbstractItemView* view, PagedTextModel* model, QLabel* label, QLineEdit* search,
                   std::function<void()> searchAgain);

    // What the label says for a list stopped by `failure`.
    static QString notice(const Db::Error& failure);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show();
    void readOn();

    PagedTextModel* m_model;
    QLabel* m_label;
    QLineEdit* m_search;
    std::function<void()> m_searchAgain;
};
