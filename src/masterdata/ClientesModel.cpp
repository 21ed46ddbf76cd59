#include "masterdata/ClientesModel.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

bool ClientesModel::cargar(QSqlDatabase db, const QString& sql, const QVariantList& params,
                           Db::Error* error) {
    beginResetModel();
    m_filas.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (const QVariant& p : params)
        q.addBindValue(p);
    ok = ok && q.exec();
    const QSqlRecord record = q.record();
    if (ok || m_columnas.isEmpty()) {
        m_columnas.clear();
        for (int i = 0; i < record.count(); ++i)
            m_columnas << record.fieldName(i);
    }
    const int columnas = record.count();
    while (ok && q.next()) {
        QStringList fila;
        fila.reserve(columnas);
        for (int i = 0; i < columnas; ++i)
            fila << q.value(i).toString();
        m_filas << fila;
    }
    if (q.lastError().isValid() && error) {
        const QSqlError e = q.lastError();
        bool numeric = false;
        const long number = e.nativeErrorCode().toLong(&numeric);
        *error = {numeric && number != 0 ? number : -1, e.text()};
    }
    endResetModel();
    return !q.lastError().isValid();
}

int ClientesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_filas.size());
}

int ClientesModel::columnCount(const QModelIndex& parent) const {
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
    return section < m_columnas.size() ? QVariant(m_columnas.at(section)) : QVariant();
}

QString ClientesModel::texto(int row, int column) const {
    if (row < 0 || row >= m_filas.size() || column < 0 || column >= m_filas[row].size())
        return {};
    return m_filas[row][column];
}
