/*
 * Edits the one installer company, the Empresa row with IdEmpresa 1, and kSlots technicians, the
 * Tecnicos rows IdTecnico 1 to kSlots, in one window. The constructor builds the widgets and the
 * tab order, and then calls Form_Load. Form_Load disables the main window, fills the combos and
 * loads the stored rows; closing or destroying the window enables the main window again. Each
 * technician slot owns its own set of controls, stacked in the same grid cells, and mostrarSolo
 * shows one slot's set at a time. Acceptar validates the company and every slot in use, asks for
 * confirmation, and saves everything in one transaction through grabar; the window closes only
 * when the save succeeds.
 */
#include "masterdata/frmEmpresa.h"

#include "common/AcceptCancelRow.h"
#include "common/Combos.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/Messages.h"
#include "common/ScreenFit.h"
#include "common/TextBoxes.h"
#include "common/WindowPlacement.h"
#include "masterdata/ComboFillers.h"
#include "masterdata/ErrorReport.h"
#include "masterdata/TextRules.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using TextRules::recortar;

namespace {

// Title of the window and caption of its error reports.
const QString kTitulo = QStringLiteral("Empresa");

// A technician category: the code stored in the database and the longer text shown in the combos.
struct Categoria {
    const char* codigo;
    const char* texto;
};
// textoCategoria and codigoCategoria translate through this table in both directions.
const Categoria kCategorias[] = {
    {"IG-A", "IG-A (totes pressions)"},
    {"IG-B", "IG-B (fins a 5 Bar)"},
    {"IG-C", "IG-C (fins a 0,4 Bar)"},
};

// Used for the company's combo and for each slot's combo.
void llenarCategorias(QComboBox* combo) {
    for (const Categoria& c : kCategorias)
        combo->addItem(QString::fromUtf8(c.texto));
    // Shown whole: IG-A, IG-B and IG-C differ in a letter and in their last
    // words, and a box that shows either end only cannot tell them apart.
    Combos::showItemsWhole(combo);
    // No item is chosen and the text is emptied, so a record with no category shows blank rather
    // than the first category.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

// The code calls setEditText on these combos, so a stored code that matches no entry can still be
// shown as typed text.
QComboBox* comboCategoria(const QString& name, QWidget* parent) {
    return Combos::editable(parent, name);
}

QLabel* etiqueta(const QString& caption, QWidget* parent) {
    return new QLabel(caption, parent);
}

// Blank means empty once recortar has been applied.
bool enBlanco(const QLineEdit* edit) {
    return recortar(edit->text()).isEmpty();
}

// Object name of a slot's control: indexado("txtDni", 2) gives "txtDni(2)". Slots are 0-based
// here; their database ids are slot + 1.
QString indexado(const char* name, int slot) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(slot);
}

} // namespace

// Each control of one slot, in tab order. mostrarSolo and LimpiarTecnico go over this list, so a
// control added to a slot must be listed here too, or it will not be hidden or cleared with its
// slot.
QList<QWidget*> frmEmpresa::Tecnico::controles() const {
    return {txtApellidos,
            txtNombre,
            txtDni,
            txtCarnet,
            cboCatTecnico,
            txtExpedit,
            txtIdentificadorSoldador,
            txtExpeditSoldador};
}

frmEmpresa::frmEmpresa(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmEmpresa"));
    setWindowTitle(kTitulo);
    // Left through its two buttons only (the window manager's close is
    // Cancel·lar); a fixed border, as large as its contents, centred on the
    // main window and kept above it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    construir();
    // On a screen too small for it, the company and its technicians scroll;
    // Acceptar and Cancel·lar stay in sight below them.
    ScreenFit* fit = ScreenFit::hold(this, findChild<QPushButton*>(QStringLiteral("cmdAcceptar")),
                                     parent ? parent : VentanaPrincipal());
    // Runs after construir, because it finds the fields by the names construir gave them.
    ordenTabulacion();
    WindowPlacement::centreWhenShown(this, parent ? parent : VentanaPrincipal());
    // Form_Load disables the main window; closeEvent and the destructor enable it again.
    Form_Load();
    fit->fit();
    campo("txtEmpresa")->setFocus();
}

