/*
 * Builds the controls and layout pieces that both periodic review forms share, and ties them to
 * the global review record. The constructor creates the holder, site, gas and standards controls.
 * Each subclass constructor shown here then calls the build helpers in page order, binds
 * headBindings before its own bindings, registers its checks and calls load(). Opening a stored
 * review keeps the loaded Tipo in m_storedVariant; the subclass's savedVariant reads it when
 * saveRecord writes TipoRevision just before saving. Reset, load and save all go through the
 * ProyectoRevision functions, so the form and the table share RegProyecto, RegRevision,
 * gIdCliente, EsNova and TipoRevision.
 */
#include "certificates/revision/RevisionForm.h"

#include "certificates/revision/ProyectoRevision.h"
#include "certificates/shared/AddressBlock.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/HolderBlock.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FormControls;

namespace {

// A sunken horizontal line placed under each section caption.
QFrame* rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The site members a review stores (no block, province or street-type text).
AddressBlock::Members siteMembers() {
    // Starts from all of RegProyecto's site members; Bloque and DescVia are set to null, which
    // matches the block box hidden in the constructor.
    AddressBlock::Members m = AddressBlock::Members::of(RegProyecto);
    m.Bloque = nullptr;
    m.DescVia = nullptr;
    return m;
}

HolderBlock::Members holderMembers() {
    // Only the customer id and the holder's NIF are pointed at; every other member keeps the value
    // a default Members has.
    HolderBlock::Members m;
    m.IdCliente = &gIdCliente;
    m.NifTitular = &RegProyecto.NifTitular;
    return m;
}

} // namespace

const QString RevisionForm::kCaption =
    QStringLiteral("CERTIFICAT DE REVISIÓ PERIÒDICA CANALITZATS");

RevisionForm::RevisionForm(const QString& objectName)
    : DataForm(TipoRevisionPeriodica, objectName, kCaption) {
    // The holder block is handed m_address, so the address block has to exist first. The widgets
    // hidden below stay children of their blocks, and no build method adds them to a layout.
    m_address = new AddressBlock(this);
    m_holder = new HolderBlock(this, m_address);
    // The review has no representative and no block number.
    for (QWidget* unused : {static_cast<QWidget*>(m_holder->txtNomRepre()),
                            static_cast<QWidget*>(m_holder->txtDniRepre()),
                            static_cast<QWidget*>(m_address->txtBloc())})
        unused->hide();
    // The options GN and GLP, in this order; each form's Bind::options maps them in the same order
    // to RegProyecto.GN and GLP.
    m_gas = new OptionGroup(this, {{QStringLiteral("optGN"), QStringLiteral("GN")},
                                   {QStringLiteral("optGLP"), QStringLiteral("GLP")}});
    m_gas->setObjectName(QStringLiteral("Frame9"));
    m_chkUne60620 =
        checkBox(this, QStringLiteral("chkUne60620"), QStringLiteral("UNE 60620 (alta pressió)"));
    m_chkUne60670 =
        checkBox(this, QStringLiteral("chkUne60670"),
                 QStringLiteral("UNE 60670 (usos domèstics, col·lectius o comercials)"));
}

// The date box and the number label come from DataForm; this row only pushes them to the right,
// with a 20-pixel gap between the two pairs.
void RevisionForm::buildHeader(QVBoxLayout* page) {
    auto* line = new QHBoxLayout;
    page->addLayout(line);
    line->addStretch();
    line->addWidget(label(this, QStringLiteral("DATA"), true));
    line->addWidget(dateBox());
    line->addSpacing(20);
    line->addWidget(label(this, QStringLiteral("Projecte Nº"), true));
    line->addWidget(numberLabel());
    numberLabel()->setMinimumWidth(60);
}

// nifCaption is the one difference between the forms here: "NIF / NIE" in frmRevision and
// "NIF/NIE/CIF" in frmRevision2.
void RevisionForm::buildHolderAndSite(QVBoxLayout* page, const QString& nifCaption) {
    page->addWidget(m_holder->lbTitular());
    page->addWidget(rule(this));
    auto* holder = new QHBoxLayout;
    page->addLayout(holder);
    holder->addWidget(label(this, QStringLiteral("Nom")));
    holder->addWidget(m_holder->cboTitular(), 1);
    holder->addWidget(m_holder->cmdAddTitular());
    holder->addWidget(label(this, nifCaption));
    holder->addWidget(m_holder->txtNif());
    holder->addWidget(m_holder->cboIdTitular());
    m_holder->cboTitular()->setMinimumWidth(320);

    page->addWidget(label(this, QStringLiteral("Emplaçament"), true));
    page->addWidget(rule(this));
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    AddressBlock* a = m_address;
    addLabelled(grid, 0, 0, this, QStringLiteral("Tipus de via"), a->cboVia());
    addLabelled(grid, 0, 1, this, QStringLiteral("Adreça"), a->txtAdreca());
    addLabelled(grid, 0, 2, this, QStringLiteral("núm."), a->txtNum());
    addLabelled(grid, 0, 3, this, QStringLiteral("esc."), a->txtEsc());
    addLabelled(grid, 0, 4, this, QStringLiteral("pis"), a->txtPis());
    addLabelled(grid, 0, 5, this, QStringLiteral("pta."), a->txtPta());
    addLabelled(grid, 2, 0, this, QStringLiteral("Codi Postal"), a->txtCodiPostal());
    addLabelled(grid, 2, 1, this, QStringLiteral("Població"), a->txtPoblacio());
    // The telephone is placed by hand so that it spans columns 2 to 5, under the number,
    // staircase, floor and door boxes of row 0.
    grid->addWidget(label(this, QStringLiteral("Telèfon")), 2, 2, 1, 4);
    grid->addWidget(a->txtTelefon(), 3, 2, 1, 4);
    // Only column 1, the street and town, takes the spare width.
    grid->setColumnStretch(1, 1);
    for (QLineEdit* small : {a->txtNum(), a->txtEsc(), a->txtPis(), a->txtPta()})
        small->setMaximumWidth(60);
}

