#pragma once

#include <QTableView>

// A table over a model that reads its rows as they are scrolled: selecting
// all reads the rest first, so "all" means every row, not the rows read so
// far.
class WholeListView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

    void selectAll() override;
};