void frmEmpresa::ordenTabulacion() {
    // The company's fields in the order of their rows, the technician tabs,
    // each slot's fields, the two buttons.
    QList<QWidget*> chain;
    for (const char* name : {"txtEmpresa", "txtDniCif", "txtReic"})
        chain << campo(name);
    chain << cboCategoria << cboVia;
    for (const char* name :
         {"txtDireccion", "txtNum", "txtEscalera", "txtPiso", "txtPuerta", "txtCp", "txtPoblacion",
          "txtProvincia", "txtTelefono", "txtMovil", "txtEmail", "txtInscrita"})
        chain << campo(name);
    // Every slot's fields go into the chain, hidden ones included; Qt's tab focus skips widgets
    // that are not visible, so only the slot on screen is reached.
    for (int k = 0; k < kSlots; ++k)
        chain << cmdTecnico[k];
    for (const Tecnico& t : m_tecnicos)
        chain << t.txtApellidos << t.txtNombre << t.txtDni << t.txtCarnet << t.cboCatTecnico
              << t.txtExpedit << t.txtIdentificadorSoldador << t.txtExpeditSoldador;
    chain << findChild<QPushButton*>(QStringLiteral("cmdAcceptar"))
          << findChild<QPushButton*>(QStringLiteral("cmdCancelar"));
    // Links each widget to the one before it. The names above must match those given to nuevoCampo
    // in construirEmpresa.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

frmEmpresa::~frmEmpresa() {
    // Enabled here as well as in closeEvent, so the main window comes back even when this window
    // is destroyed without being closed.
    HabilitarVentanaPrincipal(true);
}

void frmEmpresa::closeEvent(QCloseEvent* event) {
    HabilitarVentanaPrincipal(true);
    QWidget::closeEvent(event);
}

// Maps a stored code to its shown text: "IG-B" gives "IG-B (fins a 5 Bar)". Any other code, the
// empty string included, comes back unchanged; the match is exact and case-sensitive.
QString frmEmpresa::textoCategoria(const QString& codigo) {
    for (const Categoria& c : kCategorias)
        if (codigo == QLatin1String(c.codigo))
            return QString::fromUtf8(c.texto);
    return codigo;
}

// Inverse of textoCategoria, applied after recortar. A text from the table gives its code;
// anything typed that matches no text is stored as typed, so "IG-B" stays "IG-B".
QString frmEmpresa::codigoCategoria(const QString& texto) {
    const QString t = recortar(texto);
    for (const Categoria& c : kCategorias)
        if (t == QString::fromUtf8(c.texto))
            return QLatin1String(c.codigo);
    return t;
}

// Pads an integer registry number to nine digits. "+0042" gives "000000042", "-7" gives
// "-000000007", and "-000" gives "000000000" because a zero keeps no sign. Text that is not an
// optional sign followed by digits, such as "B-123", is returned after recortar and nothing more.
// rightJustified does not truncate, so more than nine digits are kept whole.
QString frmEmpresa::formatoRegistro(const QString& texto) {
    const QString t = recortar(texto);
    static const QRegularExpression entero(QStringLiteral("^([+-]?)0*([0-9]+)$"));
    const QRegularExpressionMatch m = entero.match(t);
    if (!m.hasMatch())
        return t;
    const QString digitos = m.captured(2);
    const bool negativo = m.captured(1) == QLatin1String("-") && digitos.toULongLong() != 0;
    return (negativo ? QStringLiteral("-") : QString()) +
           digitos.rightJustified(9, QLatin1Char('0'));
}

// Each box is registered in m_campos under its object name, which is how campo() finds it later.
// Using a name twice replaces the earlier entry.
QLineEdit* frmEmpresa::nuevoCampo(const QString& name, int maxLength, bool centred,
                                  QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    if (centred)
        edit->setAlignment(Qt::AlignCenter);
    TextBoxes::showStart(edit);
    m_campos.insert(name, edit);
    return edit;
}

// Gives null for a name that was never passed to nuevoCampo.
QLineEdit* frmEmpresa::campo(const char* name) const {
    return m_campos.value(QLatin1String(name));
}

void frmEmpresa::construir() {
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("DADES DE L'EMPRESA INSTAL·LADORA"), this);
    titulo->setObjectName(QStringLiteral("Label16"));
    QFont grande = titulo->font();
    // Titles are 1.6 times the default point size; the technicians' title reuses the same font.
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    titulo->setFont(grande);
    layout->addWidget(titulo);
    layout->addWidget(construirEmpresa());

    auto* cabecera = new QHBoxLayout;
    auto* tituloTecnicos = new QLabel(QStringLiteral("DADES INSTAL·LADOR/A"), this);
    tituloTecnicos->setObjectName(QStringLiteral("Label31"));
    tituloTecnicos->setFont(grande);
    cabecera->addWidget(tituloTecnicos);
    cabecera->addStretch();
    // The technician on screen is the one whose button is white.
    for (int k = 0; k < kSlots; ++k) {
        cmdTecnico[k] = new QPushButton(QStringLiteral("Tècnic %1").arg(k + 1), this);
        cmdTecnico[k]->setObjectName(indexado("cmdTecnico", k));
        cmdTecnico[k]->setAutoDefault(false);
        cabecera->addWidget(cmdTecnico[k]);
        // k is captured by value, so each button opens its own slot.
        connect(cmdTecnico[k], &QPushButton::clicked, this, [this, k] { cmdTecnico_Click(k); });
    }
    layout->addLayout(cabecera);
    layout->addWidget(construirTecnicos());

    // The constructor and ordenTabulacion look these two buttons up by the object names
    // cmdAcceptar and cmdCancelar.
    const auto [cmdAcceptar, cmdCancelar] = AcceptCancelRow::addTo(layout, this);

    connect(cmdAcceptar, &QPushButton::clicked, this, &frmEmpresa::cmdAcceptar_Click);
    // Cancel·lar closes without saving, and closeEvent enables the main window again.
    connect(cmdCancelar, &QPushButton::clicked, this, &QWidget::close);
    // Every change to the postal code runs the town look-up, including the setText made while the
    // company loads.
    connect(campo("txtCp"), &QLineEdit::textChanged, this, [this] { txtCp_Change(); });
}

