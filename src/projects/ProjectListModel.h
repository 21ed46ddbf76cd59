#pragma once

#include "database/Db.h"
#include "database/PagedTextModel.h"
#include "projects/ProjectListQuery.h"

#include <QList>
#include <QStringList>

// The rows of the project list: the project number and the listed fields as
// text, the marker column as "    X" or empty.
class ProjectListModel : public PagedTextModel {
    Q_OBJECT
public:
    explicit ProjectListModel(QObject* parent = nullptr);

    // Replaces columns and rows by the result of the statement. On failure the
    // list has neither columns nor rows and the error says why. The rows are
    // read a page at a time, as the list shows them.
    bool reload(int tipo, const ProjectListQuery::Statement& statement, Db::Error* error);
    // The same with the columns of a list of its own.
    bool reload(int tipo, const QList<ProjectListQuery::Column>& columns,
                const ProjectListQuery::Statement& statement, Db::Error* error);
    void clearAll();

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QList<ProjectListQuery::Column>& columns() const { return m_columns; }
    // The project number shown in the first column of a row.
    QString numberText(int row) const;

protected:
    QStringList rowOf(const QSqlQuery& query) const override;

private:
    int m_tipo = 0;
    QList<ProjectListQuery::Column> m_columns;
};