// The caller owns the grid and may add rows under the gas row, as frmRevision does with the supply
// in row 1; the page takes the grid into its layout here.
void RevisionForm::buildGas(QVBoxLayout* page, QGridLayout* characteristics) {
    page->addWidget(label(this, QStringLiteral("Característiques"), true));
    page->addWidget(rule(this));
    page->addLayout(characteristics);
    characteristics->addWidget(label(this, QStringLiteral("Tipus de gas:")), 0, 0);
    characteristics->addWidget(m_gas, 0, 1);
    // Column 2 takes the extra width, so the captions and options keep their natural size on the
    // left.
    characteristics->setColumnStretch(2, 1);
}

void RevisionForm::buildStandards(QVBoxLayout* page, bool withStatement) {
    page->addWidget(rule(this));
    auto* boxes = new QHBoxLayout;
    // The boxes row is created before the branch but added to the page only inside it, so with the
    // statement it lands after the statement's two lines.
    if (!withStatement) {
        page->addLayout(boxes);
        boxes->addWidget(label(this, QStringLiteral("Norma UNE:")));
        boxes->addWidget(m_chkUne60620);
        boxes->addWidget(m_chkUne60670);
        boxes->addStretch();
        return;
    }
    auto* statement = new QHBoxLayout;
    statement->setSpacing(4);
    page->addLayout(statement);
    statement->addWidget(label(this, QStringLiteral("Havent-se  obtingut  com  a  resultat  que"),
                               false, QStringLiteral("Label1")));
    statement->addWidget(label(this,
                               QStringLiteral("no  existeixen  anomalies principals ni  "
                                              "secundàries"),
                               true, QStringLiteral("Label13")));
    statement->addWidget(label(this, QStringLiteral(", d'acord amb la Reglamentació"), false,
                               QStringLiteral("Label14")));
    statement->addStretch();
    page->addWidget(label(this,
                          QStringLiteral("vigent que li és d'aplicació i la norma UNE que "
                                         "s'aplica:"),
                          false, QStringLiteral("Label15")));
    page->addLayout(boxes);
    boxes->addWidget(m_chkUne60620);
    boxes->addWidget(m_chkUne60670);
    boxes->addStretch();
}

void RevisionForm::buildButtons(QVBoxLayout* page) {
    auto* line = new QHBoxLayout;
    page->addLayout(line);
    line->addStretch();
    line->addWidget(acceptButton());
    line->addWidget(cancelButton());
}

QList<ControlBinding> RevisionForm::headBindings() {
    // The lambdas below run later, whenever the bindings show or copy the record, and read
    // RegProyecto and gIdCliente as they are at that time.
    ProjectRecord& r = RegProyecto;
    HolderBlock* h = m_holder;
    return {
        Bind::date(dateBox(), r.Fecha),
        // Choosing the stored holder reloads the customer's current data; the
        // stored NIF and site, its street type included, then replace it.
        Bind::custom(
            {h->cboTitular(), h->cmdAddTitular(), h->txtNif()},
            [h, &r] {
                h->showStored(gIdCliente);
                h->txtNif()->setText(r.NifTitular);
            },
            [h] { h->copy(holderMembers()); }),
        m_address->binding(siteMembers()),
    };
}

void RevisionForm::fillLists() {
    // Each block's failure is reported on its own. error is cleared in between so that the address
    // block starts from an empty error, not the holder block's.
    Db::Error error;
    if (!m_holder->fillLists(&error))
        noteFailure(error);
    error = {};
    if (!m_address->fillLists(&error))
        noteFailure(error);
}

void RevisionForm::resetRecord() {
    // Goes through the review's own reset, so the form and the type registration reset exactly the
    // same members.
    InicializarVariablesRevision();
}

void RevisionForm::openStored(std::int32_t numProyecto) {
    // The base open runs first; m_storedVariant and the EsNova label both read what it leaves in
    // TipoRevision and EsNova.
    DataForm::openStored(numProyecto);
    m_storedVariant = TipoRevision;
    // The label follows the stored row: the review's reset cleared any flag
    // an installation certificate left behind.
    if (EsNova)
        m_holder->lbTitular()->setText(QStringLiteral("Titular-Promotor de la nova edificació"));
}

// Each require pairs a test with its message; the holder is checked before the gas, following the
// order of the controls.
void RevisionForm::requireHolderAndGas() {
    require([this] { return m_holder->hasHolder(); },
            QStringLiteral("Falta seleccionar el Titular."));
    require([this] { return m_gas->anyChosen(); }, QStringLiteral("Falta marcar el tipus de gas."));
}

void RevisionForm::requireStandards() {
    require([this] { return m_chkUne60620->isChecked() || m_chkUne60670->isChecked(); },
            QStringLiteral("Falta marcar les normes UNE."));
}

void RevisionForm::afterCopy() {
    AddressBlock::copyCodes(RegProyecto);
}

bool RevisionForm::saveRecord(std::int32_t& numProyecto) {
    // The variant is the form's own, so the row reopens in the form that
    // saved it whatever TipoRevision held before.
    TipoRevision = savedVariant();
    // GrabarProyectoRevision writes Tipo from TipoRevision, so the assignment above has to come
    // first. frmRevision's savedVariant is always 1; frmRevision2's is its stored variant other
    // than 1, or 2.
    return GrabarProyectoRevision(numProyecto);
}