QWidget* frmEmpresa::construirEmpresa() {
    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("Shape1"));
    marco->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(marco);
    // Puts the caption at (row, col) and the control in the next column, spanning span columns.
    const auto poner = [grid, marco](int row, int col, const QString& caption, QWidget* w,
                                     int span = 1) {
        grid->addWidget(etiqueta(caption, marco), row, col);
        grid->addWidget(w, row, col + 1, 1, span);
    };
    cboCategoria = comboCategoria(QStringLiteral("cboCategoria"), marco);
    cboVia = new QComboBox(marco);
    cboVia->setObjectName(QStringLiteral("cboVia"));

    poner(0, 0, QStringLiteral("Nom"), nuevoCampo(QStringLiteral("txtEmpresa"), 40, false, marco),
          5);
    // NIF and phone boxes as wide as the window's design (2640 and 1725
    // twips), so that a whole tax id or phone number shows.
    QLineEdit* nif = nuevoCampo(QStringLiteral("txtDniCif"), 50, true, marco);
    nif->setMinimumWidth(2640 / 15);
    poner(0, 8, QStringLiteral("NIF / NIE"), nif, 2);
    poner(1, 0, QStringLiteral("Nº Registre"),
          nuevoCampo(QStringLiteral("txtReic"), 16, true, marco), 2);
    poner(1, 3, QStringLiteral("Categoria"), cboCategoria, 3);
    QLineEdit* especialitat = nuevoCampo(QStringLiteral("txtEspecialitat"), 15, false, marco);
    especialitat->hide(); // kept for the stored column, never shown or filled
    poner(2, 0, QStringLiteral("Via"), cboVia);
    poner(2, 2, QStringLiteral("Adreça"),
          nuevoCampo(QStringLiteral("txtDireccion"), 45, false, marco), 3);
    poner(2, 6, QStringLiteral("Núm"), nuevoCampo(QStringLiteral("txtNum"), 5, true, marco));
    poner(2, 8, QStringLiteral("Esc"), nuevoCampo(QStringLiteral("txtEscalera"), 5, true, marco));
    poner(2, 10, QStringLiteral("Pis"), nuevoCampo(QStringLiteral("txtPiso"), 5, true, marco));
    poner(2, 12, QStringLiteral("Porta"), nuevoCampo(QStringLiteral("txtPuerta"), 5, true, marco));
    poner(3, 0, QStringLiteral("C.Postal"), nuevoCampo(QStringLiteral("txtCp"), 5, true, marco));
    poner(3, 2, QStringLiteral("Població"),
          nuevoCampo(QStringLiteral("txtPoblacion"), 25, false, marco), 3);
    poner(3, 6, QStringLiteral("Província"),
          nuevoCampo(QStringLiteral("txtProvincia"), 25, false, marco), 7);
    QLineEdit* telefono = nuevoCampo(QStringLiteral("txtTelefono"), 50, true, marco);
    QLineEdit* movil = nuevoCampo(QStringLiteral("txtMovil"), 50, true, marco);
    for (QLineEdit* box : {telefono, movil})
        box->setMinimumWidth(1725 / 15);
    poner(4, 0, QStringLiteral("Telèfon"), telefono);
    poner(4, 2, QStringLiteral("Mòbil"), movil);
    poner(4, 4, QStringLiteral("E-Mail"), nuevoCampo(QStringLiteral("txtEmail"), 50, false, marco),
          9);
    // The long caption spans the columns on its left, so that it does not
    // widen the first column (and the whole window) for every other row.
    grid->addWidget(
        etiqueta(QStringLiteral("Inscrita a l'Òrgan competent de la Generalitat de Catalunya"),
                 marco),
        5, 0, 1, 6);
    grid->addWidget(nuevoCampo(QStringLiteral("txtInscrita"), 25, true, marco), 5, 6, 1, 7);
    return marco;
}

