/*
 * Shows the customer window: a search box and a grid for browsing the Clientes table, and below
 * them a frame of fields shown only while a customer is added, copied or modified. The chosen or
 * new customer's number lives in the global gIdCliente; a grid click, Afegir and the save read and
 * set it, and LimpiarCampos resets it to -1. The usual path is search, click a row, Modificar to
 * fill the fields, then Acceptar to check and store them, after which the fields are cleared and
 * the list searched again. Compartir hands the chosen customer to the sharing dialog.
 */
#include "masterdata/frmClientes.h"

#include "common/ColumnFit.h"
#include "common/Combos.h"
#include "common/Globals.h"
#include "common/Messages.h"
#include "common/ScreenFit.h"
#include "common/TextBoxes.h"
#include "common/WindowPlacement.h"
#include "database/Db.h"
#include "database/IncompleteList.h"
#include "database/LockWait.h"
#include "database/SearchColumns.h"
#include "masterdata/CertificateHooks.h"
#include "masterdata/ClientesModel.h"
#include "masterdata/ComboFillers.h"
#include "masterdata/Compartir.h"
#include "masterdata/ErrorReport.h"
#include "masterdata/TextRules.h"
#include "masterdata/frmCompartir.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

using TextRules::recortar;

namespace {

// Serves as the window title and as the title of the message and error boxes this window shows.
const QString kTitulo = QStringLiteral("Clients");

const QString kTabla = QStringLiteral("Clientes");

// The grid's holder and street columns take the room the others leave; the
// holder, which the search looks for, keeps a readable width.
const QList<int> kColumnasResto = {2, 3};
// Index 2 is the Titular column in the order consultaBusqueda selects (Id, Dni, Titular, ...).
const int kColumnaTitular = 2;

// The fields in edit mode, with the column each one shows.
struct Campo {
    const char* control;
    const char* columna;
};
// cmdModificar_Click fills the fields in this order. Escalera and fax have no field here, and
// guardarCliente writes them as empty texts.
const Campo kCampos[] = {
    {"txtTitular", "titular"},     {"txtDniCif", "dni"},        {"txtDireccion", "direccion"},
    {"txtNumero", "numero"},       {"txtPiso", "piso"},         {"txtPuerta", "puerta"},
    {"txtCp", "codigopostal"},     {"txtMunicipi", "municipi"}, {"txtPoblacion", "poblacion"},
    {"txtProvincia", "provincia"}, {"txtTelefono", "telefono"}, {"txtMovil", "movil"},
    {"txtEmail", "email"},         {"txtWeb", "web"},
};

// Integer division by 15, truncating: 11895 gives 793 and 4320 gives 288.
int twips(int value) {
    return value / 15;
}

// One wheel notch or many: the grid moves by one row, as the user expects
// from this list.
class RuedaUnaFila : public QObject {
public:
    // Parented to the view, so it is deleted with it.
    explicit RuedaUnaFila(QTableView* view) : QObject(view), m_view(view) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel)
            return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        QScrollBar* bar = m_view->verticalScrollBar();
        // With ScrollPerItem each scroll-bar step is one row, so only the sign of the vertical
        // delta matters: zero or positive goes up, negative goes down, whatever its size.
        bar->setValue(bar->value() + (wheel->angleDelta().y() >= 0 ? -1 : 1));
        // Returning true consumes the event, so the view does not scroll again by its own amount.
        return true;
    }

private:
    QTableView* m_view;
};

QPushButton* boton(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Without auto-default, a button that gets focus does not take over Enter as the dialog's
    // default.
    b->setAutoDefault(false);
    return b;
}

QLabel* etiqueta(const char* name, const QString& caption, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

frmClientes::frmClientes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmClientes"));
    setWindowTitle(kTitulo);
    setModal(true);
    // Fixed border, no minimise or maximise: the window is as large as its
    // contents, centred on the window that opened it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);
    construir();
    // On a screen too small for it, the list and the customer's fields
    // scroll; the row of Acceptar and Cancel·lar stays in sight below them.
    m_fit = ScreenFit::hold(this, cmdCancelar);
    m_fit->letShrink(MSHFlexGrid1, MSHFlexGrid1->minimumHeight() / 2);
    // Set once the controls are in their places: moving them takes them out
    // of the tab order.
    ordenTabulacion();
    WindowPlacement::centreWhenShown(this);
    // Form_Load: one wait for a file another program holds, and one message.
    const LockWait wait;
    ErrorReport report(kTitulo);
    Db::Error vias;
    if (!LlenarComboVias(cboVia, &vias))
        report.note(Db::explainFailure(vias, QStringLiteral("no s'han pogut llegir les vies")));
    // ModoEdicion needs m_fit, so it runs only after ScreenFit::hold. It also puts the window in
    // browse mode before the first search fills the grid.
    ModoEdicion(false);
    // A street-type failure and the search result go into one report, and show() displays only the
    // last of them.
    report.note(buscar());
    report.show();
}

