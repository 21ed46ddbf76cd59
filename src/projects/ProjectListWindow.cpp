/*
 * Lists the stored projects of the current certificate type and runs the current action on the
 * chosen project: modify, delete, view or copy it, or print, PDF and sign a selection in batches.
 * The constructor builds the controls, then under one lock wait reads the company data, disables
 * the main window and fills the list. Changes to the search text and options go through
 * IncompleteList, which calls fill to reload the model. acceptar checks that the chosen project is
 * still stored before runOperation dispatches the action. closeEvent enables the main window again
 * unless a data form took it over.
 */
#include "projects/ProjectListWindow.h"

#include "certificates/shared/CertificateType.h"
#include "common/ColumnFit.h"
#include "common/Globals.h"
#include "common/ListRows.h"
#include "common/MainWindowLink.h"
#include "common/Messages.h"
#include "common/ScreenFit.h"
#include "common/WholeListView.h"
#include "common/WindowPlacement.h"
#include "database/IncompleteList.h"
#include "database/LockWait.h"
#include "masterdata/DatosEmpresa.h"
#include "projects/ProjectBatchCommands.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectDeletion.h"
#include "projects/ProjectListModel.h"
#include "projects/ProjectListQuery.h"
#include "projects/ProjectOpening.h"
#include "projects/ProjectView.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

// Design sizes are in twips; 15 twips make a pixel at 96 dpi.
int px(int twips) {
    // Integer division drops the remainder: 11295 twips give 753 pixels.
    return twips / 15;
}

QFont tahoma(double points, bool bold = false) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text,
                    QStyle::StandardPixmap icon) {
    auto* b = new QPushButton(parent->style()->standardIcon(icon), text, parent);
    b->setObjectName(QString::fromUtf8(name));
    // Every button is 2000 by 1000 twips, which gives 133 by 66 pixels.
    b->setFixedSize(px(2000), px(1000));
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

// A frame of two options side by side.
QGroupBox* optionFrame(QWidget* parent, const char* name, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromUtf8(name));
    // The frame owns this layout; option reaches it through frame->layout().
    new QHBoxLayout(frame);
    return frame;
}

QRadioButton* option(QGroupBox* frame, const char* name, const QString& text) {
    auto* o = new QRadioButton(text, frame);
    o->setObjectName(QString::fromUtf8(name));
    frame->layout()->addWidget(o);
    return o;
}

bool servesBatchSigning(int tipo) {
    const CertificateType* type = CertificateTypes::find(tipo);
    // A type signs in batches only when it has a signed prefix; an unknown type never does.
    return type && !type->signedPrefix.isEmpty();
}

} // namespace

ProjectListWindow::Design ProjectListWindow::projectDesign() {
    Design design;
    design.objectName = QStringLiteral("frmListaProyectos");
    design.caption = QStringLiteral("Llista de Projectes");
    design.searchCaption = QStringLiteral("Buscar un Projecte");
    design.noneChosen = QStringLiteral("No ha seleccionat cap Projecte");
    design.copyQuestion =
        QStringLiteral("Indiqui el nombre de còpies que vol del Certificat Núm.: ");
    design.gone = QStringLiteral("El projecte %1 ja no existeix: l'ha esborrat un altre programa.");
    return design;
}

ProjectListWindow::ProjectListWindow(QWidget* parent)
    : ProjectListWindow(projectDesign(), parent) {}

// The type and action are copied from the TipoCertificado and Accion globals once, and every later
// step uses these copies.
ProjectListWindow::ProjectListWindow(const Design& design, QWidget* parent)
    // A dialog, so that the window manager keeps it above the main window.
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_design(design), m_tipo(TipoCertificado), m_accion(Accion) {
    setObjectName(m_design.objectName);
    setWindowTitle(m_design.caption);
    setFont(tahoma(8.25));
    // All controls must exist first, because ScreenFit::hold, the tab order and setUpMode below
    // all use them.
    buildDesign();
    // The list and the search above it scroll on a screen too small for them;
    // the row of buttons and the progress below it stay in sight.
    m_fit = ScreenFit::hold(this, m_cancelar);
    // Set once the controls are in their places: moving them takes them out
    // of the tab order.
    setTabOrder(m_busqueda, m_list);
    {
        // The load reads the company and the list: one wait for a file
        // another program holds, and one message.
        const LockWait wait;
        Db::Error failure;
        CargarDatosEmpresa(&failure);
        failure = Db::explainFailure(
            failure, QStringLiteral("no s'han pogut llegir les dades de l'empresa"));
        // The main window stays disabled while the list is open; closeEvent enables it again.
        HabilitarVentanaPrincipal(false);
        // No project is chosen yet; acceptar sets NumProyecto from the chosen row.
        NumProyecto = 0;
        setUpMode();
        const Db::Error listed = fill();
        // A list failure replaces a company failure, so at most one message is shown.
        if (listed.isSet())
            failure = listed;
        if (failure.isSet())
            reportFailure(failure);
    }
    // On a small screen the list may shrink down to the height of eight rows.
    m_fit->letShrink(m_list, 8 * m_list->verticalHeader()->defaultSectionSize());
    m_fit->fit();
    WindowPlacement::centreWhenShown(this);
}