QWidget* frmEmpresa::construirTecnicos() {
    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("Shape2"));
    marco->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(marco);
    // The labels are shared; the five slots' controls share each cell and only
    // the chosen slot's are visible.
    const auto etiquetar = [grid, marco](int row, int col, const QString& caption) {
        grid->addWidget(etiqueta(caption, marco), row, col);
    };
    etiquetar(0, 0, QStringLiteral("Cognoms"));
    etiquetar(0, 4, QStringLiteral("Nom"));
    etiquetar(1, 0, QStringLiteral("DNI"));
    etiquetar(1, 2, QStringLiteral("Carnet"));
    etiquetar(1, 4, QStringLiteral("Categoria"));
    etiquetar(1, 6, QStringLiteral("Expedit per"));
    etiquetar(2, 0, QStringLiteral("Identificador soldador PE acreditat"));
    etiquetar(2, 6, QStringLiteral("Expedit per"));
    for (int k = 0; k < kSlots; ++k) {
        Tecnico& t = m_tecnicos[k];
        t.txtApellidos = nuevoCampo(indexado("txtApellidos", k), 45, false, marco);
        t.txtNombre = nuevoCampo(indexado("txtNombre", k), 25, false, marco);
        t.txtDni = nuevoCampo(indexado("txtDni", k), 50, true, marco);
        t.txtCarnet = nuevoCampo(indexado("txtCarnet", k), 50, true, marco);
        t.cboCatTecnico = comboCategoria(indexado("cboCatTecnico", k), marco);
        t.txtExpedit = nuevoCampo(indexado("txtExpedit", k), 15, true, marco);
        t.txtIdentificadorSoldador =
            nuevoCampo(indexado("txtIdentificadorSoldador", k), 25, false, marco);
        t.txtExpeditSoldador = nuevoCampo(indexado("txtExpeditSoldador", k), 9, true, marco);
        // Every k uses the same cells, so the slots' widgets overlap; mostrarSolo leaves only one
        // slot's set visible.
        grid->addWidget(t.txtApellidos, 0, 1, 1, 3);
        grid->addWidget(t.txtNombre, 0, 5, 1, 2);
        grid->addWidget(t.txtDni, 1, 1);
        grid->addWidget(t.txtCarnet, 1, 3);
        grid->addWidget(t.cboCatTecnico, 1, 5);
        grid->addWidget(t.txtExpedit, 1, 7);
        grid->addWidget(t.txtIdentificadorSoldador, 2, 1, 1, 5);
        grid->addWidget(t.txtExpeditSoldador, 2, 7);
    }
    auto* opcional1 = new QLabel(QStringLiteral("* Opcional"), marco);
    auto* opcional2 = new QLabel(QStringLiteral("* Opcional"), marco);
    for (QLabel* l : {opcional1, opcional2})
        l->setStyleSheet(QStringLiteral("color: red"));
    grid->addWidget(opcional1, 3, 0);
    grid->addWidget(opcional2, 3, 6);
    return marco;
}