frmClientes::~frmClientes() = default;

// Runs a dialog made on the stack modally, and once it closes returns the id the caller should
// use.
int frmClientes::mostrar(QWidget* parent) {
    frmClientes window(parent);
    window.exec();
    return window.idResultado();
}

int frmClientes::idResultado() const {
    // The last saved customer wins over the one merely selected: saving 42 and then clicking row 7
    // gives 42. With neither, the result is -1.
    return m_ultimoGuardado > 0 ? m_ultimoGuardado : (gIdCliente > 0 ? gIdCliente : -1);
}

QLineEdit* frmClientes::nuevoCampo(const char* name, int maxLength, bool centred) {
    auto* edit = new QLineEdit(Shape1);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    if (centred)
        edit->setAlignment(Qt::AlignCenter);
    TextBoxes::showStart(edit);
    // Registered under its object name, which every later look-up in m_campos uses.
    m_campos.insert(QLatin1String(name), edit);
    return edit;
}

void frmClientes::construir() {
    auto* layout = new QVBoxLayout(this);

    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(etiqueta("Label3", QStringLiteral("Buscar un Client"), this));
    txtBusqueda = new QLineEdit(this);
    txtBusqueda->setObjectName(QStringLiteral("txtBusqueda"));
    busqueda->addWidget(txtBusqueda, 1);
    layout->addLayout(busqueda);

    m_modelo = new ClientesModel(this);
    MSHFlexGrid1 = new QTableView(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setModel(m_modelo);
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    MSHFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSHFlexGrid1->verticalHeader()->hide();
    QFont negrita = MSHFlexGrid1->horizontalHeader()->font();
    negrita.setBold(true);
    MSHFlexGrid1->horizontalHeader()->setFont(negrita);
    MSHFlexGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MSHFlexGrid1->setMinimumSize(twips(11895), twips(4320));
    MSHFlexGrid1->viewport()->installEventFilter(new RuedaUnaFila(MSHFlexGrid1));
    MSHFlexGrid1->setWordWrap(false);
    (new ColumnFit(MSHFlexGrid1))->setColumns({}, kColumnasResto, kColumnaTitular);
    layout->addWidget(MSHFlexGrid1, 1);
    QLabel* incompleta = etiqueta("lblLlistaIncompleta", QString(), this);
    QFont avis = incompleta->font();
    avis.setBold(true);
    incompleta->setFont(avis);
    incompleta->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(incompleta);
    // The search callback and the error handler given here are how the list reloads and reports;
    // txtBusqueda_Change only calls search().
    m_incompleta = new IncompleteList(
        MSHFlexGrid1, m_modelo, incompleta, txtBusqueda, [this] { return buscar(); },
        [](const Db::Error& error) { MostrarError(kTitulo, error.number, error.description); });

    auto* filas = new QHBoxLayout;
    cmdAfegir = boton("cmdAfegir", QStringLiteral("Afegir"), this);
    cmdModificar = boton("cmdModificar", QStringLiteral("Modificar"), this);
    cmdEliminar = boton("cmdEliminar", QStringLiteral("Eliminar"), this);
    cmdCopiar = boton("cmdCopiar", QStringLiteral("Copiar"), this);
    cmdCompartir = boton("cmdCompartir", QStringLiteral("Compartir"), this);
    filas->addStretch();
    for (QPushButton* b : {cmdAfegir, cmdModificar, cmdEliminar, cmdCopiar, cmdCompartir})
        filas->addWidget(b);
    filas->addStretch();
    layout->addLayout(filas);

    lbTitulo = etiqueta("lbTitulo", QStringLiteral("DADES CLIENT"), this);
    QFont grande = lbTitulo->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    lbTitulo->setFont(grande);
    layout->addWidget(lbTitulo);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    auto* campos = new QVBoxLayout(Shape1);
    const auto fila = [this, campos](std::initializer_list<std::pair<QWidget*, int>> items) {
        auto* row = new QHBoxLayout;
        for (const auto& [w, stretch] : items)
            row->addWidget(w, stretch);
        campos->addLayout(row);
    };
    cboVia = new QComboBox(Shape1);
    cboVia->setObjectName(QStringLiteral("cboVia"));
    fila({{etiqueta("Label5", QStringLiteral("DNI/CIF"), Shape1), 0},
          {nuevoCampo("txtDniCif", 50, true), 3},
          {etiqueta("Label1", QStringLiteral("Titular"), Shape1), 0},
          {nuevoCampo("txtTitular", 50, false), 6}});
    fila({{etiqueta("Label4", QStringLiteral("Via"), Shape1), 0},
          {cboVia, 3},
          {etiqueta("Label17", QStringLiteral("Adreça "), Shape1), 0},
          {nuevoCampo("txtDireccion", 50, false), 8},
          {etiqueta("Label13", QStringLiteral("Núm"), Shape1), 0},
          {nuevoCampo("txtNumero", 5, true), 1},
          {etiqueta("Label8", QStringLiteral("Pis"), Shape1), 0},
          {nuevoCampo("txtPiso", 5, true), 1},
          {etiqueta("Label2", QStringLiteral("Porta"), Shape1), 0},
          {nuevoCampo("txtPuerta", 5, true), 1}});
    fila({{etiqueta("Label12", QStringLiteral("C.Postal"), Shape1), 0},
          {nuevoCampo("txtCp", 5, true), 2},
          {etiqueta("lblMunicipi", QStringLiteral("Municipi"), Shape1), 0},
          {nuevoCampo("txtMunicipi", 50, false), 6},
          {etiqueta("Label6", QStringLiteral("Població"), Shape1), 0},
          {nuevoCampo("txtPoblacion", 50, false), 7}});
    fila({{etiqueta("Label11", QStringLiteral("Província"), Shape1), 0},
          {nuevoCampo("txtProvincia", 50, false), 8},
          {etiqueta("Label7", QStringLiteral("Telèfon"), Shape1), 0},
          {nuevoCampo("txtTelefono", 50, true), 3},
          {etiqueta("Label15", QStringLiteral("Mòbil"), Shape1), 0},
          {nuevoCampo("txtMovil", 50, true), 3}});
    fila({{etiqueta("lblWeb", QStringLiteral("Web"), Shape1), 0},
          {nuevoCampo("txtWeb", 50, false), 1},
          {etiqueta("lblEmail", QStringLiteral("Email"), Shape1), 0},
          {nuevoCampo("txtEmail", 50, false), 1}});
    layout->addWidget(Shape1);

    auto* finales = new QHBoxLayout;
    cmdAcceptar = boton("cmdAcceptar", QStringLiteral("Acceptar"), this);
    cmdDescartar = boton("cmdDescartar", QStringLiteral("Cancel·lar"), this);
    // Two buttons read Cancel·lar: cmdDescartar drops the edit and stays, while cmdCancelar closes
    // the window. ModoEdicion shows one of them at a time.
    cmdCancelar = boton("cmdCancelar", QStringLiteral("Cancel·lar"), this);
    finales->addStretch();
    for (QPushButton* b : {cmdAcceptar, cmdDescartar, cmdCancelar})
        finales->addWidget(b);
    layout->addLayout(finales);

    connect(txtBusqueda, &QLineEdit::textChanged, this, [this] { txtBusqueda_Change(); });
    connect(MSHFlexGrid1, &QTableView::clicked, this, &frmClientes::MSHFlexGrid1_Click);
    connect(cmdAfegir, &QPushButton::clicked, this, [this] { cmdAfegir_Click(); });
    connect(cmdModificar, &QPushButton::clicked, this, [this] { cmdModificar_Click(); });
    connect(cmdCopiar, &QPushButton::clicked, this, &frmClientes::cmdCopiar_Click);
    connect(cmdEliminar, &QPushButton::clicked, this, &frmClientes::cmdEliminar_Click);
    connect(cmdCompartir, &QPushButton::clicked, this, &frmClientes::cmdCompartir_Click);
    connect(cmdAcceptar, &QPushButton::clicked, this, [this] { cmdAcceptar_Click(); });
    connect(cmdDescartar, &QPushButton::clicked, this, &frmClientes::cmdDescartar_Click);
    // Goes through the overridden reject(), as Escape does.
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // textChanged also fires on setText and clear, which is why the order in which fields are
    // filled or cleared matters.
    connect(m_campos.value(QStringLiteral("txtCp")), &QLineEdit::textChanged, this,
            [this] { txtCp_Change(); });
}

void frmClientes::ordenTabulacion() {
    const char* orden[] = {
        // The browse part, then the fields row by row as the window shows
        // them (every field reachable), then the buttons.
        "txtBusqueda",  "MSHFlexGrid1", "cmdAfegir",    "cmdModificar", "cmdEliminar",
        "cmdCopiar",    "cmdCompartir", "txtDniCif",    "txtTitular",   "cboVia",
        "txtDireccion", "txtNumero",    "txtPiso",      "txtPuerta",    "txtCp",
        "txtMunicipi",  "txtPoblacion", "txtProvincia", "txtTelefono",  "txtMovil",
        "txtWeb",       "txtEmail",     "cmdAcceptar",  "cmdDescartar", "cmdCancelar"};
    // A name with no widget leaves anterior null, so the widget after it is not linked to the one
    // before either.
    QWidget* anterior = nullptr;
    for (const char* name : orden) {
        auto* w = findChild<QWidget*>(QLatin1String(name));
        if (anterior && w)
            setTabOrder(anterior, w);
        anterior = w;
    }
}

void frmClientes::habilitarBotonesFila(bool enabled) {
    // These buttons act on the selected row. They are disabled after each search and while
    // editing, and a grid click enables them.
    for (QPushButton* b : {cmdModificar, cmdCopiar, cmdEliminar, cmdCompartir})
        b->setEnabled(enabled);
}

void frmClientes::ModoEdicion(bool edicion) {
    // The browse controls are disabled while editing, so a grid click cannot change gIdCliente
    // under the fields.
    txtBusqueda->setEnabled(!edicion);
    MSHFlexGrid1->setEnabled(!edicion);
    cmdAfegir->setEnabled(!edicion);
    cmdCancelar->setVisible(!edicion);
    for (QWidget* w : std::initializer_list<QWidget*>{lbTitulo, Shape1, cmdAcceptar, cmdDescartar})
        w->setVisible(edicion);
    // The window grows with the customer's fields and shrinks without them.
    m_fit->fit();
    if (edicion)
        m_campos.value(QStringLiteral("txtDniCif"))->setFocus();
}

void frmClientes::LimpiarCampos() {
    // The combo falls back to "Carrer", the same default cmdModificar_Click uses.
    SeleccionarCombo(cboVia, QStringLiteral("Carrer"));
    // No number survives a clear, so no later save can reuse it.
    gIdCliente = -1;
    // The town goes before the postal code, so the look-up that clearing the
    // code sets off finds an empty town and an empty code.
    for (const char* name : {"txtTitular", "txtDniCif", "txtDireccion", "txtNumero", "txtPiso",
                             "txtPuerta", "txtPoblacion", "txtCp", "txtProvincia", "txtTelefono",
                             "txtMunicipi", "txtMovil", "txtEmail", "txtWeb"})
        m_campos.value(QLatin1String(name))->clear();
}

PagedQuery::Statement frmClientes::consultaBusqueda(const QString& texto) {
    // The columns come in the order Id, Dni, Titular, ... MSHFlexGrid1_Click reads columns 0 and 2
    // and kColumnaTitular points at 2, so a reordering must be followed there.
    return SearchColumns::contains(
        kTabla, {QStringLiteral("CercaTitular"), QStringLiteral("CercaDni")}, texto,
        QStringLiteral("IdCliente AS \"Id\", dni AS \"Dni\", titular AS \"Titular\", "
                       "direccion AS \"Direcció\", numero AS \"Núm\", piso AS \"Pis\", puerta "
                       "AS \"Porta\", poblacion AS \"Població\", telefono AS \"Telèfon\""));
}

void frmClientes::txtBusqueda_Change() {
    m_incompleta->search();
}

Db::Error frmClientes::buscar() {
    // The selection is dropped before the reload, since the old row may not be in the new list.
    gIdCliente = -1;
    habilitarBotonesFila(false);
    Db::Error error;
    // A failed load is returned with an explanation rather than shown, so the constructor and the
    // incomplete list each report it in their own way.
    if (!m_modelo->cargar(Db::cn(), consultaBusqueda(txtBusqueda->text()), &error))
        error = Db::explainFailure(error, QStringLiteral("no s'ha pogut llegir la llista"));
    return error;
}

void frmClientes::MSHFlexGrid1_Click(const QModelIndex& index) {
    if (!index.isValid())
        return;
    // Column 0 holds IdCliente as text; a text that is not a number gives 0 through toInt.
    gIdCliente = m_modelo->texto(index.row(), 0).toInt();
    m_titularElegido = m_modelo->texto(index.row(), 2);
    habilitarBotonesFila(true);
}

bool frmClientes::cmdAfegir_Click() {
    ErrorReport report(kTitulo);
    // The next number is the highest plus one, or 1 on an empty table: a maximum of 57 gives 58.
    // The fields are not cleared here, and cmdCopiar_Click relies on that to keep the loaded
    // customer.
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT max(IdCliente) AS seguentId FROM Clientes"));
    if (!report.note(rows)) {
        // Without the next number there is nothing to save under: stay in
        // browse mode rather than keep an id that belongs to someone else.
        gIdCliente = -1;
        report.show();
        return false;
    }
    const QVariant maximo = rows.value(QStringLiteral("seguentId"));
    gIdCliente = maximo.isNull() ? 1 : maximo.toInt() + 1;
    ModoEdicion(true);
    habilitarBotonesFila(false);
    return true;
}

bool frmClientes::cmdModificar_Click() {
    ErrorReport report(kTitulo);
    // A failed query and a missing row both stop here with the report shown; edit mode is entered
    // only when there is a row.
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT * FROM Clientes WHERE IdCliente = ?"), {gIdCliente});
    report.note(rows);
    if (rows.count() < 1) {
        report.show();
        return false;
    }
    ModoEdicion(true);
    habilitarBotonesFila(false);
    // The row stores the abbreviation in tipusvia, and it is turned back into the name the combo
    // lists. The result is "Carrer" when the value is Null or matches no single row.
    QString via = QStringLiteral("Carrer");
    const QVariant tipusvia = rows.value(QStringLiteral("tipusvia"));
    if (!tipusvia.isNull()) {
        const Db::Rows vias =
            Db::query(QStringLiteral("SELECT Nombre FROM Vias WHERE Id = ? COLLATE VNOCASE"),
                      {recortar(tipusvia.toString())});
        report.note(vias);
        if (vias.count() == 1)
            via = recortar(vias.value(QStringLiteral("Nombre")).toString());
    }
    SeleccionarCombo(cboVia, via);
    // The postal code goes before the town: its look-up runs while the town is
    // empty, and the stored town then takes its place.
    for (const Campo& campo : kCampos) {
        const QVariant value = rows.value(0, QLatin1String(campo.columna));
        // A Null column leaves the field as it was, which after LimpiarCampos is empty.
        if (!value.isNull())
            m_campos.value(QLatin1String(campo.control))->setText(value.toString());
    }
    report.show();
    return true;
}

void frmClientes::cmdCopiar_Click() {
    // Modificar fills the fields from the chosen row, Afegir then gives gIdCliente a new number
    // without clearing them, and Acceptar saves them under that number. If Acceptar stops on a
    // check, the window stays in edit mode with the copy's number.
    if (!cmdModificar_Click())
        return;
    if (!cmdAfegir_Click()) {
        // The copy has no number of its own: drop it, so that nothing is
        // saved over the customer it came from.
        LimpiarCampos();
        ModoEdicion(false);
        return;
    }
    cmdAcceptar_Click();
}

void frmClientes::reject() {
    // Escape while a customer is being typed: ask before throwing it away.
    if (Shape1->isVisible() &&
        MsgBox(QStringLiteral("Està segur que vol sortir sense guardar les dades del client?"),
               MsgStyle::vbYesNo + MsgStyle::vbCritical + MsgStyle::vbDefaultButton2,
               QStringLiteral("Info")) != MsgAnswer::vbYes)
        return;
    QDialog::reject();
}

void frmClientes::cmdDescartar_Click() {
    LimpiarCampos();
    ModoEdicion(false);
}

void frmClientes::cmdCompartir_Click() {
    frmCompartir dialogo(this);
    // Both loaders run before the check, so each reports its own failure. Either one may close the
    // dialog, and it is shown only when both succeed.
    const bool hayProgramas = CargarProgramasInstalados(dialogo.lista(), &dialogo);
    const bool hayCliente = SeleccionarCliente(&dialogo);
    if (hayProgramas && hayCliente)
        dialogo.exec();
}

void frmClientes::txtCp_Change() {
    QLineEdit* poblacion = m_campos.value(QStringLiteral("txtPoblacion"));
    // A town already typed or loaded is never replaced.
    if (!recortar(poblacion->text()).isEmpty())
        return;
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT Nombre FROM Poblaciones WHERE IdCodigoPostal = ?"),
                  {m_campos.value(QStringLiteral("txtCp"))->text()});
    // The code is sent as typed, and only a code with exactly one town fills the field, trimmed.
    if (rows.count() == 1)
        poblacion->setText(recortar(rows.value(QStringLiteral("Nombre")).toString()));
}

