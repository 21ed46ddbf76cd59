#pragma once

#include "database/Db.h"
#include "projects/ProjectListQuery.h"
#include "projects/ProjectView.h"

#include <QList>
#include <QWidget>

#include <cstdint>
#include <functional>

class ColumnFit;
class IncompleteList;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class ProjectListModel;
class ScreenFit;

// frmListaProyectos: the projects of one certificate type, searched by holder
// or address as the user types and sorted by number; its accept button runs
// the operation of Accion on the chosen project (modify, delete, view, copy);
// in print mode its batch buttons act on the selected projects. Reads Accion
// and TipoCertificado when it is created.
class ProjectListWindow : public QWidget {
    Q_OBJECT
public:
    // What a list window of its own (the sketches') changes of this one.
    struct Design {
        QString objectName;
        QString caption;
        QString searchCaption; // beside the search box
        QString noneChosen;    // Acceptar with no row chosen
        QString copyQuestion;  // followed by the number
        QString gone;          // the chosen row another program deleted; %1 its number
        // The statement of a search, and the columns it lists.
        std::function<ProjectListQuery::Statement(ProjectListQuery::SearchField,
                                                  ProjectListQuery::SortOrder, const QString&)>
            query;
        QList<ProjectListQuery::Column> columns;
    };

    explicit ProjectListWindow(QWidget* parent = nullptr);

    // The numbers of the selected projects, in list order.
    QList<std::int32_t> selectedNumbers() const;
    // Rebuilds the list from the search text and the options; a file
    // another program holds is said beside the list, not in a box.
    void refill();

protected:
    ProjectListWindow(const Design& design, QWidget* parent);

    // Runs the operation of Accion on NumProyecto; false when the window
    // stays open.
    virtual bool runOperation(Db::Error* failure);
    bool copy(Db::Error* failure);
    // Whether the list closes after a view that came to `end`: not when
    // nothing was shown for a project gone (said here, its row dropped) or
    // unread.
    bool viewEnds(ViewEnd end);
    // The window opened in its place enables the main window when it closes.
    void keepMainWindowDisabled() { m_keepMainDisabled = true; }
    int tipo() const { return m_tipo; }
    int accion() const { return m_accion; }

    void closeEvent(QCloseEvent* event) override;

private:
    static Design projectDesign();

    void buildDesign();
    QWidget* buildSearchRow();
    QWidget* buildButtonRow();
    QWidget* buildProgress();
    void setUpMode();
    void applyColumnWidths();
    // Fills the list from the search text and the options; the failure, if
    // any, as the user is told it.
    Db::Error fill();

    void acceptar();
    void cancelar();
    void runBatch(int kind);
    bool confirmAndDelete(Db::Error* failure);
    // False, having said so and dropped the row, when the chosen project is
    // no longer stored; false too when that could not be read (said too).
    bool chosenStillStored(int row);
    // Says that the chosen project is gone and drops its row (none: -1).
    void chosenGone(int row);
    // The same for the row still selected, once the project was found gone
    // where the work was done.
    void selectedGone();
    void reportFailure(const Db::Error& failure);

    Design m_design;
    int m_tipo = 0;
    int m_accion = 0;
    bool m_keepMainDisabled = false;
    bool m_running = false; // a command of the list is running
    ProjectListModel* m_model = nullptr;
    IncompleteList* m_incomplete = nullptr;
    QLineEdit* m_busqueda = nullptr;
    QRadioButton* m_optNom = nullptr;
    QRadioButton* m_optAdreca = nullptr;
    QRadioButton* m_optAscendent = nullptr;
    QRadioButton* m_optDescendent = nullptr;
    QTableView* m_list = nullptr;
    ColumnFit* m_columnFit = nullptr;
    QGridLayout* m_hints = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label6 = nullptr;
    QPushButton* m_firmar = nullptr;
    QPushButton* m_imprimir = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_acceptar = nullptr;
    QPushButton* m_cancelar = nullptr;
    QWidget* m_progress = nullptr;
    QProgressBar* m_pgbCopia = nullptr;
    ScreenFit* m_fit = nullptr;
};