// Carrer is chosen before cargarEmpresa, which replaces it only when the stored via is not blank.
void frmEmpresa::Form_Load() {
    HabilitarVentanaPrincipal(false);
    LlenarComboVias(cboVia);
    llenarCategorias(cboCategoria);
    SeleccionarCombo(cboVia, QStringLiteral("Carrer"));
    cargarEmpresa();
    if (IdTecnico == 0)
        IdTecnico = 1;
    // One report collects the query failures of every slot and is shown once, after the loop.
    ErrorReport report(kTitulo);
    for (int k = 0; k < kSlots; ++k) {
        llenarCategorias(m_tecnicos[k].cboCatTecnico);
        const Db::Rows rows =
            Db::query(QStringLiteral("SELECT * FROM Tecnicos WHERE IdTecnico = ?"), {k + 1});
        report.note(rows);
        // A slot with no stored row is cleared, and its category combo is left blank.
        if (rows.count() < 1) {
            LimpiarTecnico(k);
            continue;
        }
        QStringList valores;
        // Same order as LlenarTecnico reads its values: carnet comes before dni.
        for (const char* column : {"apellidos", "nombre", "carnet", "dni", "categoria", "expedit1",
                                   "identificador", "expedit2"})
            valores << rows.value(QLatin1String(column)).toString();
        LlenarTecnico(k, valores);
    }
    // LlenarTecnico and LimpiarTecnico each show their own slot, so without this the last slot
    // loaded would stay on screen; this shows slot 0 and makes its button white.
    cmdTecnico_Click(0);
    report.show();
}

// Fills the fields only when exactly one row has IdEmpresa 1. With no row, the fields stay as
// built: blank, with the via at Carrer.
void frmEmpresa::cargarEmpresa() {
    ErrorReport report(kTitulo);
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT * FROM Empresa WHERE IdEmpresa = ?"), {1});
    report.note(rows);
    if (rows.count() == 1) {
        const auto texto = [&rows](const char* column) {
            return rows.value(QLatin1String(column)).toString();
        };
        campo("txtEmpresa")->setText(texto("nombre"));
        campo("txtDniCif")->setText(texto("dni"));
        campo("txtReic")->setText(texto("registro"));
        const QString categoria = recortar(texto("categoria"));
        // The index is cleared first, so a text that matches no item still shows.
        cboCategoria->setCurrentIndex(-1);
        cboCategoria->setEditText(textoCategoria(categoria));
        // A blank stored via keeps the Carrer that Form_Load chose.
        if (!recortar(texto("via")).isEmpty())
            SeleccionarCombo(cboVia, texto("via"));
        // The postal code after the town: its look-up may put the town of the
        // code in place of the stored one.
        const std::pair<const char*, const char*> campos[] = {
            {"txtDireccion", "calle"}, {"txtNum", "numero"},          {"txtEscalera", "escalera"},
            {"txtPiso", "piso"},       {"txtPuerta", "puerta"},       {"txtPoblacion", "poblacion"},
            {"txtCp", "codigopostal"}, {"txtProvincia", "provincia"}, {"txtTelefono", "telefono"},
            {"txtMovil", "movil"},     {"txtInscrita", "inscrita"},   {"txtEmail", "campo1"}};
        for (const auto& [control, column] : campos)
            campo(control)->setText(texto(column));
    }
    report.show();
}

