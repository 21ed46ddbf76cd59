#pragma once

#include "database/Db.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The rows of the customer grid: the columns of the search query, as text.
// It keeps plain strings so that refilling it on every keystroke stays cheap.
class ClientesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Runs the query and replaces the rows; on failure the grid is left with
    // the header only and the error says why.
    bool cargar(QSqlDatabase db, const QString& sql, const QVariantList& params, Db::Error* error);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    QString texto(int row, int column) const;

private:
    QStringList m_columnas;
    QList<QStringList> m_filas;
};