bool frmClientes::confirmarIdentificador(const QString& limpio) {
    using TextRules::DefectoIdentificador;
    QString pregunta;
    // A faulty id is kept when the user answers Yes; only No stops the save.
    switch (TextRules::comprobarIdentificador(limpio)) {
    case DefectoIdentificador::Correcto:
        return true;
    case DefectoIdentificador::NifIncorrecto:
        pregunta = QStringLiteral("El DNI/NIF no és correcte, vol continuar?");
        break;
    case DefectoIdentificador::CifNieIncorrecto:
        pregunta = QStringLiteral("El CIF o NIE no és correcte, vol continuar?");
        break;
    case DefectoIdentificador::LongitudIncorrecta:
        pregunta = QStringLiteral("El DNI/NIF/NIE/CIF no és correcte, vol continuar?");
        break;
    }
    return MsgBox(pregunta, MsgStyle::vbYesNo + MsgStyle::vbCritical, QStringLiteral("Error")) ==
           MsgAnswer::vbYes;
}

QString frmClientes::abreviaturaVia() const {
    // The combo shows names while the table stores their Id. A name that matches no row, or more
    // than one, is saved as "c.".
    const Db::Rows vias =
        Db::query(QStringLiteral("SELECT Id FROM Vias WHERE Nombre = ? COLLATE VNOCASE"),
                  {recortar(cboVia->currentText())});
    return vias.count() == 1 ? recortar(vias.value(QStringLiteral("Id")).toString())
                             : QStringLiteral("c.");
}