// v holds apellidos, nombre, carnet, dni, categoria, expedit1, identificador and expedit2, in that
// order. An index beyond the list gives an empty string through QStringList::value.
void frmEmpresa::LlenarTecnico(int slot, const QStringList& v) {
    const Tecnico& t = m_tecnicos[slot];
    t.txtApellidos->setText(v.value(0));
    t.txtNombre->setText(v.value(1));
    t.txtCarnet->setText(v.value(2));
    t.txtDni->setText(v.value(3));
    t.cboCatTecnico->setCurrentIndex(-1);
    t.cboCatTecnico->setEditText(textoCategoria(recortar(v.value(4))));
    t.txtExpedit->setText(v.value(5));
    t.txtIdentificadorSoldador->setText(v.value(6));
    t.txtExpeditSoldador->setText(v.value(7));
    mostrarSolo(slot);
}

void frmEmpresa::LimpiarTecnico(int slot) {
    for (QWidget* w : m_tecnicos[slot].controles()) {
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        }
    }
    mostrarSolo(slot);
}

// A slot outside 0 to kSlots - 1 hides every slot.
void frmEmpresa::mostrarSolo(int slot) {
    for (int i = 0; i < kSlots; ++i)
        for (QWidget* w : m_tecnicos[i].controles())
            w->setVisible(i == slot);
}

void frmEmpresa::cmdTecnico_Click(int index) {
    // The style lightens a button's face: the others are a grey well darker
    // than a plain button's, so that the white one stands out at a glance.
    const QColor grey = palette().color(QPalette::Button).darker(125);
    for (int i = 0; i < kSlots; ++i) {
        // Each button gets its own copy of the window's palette, with only the Button colour
        // changed.
        QPalette colours = palette();
        colours.setColor(QPalette::Button, i == index ? QColor(Qt::white) : grey);
        cmdTecnico[i]->setPalette(colours);
    }
    mostrarSolo(index);
}

// The town is replaced only when the code has exactly one Poblaciones row; no match, or several,
// leaves the town as typed.
void frmEmpresa::txtCp_Change() {
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT Nombre FROM Poblaciones WHERE IdCodigoPostal = ?"),
                  {campo("txtCp")->text()});
    if (rows.count() == 1)
        campo("txtPoblacion")->setText(recortar(rows.value(QStringLiteral("Nombre")).toString()));
}

// Returns true at once for a valid identifier. Otherwise it asks the question that matches the
// defect, and goes on only if the user answers Yes.
bool frmEmpresa::preguntarIdentificador(const QString& limpio, const QString& nif,
                                        const QString& cif, const QString& otro) {
    using TextRules::DefectoIdentificador;
    QString pregunta;
    switch (TextRules::comprobarIdentificador(limpio)) {
    case DefectoIdentificador::Correcto:
        return true;
    case DefectoIdentificador::NifIncorrecto:
        pregunta = nif;
        break;
    case DefectoIdentificador::CifNieIncorrecto:
        pregunta = cif;
        break;
    case DefectoIdentificador::LongitudIncorrecta:
        pregunta = otro;
        break;
    }
    return MsgBox(pregunta, MsgStyle::vbYesNo + MsgStyle::vbCritical, QStringLiteral("Error")) ==
           MsgAnswer::vbYes;
}

