/*
 * Builds the commissioning certificate's data form on DataForm and ties it to RegProyecto,
 * RegMarcha and gIdCliente. The constructor creates the agent, site and holder blocks. It lays out
 * header, agent, holder and site, and appliances from top to bottom, binds every control in tab
 * order and registers the checks of "Acceptar". Only then does it call load(). The remaining
 * methods pass list filling, reset, company defaults, code copying and saving on to the blocks and
 * to ProyectoMarcha.
 */
#include "certificates/marcha/frmPuestaMarcha.h"

#include "certificates/marcha/AgentBlock.h"
#include "certificates/marcha/AgentId.h"
#include "certificates/marcha/MarchaRows.h"
#include "certificates/marcha/ProyectoMarcha.h"
#include "certificates/marcha/RegMarcha.h"
#include "certificates/marcha/frmInfo3.h"
#include "certificates/shared/AddressBlock.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/HolderBlock.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "common/Messages.h"
#include "masterdata/DatosEmpresa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FormControls;

namespace {

// Widths of the boxes of five to nine characters and of the long texts.
constexpr int kShortBox = 80;
constexpr int kLongBox = 330;

// A caption and its control side by side in a grid row.
void pair(QGridLayout* grid, int row, int column, QWidget* parent, const QString& caption,
          QWidget* control, int span = 1) {
    // The caption goes in `column` and the control from `column + 1` across `span` columns, so a
    // pair uses span + 1 columns. Nom at column 0 with span 5 fills 0..5, and the next pair starts
    // at 6.
    grid->addWidget(label(parent, caption), row, column, Qt::AlignRight);
    grid->addWidget(control, row, column + 1, 1, span);
}

// Scales the label's font to 90 % (10 pt becomes 9 pt) and turns on word wrap, so long text breaks
// inside a fixed width.
QLabel* small(QLabel* label, bool italic = false) {
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    font.setItalic(italic);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

} // namespace

// MarchaType uses the same text as its modify caption.
const QString frmPuestaMarcha::kCaption =
    QStringLiteral("CERTIFICAT DE POSADA EN MARXA D'APARELL DE GAS");

frmPuestaMarcha::frmPuestaMarcha()
    : DataForm(TipoMarcha, QStringLiteral("frmPuestaMarcha"), kCaption) {
    m_agent = new AgentBlock(this);
    m_site = new AddressBlock(this);
    // The holder block receives the site block, so the site block has to exist first.
    m_holder = new HolderBlock(this, m_site);
    // This certificate has no representative, block or telephone.
    for (QWidget* w : QList<QWidget*>{m_holder->txtNomRepre(), m_holder->txtDniRepre(),
                                      m_site->txtBloc(), m_site->txtTelefon()})
        w->hide();
    auto* page = new QVBoxLayout(this);
    // SetFixedSize gives the window its layout's size hint and stops the user from resizing it.
    page->setSizeConstraint(QLayout::SetFixedSize);
    page->setSpacing(3);
    page->setContentsMargins(8, 6, 8, 6);
    buildHeader(page);
    buildAgent(page);
    buildHolderAndSite(page);
    buildAppliances(page);
    bindControls();
    addChecks();
    load();
}

// dateBox() and numberLabel() are not created here; they are only sized and placed on the header
// line.
void frmPuestaMarcha::buildHeader(QVBoxLayout* page) {
    auto* line = new QHBoxLayout;
    page->addLayout(line);
    m_works = new OptionGroup(
        this, {{QStringLiteral("optNova"), QStringLiteral("Nova Instal·lació")},
               {QStringLiteral("optCorreccio"), QStringLiteral("Correcció de Defectes")},
               {QStringLiteral("optVerificacio"), QStringLiteral("Verificació Aparell")}});
    m_works->setObjectName(QStringLiteral("Frame1"));
    line->addWidget(m_works);
    line->addStretch();
    line->addWidget(label(this, QStringLiteral("DATA")));
    QFont larger = dateBox()->font();
    larger.setPointSizeF(9.75);
    dateBox()->setFont(larger);
    dateBox()->setFixedWidth(100);
    line->addWidget(dateBox());
    line->addSpacing(20);
    line->addWidget(label(this, QStringLiteral("Projecte Nº")));
    numberLabel()->setMinimumWidth(60);
    line->addWidget(numberLabel());
}

void frmPuestaMarcha::buildAgent(QVBoxLayout* page) {
    page->addWidget(label(this, QStringLiteral("Dades de l'agent de posada en marxa"), true));
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    page->addLayout(grid);
    AgentBlock* a = m_agent;
    pair(grid, 0, 0, this, QStringLiteral("Nom"), a->txtEmpresa(), 5);
    pair(grid, 0, 6, this, QStringLiteral("NIF / NIE"), a->txtDniCif(), 3);
    pair(grid, 0, 10, this, QStringLiteral("E-Mail"), a->txtEmail(), 3);
    pair(grid, 1, 0, this, QStringLiteral("Via"), a->cboViaEmp());
    pair(grid, 1, 2, this, QStringLiteral("Adreça"), a->txtDireccion(), 3);
    pair(grid, 1, 6, this, QStringLiteral("Núm"), a->txtNumEmpresa());
    pair(grid, 1, 8, this, QStringLiteral("Esc"), a->txtEscalera());
    pair(grid, 1, 10, this, QStringLiteral("Pis"), a->txtPiso());
    pair(grid, 1, 12, this, QStringLiteral("Porta"), a->txtPuerta());
    pair(grid, 2, 0, this, QStringLiteral("C.Postal"), a->txtCp());
    pair(grid, 2, 2, this, QStringLiteral("Població"), a->txtPoblacion(), 3);
    pair(grid, 2, 6, this, QStringLiteral("Registre"), a->txtReic(), 1);
    pair(grid, 2, 8, this, QStringLiteral("Categoria"), a->txtCategoria(), 3);
    pair(grid, 3, 0, this, QStringLiteral("ENAC"), a->txtENAC(), 3);
    pair(grid, 3, 4, this, QStringLiteral("SAT"), a->txtSAT(), 3);
    pair(grid, 3, 8, this, QStringLiteral("Fabricant"), a->txtFabricant(), 5);
    for (QWidget* box : QList<QWidget*>{a->txtNumEmpresa(), a->txtEscalera(), a->txtPiso(),
                                        a->txtPuerta(), a->txtCp()})
        box->setFixedWidth(kShortBox);
    // The company window's registry number, up to 16 characters, shows whole.
    fitCharacters(a->txtReic(), 16);
    a->txtEmpresa()->setMinimumWidth(kLongBox);
    a->txtDireccion()->setMinimumWidth(kLongBox);
    a->txtPoblacion()->setMinimumWidth(kLongBox);
    a->txtEmail()->setMinimumWidth(kLongBox);
}

// The hidden representative, block and telephone boxes are never placed in this grid.
void frmPuestaMarcha::buildHolderAndSite(QVBoxLayout* page) {
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    page->addLayout(grid);
    grid->addWidget(m_holder->lbTitular(), 0, 0, 1, 2);
    pair(grid, 1, 0, this, QStringLiteral("Nom"), m_holder->cboTitular(), 5);
    grid->addWidget(m_holder->cmdAddTitular(), 1, 7);
    pair(grid, 1, 8, this, QStringLiteral("NIF / NIE"), m_holder->txtNif(), 3);
    grid->addWidget(m_holder->cboIdTitular(), 1, 12);
    grid->addWidget(label(this, QStringLiteral("Emplaçament"), true), 2, 0, 1, 2);
    AddressBlock* s = m_site;
    pair(grid, 3, 0, this, QStringLiteral("Via"), s->cboVia());
    pair(grid, 3, 2, this, QStringLiteral("Adreça"), s->txtAdreca(), 3);
    pair(grid, 3, 6, this, QStringLiteral("Núm"), s->txtNum());
    pair(grid, 3, 8, this, QStringLiteral("Esc"), s->txtEsc());
    pair(grid, 3, 10, this, QStringLiteral("Pis"), s->txtPis());
    pair(grid, 3, 12, this, QStringLiteral("Porta"), s->txtPta());
    pair(grid, 4, 0, this, QStringLiteral("C.Postal"), s->txtCodiPostal());
    pair(grid, 4, 2, this, QStringLiteral("Població"), s->txtPoblacio(), 3);
    for (QWidget* box :
         QList<QWidget*>{s->txtNum(), s->txtEsc(), s->txtPis(), s->txtPta(), s->txtCodiPostal()})
        box->setFixedWidth(kShortBox);
    s->txtAdreca()->setMinimumWidth(kLongBox);
    s->txtPoblacio()->setMinimumWidth(kLongBox);
    m_holder->cboTitular()->setMinimumWidth(kLongBox);
    m_holder->cmdAddTitular()->setFixedWidth(28);
    // Extra width goes to the empty column 14, to the right of the site fields, instead of
    // widening the boxes.
    grid->setColumnStretch(14, 1);
}

void frmPuestaMarcha::buildAppliances(QVBoxLayout* page) {
    page->addWidget(label(this, QStringLiteral("Característiques dels aparells"), true));
    auto* gasLine = new QHBoxLayout;
    page->addLayout(gasLine);
    gasLine->addWidget(label(this, QStringLiteral("Tipus de gas:")));
    m_gas = new OptionGroup(this, {{QStringLiteral("optGN"), QStringLiteral("GN")},
                                   {QStringLiteral("optGLP"), QStringLiteral("GLP")},
                                   {QStringLiteral("optBiogas"), QStringLiteral("BioGas")},
                                   {QStringLiteral("optGNL"), QStringLiteral("GNL")},
                                   {QStringLiteral("optGNC"), QStringLiteral("GNC")}});
    m_gas->setObjectName(QStringLiteral("Frame2"));
    gasLine->addWidget(m_gas);
    gasLine->addStretch();

    auto* line = new QHBoxLayout;
    page->addLayout(line);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    line->addLayout(grid);
    m_rows = new MarchaRows(this);
    m_cmdInfo1 = infoButton(this, QStringLiteral("cmdInfo1"));
    m_cmdInfo1->setFixedWidth(40);
    // The info button is created before addTo because it is placed beside the result heading.
    m_rows->addTo(grid, 0, m_cmdInfo1);
    connect(m_cmdInfo1, &QPushButton::clicked, this, &frmPuestaMarcha::cmdInfo1_Click);

    auto* side = new QVBoxLayout;
    line->addLayout(side);
    side->addWidget(label(this, QStringLiteral("* Codis dels tipus"), true));
    // This legend is fixed text and is not read from TipusAparell, which fills the type lists. A
    // code added to that table has to be added here by hand.
    for (const char* text :
         {"TU=Tipus únic RM=Radiador mural VI=Vitroceràmica AC=Acumulador CL=Escalfador",
          "CO=Cuina forn CT=Caldera de gas EI=Escalfador Infraroigs EN=Placa de focs "
          "SE=Assecadora",
          "CM=Caldera Mixta GA=Generador aire ZZ=Cuina industrial AG=Aparell de gas"}) {
        QLabel* legend = small(label(this, QString::fromUtf8(text)));
        legend->setFixedWidth(230);
        side->addWidget(legend);
    }
    side->addStretch();
    auto* buttons = new QHBoxLayout;
    side->addLayout(buttons);
    // The accept and cancel buttons are not created here; they are only placed under the legend.
    buttons->addWidget(acceptButton());
    buttons->addWidget(cancelButton());

    page->addWidget(small(
        label(this, QStringLiteral("** S'ha d'annexar còpia de l'anàlisi dels productes de la "
                                   "combustió dels aparells que així es requereixi "
                                   "reglamentàriament.")),
        true));
}

// The controls in tab order, each with the members it shows.
void frmPuestaMarcha::bindControls() {
    ProjectRecord& r = RegProyecto;
    MarchaRecord& m = RegMarcha;
    HolderBlock* h = m_holder;
    // No block, street-type text or telephone on this certificate.
    AddressBlock::Members site = AddressBlock::Members::of(r);
    // Null pointers give the site binding no member for Bloque, DescVia or Telefono, the fields
    // this form hides.
    site.Bloque = site.DescVia = site.Telefono = nullptr;
    // Only IdCliente and NifTitular are set. `holder` is captured by value in the write lambda
    // below.
    HolderBlock::Members holder;
    holder.IdCliente = &gIdCliente;
    holder.NifTitular = &r.NifTitular;
    bind({
        Bind::options(m_works, {&m.Nueva, &m.Correccion, &m.Verificacion}),
        Bind::date(dateBox(), r.Fecha),
        m_agent->binding(m),
        // Choosing the holder shows the customer's current data; the stored
        // NIF and site, its street type included, are written over it.
        Bind::custom(
            {h->cboTitular(), h->txtNif()},
            [h, &r] {
                h->showStored(gIdCliente);
                h->txtNif()->setText(r.NifTitular);
            },
            [h, holder] { h->copy(holder); }),
        m_site->binding(site),
        Bind::options(m_gas, {&r.GN, &r.GLP, &r.BioGas, &r.GNL, &r.GNC}),
        m_rows->binding(m),
        Bind::widgets({acceptButton(), cancelButton(), m_cmdInfo1, h->cmdAddTitular()}),
    });
}

// The checks of "Acceptar", in order.
void frmPuestaMarcha::addChecks() {
    // Unlike require, each check lambda below shows its own box. That lets it choose the title,
    // the icons and a Yes/No answer.
    require([this] { return !m_agent->txtEmpresa()->text().isEmpty(); },
            QStringLiteral("Falta el nom de l'Agent."));
    // An empty id stops here with an OK-only box titled "Clients", before the holder is checked.
    check([this] {
        if (!m_agent->txtDniCif()->text().isEmpty())
            return true;
        MsgBox(QStringLiteral("El DNI/CIF de l'Agent no pot estar buit"),
               MsgStyle::vbOKOnly + MsgStyle::vbCritical, QStringLiteral("Clients"));
        return false;
    });
    require([this] { return m_holder->hasHolder(); },
            QStringLiteral("Falta seleccionar el Titular."));
    // The typed id is cleaned, checked and turned into a question. A valid id gives "" and passes;
    // otherwise only Yes goes on. "---" passes the empty check above, but cleans to "" and so gets
    // BadLength's question.
    check([this] {
        const QString question =
            AgentId::pregunta(AgentId::comprovar(AgentId::netejar(m_agent->txtDniCif()->text())));
        return question.isEmpty() || MsgBox(question, MsgStyle::vbYesNo + MsgStyle::vbCritical,
                                            QStringLiteral("Error")) == MsgAnswer::vbYes;
    });
    require([this] { return m_works->anyChosen(); },
            QStringLiteral("Falta marcar alguna de les opcions: Nova, Correcció, Verificació."));
    require([this] { return m_gas->anyChosen(); }, QStringLiteral("Falta marcar el tipus de gas."));
    // vbDefaultButton2 makes No the default answer, so pressing Enter does not accept a
    // certificate with no appliance.
    check([this] {
        return !m_rows->allQuantitiesEmpty() ||
               MsgBox(QStringLiteral("No hi ha cap aparell, vol continuar?"),
                      MsgStyle::vbYesNo + MsgStyle::vbInformation + MsgStyle::vbDefaultButton2,
                      QStringLiteral("Info")) == MsgAnswer::vbYes;
    });
}

// The error is cleared before each source, so each failure is noted once and only for its own
// list. prepare returns nothing, so its error goes to noteFailure even when it is empty.
void frmPuestaMarcha::fillLists() {
    Db::Error error;
    m_rows->prepare(&error);
    noteFailure(error);
    error = {};
    if (!m_holder->fillLists(&error))
        noteFailure(error);
    error = {};
    if (!m_site->fillLists(&error))
        noteFailure(error);
    error = {};
    if (!m_agent->fillLists(&error))
        noteFailure(error);
}

void frmPuestaMarcha::resetRecord() {
    // The certificate's members are cleared, gIdCliente to -1 and the technician's name with them.
    InicializarVariablesMarcha();
}

void frmPuestaMarcha::prepareNew() {
    // A new certificate's agent starts as a copy of RegEmpresa and may then be edited, because the
    // agent belongs to the certificate.
    m_agent->showCompany(RegEmpresa);
}

// Application-modal, so every other window ignores input until the table is closed, yet show()
// returns at once.
void frmPuestaMarcha::cmdInfo1_Click() {
    auto* info = new frmInfo3(this);
    info->setWindowModality(Qt::ApplicationModal);
    info->show();
}

void frmPuestaMarcha::afterCopy() {
    AddressBlock::copyCodes(RegProyecto);
}

// The number is taken by reference, but GrabarProyectoMarcha receives it by value, so it comes
// back unchanged.
bool frmPuestaMarcha::saveRecord(std::int32_t& numProyecto) {
    return GrabarProyectoMarcha(numProyecto);
}