bool frmClientes::guardarCliente(const QString& dni) {
    const auto texto = [this](const char* name) {
        return m_campos.value(QLatin1String(name))->text();
    };
    // Titular, town and province go to upper case, telephones lose their separators, escalera and
    // fax are written empty, and email and web are stored as typed.
    const Db::Values values = {
        {QStringLiteral("IdCliente"), gIdCliente},
        {QStringLiteral("titular"), recortar(texto("txtTitular").toUpper())},
        {QStringLiteral("dni"), dni},
        {QStringLiteral("tipusvia"), abreviaturaVia()},
        {QStringLiteral("direccion"), recortar(texto("txtDireccion"))},
        {QStringLiteral("numero"), recortar(texto("txtNumero"))},
        {QStringLiteral("escalera"), QString("")},
        {QStringLiteral("piso"), recortar(texto("txtPiso"))},
        {QStringLiteral("puerta"), recortar(texto("txtPuerta"))},
        {QStringLiteral("codigopostal"), recortar(texto("txtCp"))},
        {QStringLiteral("municipi"), recortar(texto("txtMunicipi"))},
        {QStringLiteral("poblacion"), recortar(texto("txtPoblacion").toUpper())},
        {QStringLiteral("provincia"), recortar(texto("txtProvincia").toUpper())},
        {QStringLiteral("telefono"), TextRules::telefono(texto("txtTelefono"))},
        {QStringLiteral("fax"), QString("")},
        {QStringLiteral("movil"), TextRules::telefono(texto("txtMovil"))},
        {QStringLiteral("email"), texto("txtEmail")},
        {QStringLiteral("web"), texto("txtWeb")},
    };
    Db::Error error;
    // Called with IdCliente as the key both for a new number from Afegir and for an existing one
    // from Modificar.
    if (!Db::upsert(QStringLiteral("Clientes"), {QStringLiteral("IdCliente")}, values, &error)) {
        error = Db::explainFailure(error, QStringLiteral("no s'ha desat el client"));
        MostrarError(kTitulo, error.number, error.description);
        return false;
    }
    return true;
}