// A blank company identifier stops the save outright; a malformed one only asks whether to go on.
bool frmEmpresa::comprobarEmpresa() {
    const QString t = TextRules::identificador(campo("txtDniCif")->text());
    if (t.isEmpty()) {
        MsgBox(QStringLiteral("El DNI/NIF/NIE/CIF de l'empresa és obligatori"),
               MsgStyle::vbCritical, QStringLiteral("Error"));
        return false;
    }
    return preguntarIdentificador(
        t, QStringLiteral("El DNI/NIF de l'empresa no és correcte, vol continuar?"),
        QStringLiteral("El CIF o NIE de l'empresa no és correcte, vol continuar?"),
        QStringLiteral("El DNI/NIF/NIE/CIF de l'empresa no és correcte, vol continuar?"));
}

// A slot is in use when its name, DNI or carnet is filled. Surname, category and the other fields
// alone do not count.
bool frmEmpresa::enUso(int slot) const {
    const Tecnico& t = m_tecnicos[slot];
    return !enBlanco(t.txtNombre) || !enBlanco(t.txtDni) || !enBlanco(t.txtCarnet);
}

// Stops at the first slot in use that lacks a field, checking name, then carnet, then DNI, so each
// attempt shows one message. Only the DNI goes through the identifier check.
bool frmEmpresa::comprobarTecnicos() {
    for (int k = 0; k < kSlots; ++k) {
        if (!enUso(k))
            continue;
        const Tecnico& t = m_tecnicos[k];
        QString falta;
        if (enBlanco(t.txtNombre))
            falta = QStringLiteral("El Nom del tècnic és obligatori");
        else if (enBlanco(t.txtCarnet))
            falta = QStringLiteral("El carnet del tècnic és obligatori. En el cas de no tenir-ne, "
                                   "introdueixi el DNI un altre cop");
        else if (enBlanco(t.txtDni))
            falta = QStringLiteral("El Dni del tècnic és obligatori");
        if (!falta.isEmpty()) {
            MsgBox(falta, MsgStyle::vbCritical, QString());
            return false;
        }
        const QString n = QString::number(k + 1);
        if (!preguntarIdentificador(TextRules::identificador(t.txtDni->text()),
                                    QStringLiteral("El DNI/NIF del tècnic ") + n +
                                        QStringLiteral(" no és correcte, vol continuar?"),
                                    QStringLiteral("El CIF o NIE del tècnic ") + n +
                                        QStringLiteral(" no és correcte, vol continuar?"),
                                    QStringLiteral("El DNI/NIF/NIE/CIF del tècnic ") + n +
                                        QStringLiteral(" no és correcte, vol continuar?")))
            return false;
    }
    return true;
}

bool frmEmpresa::grabarEmpresa(Db::Error* error) {
    const auto texto = [this](const char* name) { return recortar(campo(name)->text()); };
    QString nombre = campo("txtEmpresa")->text();
    // Apostrophes in the name are stored as U+00B4, the acute accent.
    nombre.replace(QLatin1Char('\''), QChar(0x00B4));
    // Columns this window does not edit (fax, especialidad, campo2 to campo5) are written empty on
    // every save.
    const Db::Values values = {
        {QStringLiteral("IdEmpresa"), 1},
        {QStringLiteral("nombre"), recortar(nombre)},
        {QStringLiteral("dni"), TextRules::identificador(campo("txtDniCif")->text())},
        {QStringLiteral("via"),
         cboVia->currentIndex() < 0 ? QString() : recortar(cboVia->currentText())},
        {QStringLiteral("calle"), texto("txtDireccion")},
        {QStringLiteral("numero"), texto("txtNum")},
        {QStringLiteral("escalera"), texto("txtEscalera")},
        {QStringLiteral("piso"), texto("txtPiso")},
        {QStringLiteral("puerta"), texto("txtPuerta")},
        {QStringLiteral("poblacion"), texto("txtPoblacion")},
        {QStringLiteral("codigopostal"), texto("txtCp")},
        {QStringLiteral("provincia"), texto("txtProvincia")},
        {QStringLiteral("telefono"), TextRules::telefono(campo("txtTelefono")->text())},
        {QStringLiteral("fax"), QString("")},
        {QStringLiteral("movil"), TextRules::telefono(campo("txtMovil")->text())},
        {QStringLiteral("registro"), formatoRegistro(campo("txtReic")->text())},
        {QStringLiteral("categoria"), codigoCategoria(cboCategoria->currentText())},
        {QStringLiteral("especialidad"), QString("")},
        {QStringLiteral("inscrita"), texto("txtInscrita")},
        {QStringLiteral("campo1"), texto("txtEmail")},
        {QStringLiteral("campo2"), QString("")},
        {QStringLiteral("campo3"), QString("")},
        {QStringLiteral("campo4"), QString("")},
        {QStringLiteral("campo5"), QString("")},
    };
    return Db::upsert(QStringLiteral("Empresa"), {QStringLiteral("IdEmpresa")}, values, error);
}

