/*
 * Fetches every pending root row before the table selects all.
 */
#include "common/WholeListView.h"

void WholeListView::selectAll() {
    if (QAbstractItemModel* m = model()) {
        while (m->canFetchMore(QModelIndex()))
            m->fetchMore(QModelIndex());
    }
    QTableView::selectAll();
}
