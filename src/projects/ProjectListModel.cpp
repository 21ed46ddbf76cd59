/*
 * Table model for the project list. PagedTextModel supplies the rows as text, a page at a time.
 * This class adds the column headers and turns the marker column's stored Campo1 into its shown
 * cell.
 */
#include "projects/ProjectListModel.h"

#include <QSqlQuery>

ProjectListModel::ProjectListModel(QObject* parent) : PagedTextModel(parent) {}

void ProjectListModel::clearAll() {
    beginResetModel();
    dropRows();
    m_columns.clear();
    endResetModel();
}

QStringList ProjectListModel::rowOf(const QSqlQuery& query) const {
    const int marker = ProjectListQuery::markerColumn(m_tipo);
    QStringList row = PagedTextModel::rowOf(query);
    // Only types with a marker have a marker column; the size check covers a row shorter than the
    // marker index.
    if (marker >= 0 && marker < row.size())
        row[marker] = ProjectListQuery::markerCell(m_tipo, query.value(marker));
    return row;
}

bool ProjectListModel::reload(int tipo, const ProjectListQuery::Statement& statement,
                              Db::Error* error) {
    return reload(tipo, ProjectListQuery::columns(tipo), statement, error);
}

bool ProjectListModel::reload(int tipo, const QList<ProjectListQuery::Column>& columns,
                              const ProjectListQuery::Statement& statement, Db::Error* error) {
    // Type, rows and columns all change between the begin and end of one reset, so a view never
    // sees rows of one type under the columns of another.
    beginResetModel();
    m_tipo = tipo;
    const bool ok = startRows(Db::cn(), statement, error);
    // A failed reload keeps no columns, so the view shows nothing rather than stale headers.
    m_columns = ok ? columns : QList<ProjectListQuery::Column>();
    endResetModel();
    return ok;
}

int ProjectListModel::columnCount(const QModelIndex& parent) const {
    // Child indexes have no columns, as in any flat table.
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ProjectListModel::data(const QModelIndex& index, int role) const {
    // Only display text is served, and rows past rowCount get none.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return text(index.row(), index.column());
}

QVariant ProjectListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    // The header texts come from the columns kept at the last successful reload.
    return m_columns[section].header;
}

QString ProjectListModel::numberText(int row) const {
    return text(row, 0);
}