bool frmClientes::cmdAcceptar_Click() {
    QLineEdit* dni = m_campos.value(QStringLiteral("txtDniCif"));
    // Both required fields are checked as typed, before any trimming.
    if (dni->text().isEmpty()) {
        MsgBox(QStringLiteral("El DNI/CIF no pot estar buit"), MsgStyle::vbCritical, kTitulo);
        return false;
    }
    if (m_campos.value(QStringLiteral("txtTitular"))->text().isEmpty()) {
        MsgBox(QStringLiteral("El nom no pot estar buit"), MsgStyle::vbCritical, kTitulo);
        return false;
    }
    // The cleaned id is what gets checked and, when accepted, stored.
    const QString limpio = TextRules::identificador(dni->text());
    if (!confirmarIdentificador(limpio))
        return false;
    // A number of 0 or less means neither Afegir nor Modificar gave one.
    if (gIdCliente <= 0) {
        MostrarError(kTitulo, -1, QStringLiteral("El client no té número"));
        return false;
    }
    const Db::Rows existentes = Db::query(
        QStringLiteral("SELECT COUNT(*) AS n FROM Clientes WHERE IdCliente = ?"), {gIdCliente});
    if (!existentes.ok()) {
        MostrarError(kTitulo, existentes.error().number, existentes.error().description);
        return false;
    }
    // Two rows under one id: which one is meant cannot be told, so neither is
    // touched.
    if (existentes.value(QStringLiteral("n")).toInt() <= 1) {
        if (!guardarCliente(limpio))
            return false; // the input stays in the window
        // Remembered for idResultado, which returns it after the window closes.
        m_ultimoGuardado = gIdCliente;
        MsgBox(QStringLiteral("Client guardat correctament"), MsgStyle::vbInformation, kTitulo);
    }
    // Also reached when two rows share the id and nothing was saved. The window returns to browse
    // mode, and the list is searched again so that it shows the save.
    LimpiarCampos();
    ModoEdicion(false);
    txtBusqueda_Change();
    return true;
}

