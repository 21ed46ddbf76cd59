#include "projects/ProjectListModel.h"

#include <QSqlError>
#include <QSqlQuery>

ProjectListModel::ProjectListModel(QObject* parent) : QAbstractTableModel(parent) {}

void ProjectListModel::clearAll() {
    beginResetModel();
    m_columns.clear();
    m_rows.clear();
    endResetModel();
}

bool ProjectListModel::reload(int tipo, const ProjectListQuery::Statement& statement,
                              Db::Error* error) {
    beginResetModel();
    m_columns.clear();
    m_rows.clear();
    QSqlQuery query(Db::cn());
    query.setForwardOnly(true);
    bool ok = query.prepare(statement.sql);
    for (qsizetype i = 0; ok && i < statement.params.size(); ++i)
        query.bindValue(static_cast<int>(i), statement.params[i]);
    ok = ok && query.exec();
    if (ok) {
        m_columns = ProjectListQuery::columns(tipo);
        const int marker = ProjectListQuery::markerColumn(tipo);
        const int fields = query.record().count();
        while (query.next()) {
            QStringList row;
            row.reserve(fields);
            for (int i = 0; i < fields; ++i) {
                const QVariant value = query.value(i);
                row << (i == marker      ? ProjectListQuery::markerCell(tipo, value)
                        : value.isNull() ? QString()
                                         : value.toString());
            }
            m_rows << row;
        }
        ok = !query.lastError().isValid();
    }
    if (!ok) {
        m_columns.clear();
        m_rows.clear();
        if (error) {
            *error = Db::lastError(Db::cn());
            const QSqlError e = query.lastError();
            if (e.isValid())
                *error = {e.nativeErrorCode().toLong() ? e.nativeErrorCode().toLong() : -1,
                          e.databaseText().isEmpty() ? e.text() : e.databaseText()};
        }
    }
    endResetModel();
    return ok;
}

int ProjectListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ProjectListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ProjectListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size())
        return {};
    const QStringList& row = m_rows[index.row()];
    return index.column() < row.size() ? row[index.column()] : QString();
}

QVariant ProjectListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns[section].header;
}

QString ProjectListModel::numberText(int row) const {
    return row >= 0 && row < m_rows.size() && !m_rows[row].isEmpty() ? m_rows[row].first()
                                                                     : QString();
}