void ProjectListWindow::buildDesign() {
    auto* column = new QVBoxLayout(this);
    column->addWidget(buildSearchRow());

    m_model = new ProjectListModel(this);
    m_list = new WholeListView(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setModel(m_model);
    m_list->setFixedSize(px(11295), px(7335));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is at least the font height plus 4 pixels, or the ListRows height when that is
    // taller.
    m_list->verticalHeader()->setDefaultSectionSize(
        std::max(m_list->fontMetrics().height() + 4, ListRows::height(m_list->fontMetrics())));
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Lets sections be sized down to zero width, which the hidden columns need.
    m_list->horizontalHeader()->setMinimumSectionSize(0);
    m_list->setWordWrap(false);
    m_columnFit = new ColumnFit(m_list);
    // A double click acts as Acceptar.
    connect(m_list, &QTableView::doubleClicked, this, [this] { acceptar(); });
    column->addWidget(m_list);
    QLabel* incompleta = label(this, "lblLlistaIncompleta", QString());
    incompleta->setFont(tahoma(8.25, true));
    incompleta->setStyleSheet(QStringLiteral("color: red"));
    column->addWidget(incompleta);
    // Searches go through IncompleteList, which calls fill to reload and reportFailure to show a
    // failure. It is also given the red label and the search box.
    m_incomplete = new IncompleteList(
        m_list, m_model, incompleta, m_busqueda, [this] { return fill(); },
        [this](const Db::Error& failure) { reportFailure(failure); });

    // Kept as a member so that setUpMode can swap the places of the two hints.
    m_hints = new QGridLayout;
    QGridLayout* hints = m_hints;
    m_label6 = label(this, "Label6", QStringLiteral("* Nova Edificació"));
    m_label6->setFont(tahoma(8.25));
    // Stays hidden unless setUpMode finds type 8 and gives the label its legend text.
    m_label6->hide();
    m_label1 = label(this, "Label1",
                     QStringLiteral("* Premi la tecla Ctrl o Shift per seleccionar més d'un "
                                    "projecte"));
    m_label1->setFont(tahoma(8.25, true));
    m_label1->setStyleSheet(QStringLiteral("color: red"));
    hints->addWidget(m_label6, 0, 0);
    hints->addWidget(m_label1, 0, 1);
    hints->setColumnStretch(0, 1);
    hints->setColumnStretch(1, 1);
    column->addLayout(hints);
    column->addWidget(buildButtonRow());
    column->addWidget(buildProgress());
}

QWidget* ProjectListWindow::buildSearchRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* caption = label(row, "Label3", m_design.searchCaption);
    caption->setFont(tahoma(12));
    m_busqueda = new QLineEdit(row);
    m_busqueda->setObjectName(QStringLiteral("txtBusqueda"));
    m_busqueda->setFont(tahoma(12));
    m_busqueda->setFixedWidth(px(3795));

    QGroupBox* buscar = optionFrame(row, "FraBuscar", QStringLiteral("Buscar"));
    m_optNom = option(buscar, "OptNom", QStringLiteral("Nom"));
    m_optAdreca = option(buscar, "OptAdreça", QStringLiteral("Adreça"));
    m_optNom->setChecked(true);
    QGroupBox* ordre = optionFrame(row, "FraOrdre", QStringLiteral("Ordre"));
    m_optAscendent = option(ordre, "OptAscendent", QStringLiteral("Ascendent"));
    m_optDescendent = option(ordre, "OptDescendent", QStringLiteral("Descendent"));
    // The list starts searching by name, with the highest project number first.
    m_optDescendent->setChecked(true);

    layout->addWidget(caption);
    layout->addWidget(m_busqueda);
    layout->addWidget(buscar);
    layout->addWidget(ordre);

    // Each keystroke refills the list.
    connect(m_busqueda, &QLineEdit::textChanged, this, [this] { refill(); });
    for (QRadioButton* o : {m_optNom, m_optAdreca, m_optAscendent, m_optDescendent})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // toggled also fires for the option being switched off; only the one switched on
            // refills, so each switch refills once.
            if (on)
                refill();
        });
    return row;
}