bool frmClientes::clienteEnUso(const QString& nombre) {
    // Every certificate table that names a customer by its id, as the
    // certificate types registered them, in their check order.
    for (const CertificateHooks::CustomerUse& use : CertificateHooks::customerUses()) {
        // The table and column come from the registered certificate types and pass through
        // Db::ident, while the customer number is bound.
        const Db::Rows rows = Db::query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                                            .arg(Db::ident(use.table), Db::ident(use.column)),
                                        {gIdCliente});
        if (!rows.ok()) {
            // Whether a certificate names this customer cannot be told: keep it.
            MostrarError(kTitulo, rows.error().number, rows.error().description);
            return true;
        }
        // The first table that names the customer gives the message, made from the holder in
        // capitals followed by that table's inUse text.
        if (rows.count() > 0) {
            MsgBox(QStringLiteral("El Client ") + nombre.toUpper() + use.inUse,
                   MsgStyle::vbCritical, kTitulo);
            return true;
        }
    }
    return false;
}

void frmClientes::cmdEliminar_Click() {
    // Disabled first, so every path out of here needs a new row click before another delete.
    habilitarBotonesFila(false);
    if (clienteEnUso(m_titularElegido))
        return;
    // m_titularElegido is the Titular column of the last row clicked.
    const QString pregunta = QStringLiteral("Atenció, el Client '") + m_titularElegido +
                             QStringLiteral("'S'eliminarà. Continuar?");
    if (MsgBox(pregunta, MsgStyle::vbYesNo + MsgStyle::vbQuestion, QString()) != MsgAnswer::vbYes)
        return;
    Db::Error error;
    if (!Db::exec(QStringLiteral("DELETE FROM Clientes WHERE IdCliente = ?"), {gIdCliente},
                  &error)) {
        error = Db::explainFailure(error, QStringLiteral("no s'ha eliminat el client"));
        MostrarError(kTitulo, error.number, error.description);
        return;
    }
    // LimpiarCampos also resets gIdCliente, and the list is searched again so that the deleted row
    // disappears.
    LimpiarCampos();
    MsgBox(QStringLiteral("Client Eliminat"), MsgStyle::vbInformation, kTitulo);
    txtBusqueda_Change();
}
