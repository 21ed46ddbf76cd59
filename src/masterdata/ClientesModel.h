#pragma once

#include "database/PagedTextModel.h"

// The rows of the customer grid: the columns of the search query, as text.
class ClientesModel : public PagedTextModel {
    Q_OBJECT
public:
    using PagedTextModel::PagedTextModel;

    // Runs the query and replaces the rows; on failure the grid is left with
    // the header only and the error says why.
    bool cargar(QSqlDatabase db, const PagedQuery::Statement& statement, Db::Error* error);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    QString texto(int row, int column) const { return text(row, column); }

private:
    QStringList m_columnas;
};