QWidget* ProjectListWindow::buildButtonRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_firmar =
        button(row, "cmdFirmar", QStringLiteral("Firma Digital"), QStyle::SP_DialogApplyButton);
    m_imprimir = button(row, "cmdImprimir", QStringLiteral("Impressora"), QStyle::SP_FileIcon);
    m_pdf = button(row, "cmdPDF", QStringLiteral("PDF"), QStyle::SP_FileDialogDetailedView);
    m_acceptar = button(row, "cmdAcceptar", QStringLiteral("Acceptar"), QStyle::SP_DialogOkButton);
    m_cancelar =
        button(row, "cmdCancelar", QStringLiteral("Cancel·lar"), QStyle::SP_DialogCancelButton);
    m_acceptar->setFont(tahoma(12, true));
    m_cancelar->setFont(tahoma(12, true));
    for (QPushButton* b : {m_firmar, m_imprimir, m_pdf})
        layout->addWidget(b);
    layout->addStretch();
    layout->addWidget(m_acceptar);
    layout->addWidget(m_cancelar);
    // Hidden until setUpMode shows it for a type that signs in batches.
    m_firmar->hide();

    connect(m_acceptar, &QPushButton::clicked, this, [this] { acceptar(); });
    connect(m_cancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    connect(m_imprimir, &QPushButton::clicked, this,
            [this] { runBatch(static_cast<int>(ProjectBatchCommands::Kind::Imprimir)); });
    connect(m_pdf, &QPushButton::clicked, this,
            [this] { runBatch(static_cast<int>(ProjectBatchCommands::Kind::PDF)); });
    connect(m_firmar, &QPushButton::clicked, this,
            [this] { runBatch(static_cast<int>(ProjectBatchCommands::Kind::Firmar)); });
    return row;
}

QWidget* ProjectListWindow::buildProgress() {
    m_progress = new QWidget(this);
    auto* layout = new QGridLayout(m_progress);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label(m_progress, "Label5", QStringLiteral("0%")), 0, 0, Qt::AlignLeft);
    layout->addWidget(label(m_progress, "Label4", QStringLiteral("50%")), 0, 1, Qt::AlignHCenter);
    layout->addWidget(label(m_progress, "Label2", QStringLiteral("100%")), 0, 2, Qt::AlignRight);
    m_pgbCopia = new QProgressBar(m_progress);
    m_pgbCopia->setObjectName(QStringLiteral("pgbCopia"));
    m_pgbCopia->setTextVisible(false);
    m_pgbCopia->setFixedSize(px(11295), px(255));
    m_pgbCopia->setValue(0);
    layout->addWidget(m_pgbCopia, 1, 0, 1, 3);
    m_progress->hide();
    return m_progress;
}

void ProjectListWindow::setUpMode() {
    // Print mode shows the batch buttons instead of Acceptar and allows a multi-row selection.
    // Only copy mode shows the progress bar.
    const bool printMode = m_accion == AccionImprimir;
    m_acceptar->setVisible(!printMode);
    m_imprimir->setVisible(printMode);
    m_pdf->setVisible(printMode);
    m_label1->setVisible(printMode);
    m_firmar->setVisible(printMode && servesBatchSigning(m_tipo));
    m_progress->setVisible(m_accion == AccionCopiar);
    m_list->setSelectionMode(printMode ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
    // Each batch button is enabled only when a command of its kind is registered.
    m_imprimir->setEnabled(
        static_cast<bool>(ProjectBatchCommands::get(ProjectBatchCommands::Kind::Imprimir)));
    m_pdf->setEnabled(
        static_cast<bool>(ProjectBatchCommands::get(ProjectBatchCommands::Kind::PDF)));
    m_firmar->setEnabled(
        static_cast<bool>(ProjectBatchCommands::get(ProjectBatchCommands::Kind::Firmar)));
    // Types 1 to 3 keep their marker column hidden, so the hint takes the
    // legend's place; type 8 shows its marker and the legend explains it.
    if (servesBatchSigning(m_tipo)) {
        m_hints->addWidget(m_label1, 0, 0);
        m_hints->addWidget(m_label6, 0, 1);
    }
    if (m_tipo == TipoInspeccion) {
        m_label6->setText(
            QStringLiteral("* Instal·lació receptora de pressió màxima operació >5 bar"));
        m_label6->show();
    }
}

void ProjectListWindow::applyColumnWidths() {
    // A column designed 0 wide stays hidden; the holder and the site take
    // the room the others leave, and the holder, which the search looks for
    // by name, keeps a readable width.
    const auto& columns = m_model->columns();
    // For the standard set with its Nova marker this gives hidden {8}, takingRest {1, 2} and
    // holder 1.
    QList<int> hidden;
    QList<int> takingRest;
    int holder = -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].widthTwips == 0)
            hidden << i;
        else if (columns[i].header == QLatin1String("Client"))
            takingRest << (holder = i);
        else if (columns[i].header == QLatin1String("Emplaçament"))
            takingRest << i;
    }
    m_columnFit->setColumns(hidden, takingRest, holder);
}

