#pragma once

#include "projects/ProjectListWindow.h"

// frmListaCroquis: the installation sketches' own list, the project list's
// window with the sketches' columns and searches. Its accept opens the chosen
// sketch in the sheet form (modify), deletes it (the picture file stays),
// views it, or copies it; in print mode the batch buttons print or export the
// selected sketches, each only when its picture can be read.
// The sketch description names it (`listWindow`); ProjectRegistrations
// registers it as the sketches' project list.
class frmListaCroquis : public ProjectListWindow {
    Q_OBJECT
public:
    explicit frmListaCroquis(QWidget* parent = nullptr);

    // The list's query: by holder, or by the address (street, number, floor
    // and door joined with single blanks); ordered by number.
    static ProjectListQuery::Statement consulta(ProjectListQuery::SearchField field,
                                                ProjectListQuery::SortOrder order,
                                                const QString& text);

protected:
    bool runOperation(Db::Error* failure) override;

private:
    void eliminar(Db::Error* failure);
    // The sketch in the viewer, when its picture can be read.
    ViewEnd visualizar(Db::Error* failure);
};