// When name, DNI and carnet are not all filled, the slot's row is deleted. So clearing those
// fields and saving removes that technician.
bool frmEmpresa::grabarTecnico(int slot, Db::Error* error) {
    const Tecnico& t = m_tecnicos[slot];
    const bool completo = !enBlanco(t.txtNombre) && !enBlanco(t.txtDni) && !enBlanco(t.txtCarnet);
    if (!completo)
        return Db::exec(QStringLiteral("DELETE FROM Tecnicos WHERE IdTecnico = ?"), {slot + 1},
                        error);
    // A blank surname is saved as a single space, and the box keeps showing that space afterwards.
    if (enBlanco(t.txtApellidos))
        t.txtApellidos->setText(QStringLiteral(" "));
    const Db::Values values = {
        {QStringLiteral("IdTecnico"), slot + 1},
        {QStringLiteral("Nombre"), recortar(t.txtNombre->text())},
        {QStringLiteral("Apellidos"), t.txtApellidos->text()},
        {QStringLiteral("Dni"), TextRules::identificador(t.txtDni->text())},
        {QStringLiteral("Carnet"), TextRules::identificador(t.txtCarnet->text())},
        {QStringLiteral("Categoria"), codigoCategoria(t.cboCatTecnico->currentText())},
        {QStringLiteral("Expedit1"), recortar(t.txtExpedit->text().toUpper())},
        {QStringLiteral("Identificador"), recortar(t.txtIdentificadorSoldador->text().toUpper())},
        {QStringLiteral("Expedit2"), recortar(t.txtExpeditSoldador->text().toUpper())},
    };
    return Db::upsert(QStringLiteral("Tecnicos"), {QStringLiteral("IdTecnico")}, values, error);
}

// The company and every slot are saved in one transaction. The first failure stops the loop, rolls
// everything back and shows a single error.
bool frmEmpresa::grabar() {
    Db::Error error;
    Db::Transaction transaction;
    bool ok = grabarEmpresa(&error);
    for (int k = 0; ok && k < kSlots; ++k)
        ok = grabarTecnico(k, &error);
    // The commit is attempted only when every write succeeded; a failed commit also rolls back.
    ok = ok && transaction.commit(&error);
    if (!ok) {
        transaction.rollback();
        error = Db::explainFailure(
            error, QStringLiteral("no s'han desat les dades de l'empresa ni dels tècnics"));
        MostrarError(kTitulo, error.number, error.description);
    }
    return ok;
}

void frmEmpresa::cmdAcceptar_Click() {
    // Validation runs before the confirmation, so an invalid form never reaches the question.
    if (!comprobarEmpresa() || !comprobarTecnicos())
        return;
    // No is the default button, so pressing Enter does not save.
    if (MsgBox(QStringLiteral("Està segur que vol guardar les dades de l'empresa i del tècnic/s?"),
               MsgStyle::vbYesNo + MsgStyle::vbInformation + MsgStyle::vbDefaultButton2,
               QString()) != MsgAnswer::vbYes)
        return;
    // A failed save keeps the window open with what the user typed.
    if (grabar())
        close();
}