void ProjectListWindow::refill() {
    // Every search change goes through IncompleteList rather than calling fill directly.
    m_incomplete->search();
}

Db::Error ProjectListWindow::fill() {
    using namespace ProjectListQuery;
    const SearchField field = m_optNom->isChecked() ? SearchField::Nom : SearchField::Adreca;
    const SortOrder order =
        m_optDescendent->isChecked() ? SortOrder::Descendent : SortOrder::Ascendent;
    // A design with its own query also brings its own columns; otherwise both the query and the
    // columns come from ProjectListQuery for the type.
    const Statement statement = m_design.query ? m_design.query(field, order, m_busqueda->text())
                                               : build(m_tipo, field, order, m_busqueda->text());
    const QList<Column> listed = m_design.query ? m_design.columns : columns(m_tipo);
    Db::Error failure;
    // An empty select with no failure means build knew no such type, so the list is emptied and an
    // unknown-type error is returned.
    if (statement.select.isEmpty() && !statement.failure.isSet()) {
        m_model->clearAll();
        failure = {-1, QStringLiteral("Tipus de certificat desconegut: %1").arg(m_tipo)};
    } else if (m_model->reload(m_tipo, listed, statement, &failure)) {
        applyColumnWidths();
    } else {
        // The reload's error is given the context of the list read.
        failure = Db::explainFailure(failure, QStringLiteral("no s'ha pogut llegir la llista"));
    }
    // No project is chosen until the user clicks one.
    m_list->selectionModel()->clear();
    return failure;
}

QList<std::int32_t> ProjectListWindow::selectedNumbers() const {
    QList<std::int32_t> numbers;
    // Walks the model rows in order, so the numbers come in list order whatever order the rows
    // were picked in. A number cell that is not an integer gives 0.
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_list->selectionModel()->isRowSelected(row, {}))
            numbers << m_model->numberText(row).toInt();
    return numbers;
}

void ProjectListWindow::acceptar() {
    // m_running stays true until acceptar returns, so closeEvent refuses a window-manager close in
    // the meantime.
    const QScopedValueRollback<bool> running(m_running, true);
    // Cleared so that only a copy run leaves a count in NumCopias.
    NumCopias = 0;
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        MsgBox(m_design.noneChosen, MsgStyle::vbCritical, QStringLiteral("Info"));
        return;
    }
    // The other actions use only the first selected row, whose number must fit in 32 bits:
    // 3000000000, for example, is refused as an overflow with error 6.
    if (m_accion != AccionImprimir) {
        bool ok = false;
        const qlonglong number = m_model->numberText(rows.first().row()).toLongLong(&ok);
        if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            reportFailure({6, QStringLiteral("Desbordament")});
            return;
        }
        NumProyecto = static_cast<std::int32_t>(number);
        // A project that another program deleted is dropped from the list here, and nothing runs.
        if (!chosenStillStored(rows.first().row()))
            return;
    }
    Db::Error failure;
    // ends tells whether the window closes after the action.
    const bool ends = runOperation(&failure);
    // Reported before the window is gone.
    if (failure.isSet())
        reportFailure(failure);
    if (ends)
        close();
}

bool ProjectListWindow::chosenStillStored(int row) {
    Db::Error failure;
    std::optional<bool> stored;
    {
        const LockWait wait;
        // No value means the read failed; false means the project is gone.
        stored = ProyectoExiste(m_tipo, NumProyecto, &failure);
    }
    if (!stored) {
        reportFailure(Db::explainFailure(
            failure, QStringLiteral("no s'ha pogut llegir el projecte %1").arg(NumProyecto)));
        return false;
    }
    if (*stored)
        return true;
    // Nothing opens.
    chosenGone(row);
    return false;
}

void ProjectListWindow::selectedGone() {
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    chosenGone(rows.isEmpty() ? -1 : rows.first().row());
}

