/*
 * Shows the rows of a search in the customer grid as display text. The headers come from the field
 * names of the query's record.
 */
#include "masterdata/ClientesModel.h"

#include <QSqlRecord>

bool ClientesModel::cargar(QSqlDatabase db, const PagedQuery::Statement& statement,
                           Db::Error* error) {
    beginResetModel();
    const bool ok = startRows(db, statement, error);
    // A failed load keeps the header names already known. Only when none are known yet are the
    // names read from record(), whatever it holds after the failure.
    if (ok || m_columnas.isEmpty()) {
        m_columnas.clear();
        for (int i = 0; i < record().count(); ++i)
            m_columnas << record().fieldName(i);
    }
    endResetModel();
    return ok;
}

int ClientesModel::columnCount(const QModelIndex& parent) const {
    // Any valid parent gets no columns, which keeps the model a flat table.
    return parent.isValid() ? 0 : static_cast<int>(m_columnas.size());
}

QVariant ClientesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return texto(index.row(), index.column());
}

QVariant ClientesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A section beyond the known names gets an empty header.
    return section < m_columnas.size() ? QVariant(m_columnas.at(section)) : QVariant();
}