void ProjectListWindow::chosenGone(int row) {
    // The row goes from the list, which shows it no more.
    if (row >= 0)
        m_model->dropShownRow(row);
    m_list->selectionModel()->clear();
    MsgBox(m_design.gone.arg(NumProyecto), MsgStyle::vbExclamation, QStringLiteral("Info"));
    // Cleared only after the message, which names the gone number.
    NumProyecto = 0;
}

bool ProjectListWindow::runOperation(Db::Error* failure) {
    switch (m_accion) {
    case AccionModificar:
        // The data form enables the main window when it closes; when none
        // opened (the project could not be read) the list stays.
        m_keepMainDisabled = AbrirProyectoParaModificar(m_tipo, NumProyecto, failure) != nullptr;
        return m_keepMainDisabled;
    case AccionEliminar:
        return confirmAndDelete(failure);
    case AccionVisualizar:
        return viewEnds(VisualizarProyecto(m_tipo, NumProyecto, failure));
    case AccionCopiar:
        return copy(failure);
    default:
        return false;
    }
}

bool ProjectListWindow::confirmAndDelete(Db::Error* failure) {
    const int answer =
        MsgBox(ProjectDeletion::question(m_tipo, NumProyecto),
               MsgStyle::vbYesNo + MsgStyle::vbInformation + MsgStyle::vbDefaultButton2,
               QStringLiteral("Info"));
    // The window closes whether or not the user confirms. A failed delete leaves its error in
    // failure, which acceptar reports.
    if (answer == MsgAnswer::vbYes)
        ProjectDeletion::remove(m_tipo, NumProyecto, failure);
    return true;
}

bool ProjectListWindow::copy(Db::Error* failure) {
    const QString answer = InputBox(m_design.copyQuestion + QString::number(NumProyecto),
                                    QStringLiteral("Nombre de còpies"), QStringLiteral("1"));
    // An answer of 2.5 rounds to 2 and 3.5 to 4; empty or non-numeric text gives 0.
    NumCopias = ProjectCopies::llegirNombreCopies(answer);
    // Nothing to copy: the window stays open as it was, without a message.
    if (NumCopias <= 0)
        return false;
    // Checked after the count, so a cancelled or zero answer never shows this error.
    if (!ProjectCopies::has(m_tipo)) {
        *failure = {-1, QStringLiteral("La còpia d'aquest tipus de certificat no està disponible")};
        return false;
    }
    const ProjectCopies::Result result = ProjectCopies::copiarProyecto(
        m_tipo, NumProyecto, NumCopias, [this](int value, int maximum) {
            m_pgbCopia->setMaximum(maximum);
            m_pgbCopia->setValue(value);
            // The copies do not yield to the event loop; paint the bar now.
            m_pgbCopia->repaint();
        });
    // Deleted by another program while the count was asked: nothing was
    // copied, and the list stays open without it, as when it is chosen gone.
    if (result == ProjectCopies::Result::Gone) {
        selectedGone();
        return false;
    }
    // A Failed copy has already shown its box; like a finished one, it still closes the window.
    if (result == ProjectCopies::Result::Copied)
        MsgBox(QStringLiteral("La còpia ha finalitzat correctament. Premi ACCEPTAR per continuar."),
               MsgStyle::vbInformation, QStringLiteral("Info"));
    return true;
}

bool ProjectListWindow::viewEnds(ViewEnd end) {
    // Deleted by another program while the declaration was asked: nothing
    // is shown, and the list stays open without it, as when it is chosen
    // gone.
    if (end == ViewEnd::Gone)
        selectedGone();
    // Only Shown and Refused close the list; Gone and any other end keep it open.
    return end == ViewEnd::Shown || end == ViewEnd::Refused;
}

void ProjectListWindow::runBatch(int kind) {
    const QScopedValueRollback<bool> running(m_running, true);
    // The kind comes back from the int the button passed; when no command is registered, nothing
    // runs.
    const auto& command = ProjectBatchCommands::get(static_cast<ProjectBatchCommands::Kind>(kind));
    if (command)
        command(this, selectedNumbers());
}

void ProjectListWindow::cancelar() {
    close();
}

void ProjectListWindow::reportFailure(const Db::Error& failure) {
    // Errors are shown under the window's own title.
    MostrarError(windowTitle(), failure.number, failure.description);
}

void ProjectListWindow::closeEvent(QCloseEvent* event) {
    // The list ends by its buttons only: the window manager's close (close
    // box, Alt+F4) is its Cancel·lar, refused while one of its commands runs.
    if (event->spontaneous() && m_running) {
        event->ignore();
        return;
    }
    // A data form that opened enables the main window itself when it closes.
    if (!m_keepMainDisabled)
        HabilitarVentanaPrincipal(true);
    QWidget::closeEvent(event);
}
