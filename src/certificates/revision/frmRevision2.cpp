/*
 * Variant 2 of the periodic review form: it adds a distribution company and an accredited person
 * to the shared holder, site, gas and standards. The constructor creates every distributor control
 * in its initialiser list, builds the page, binds in tab order, registers the checks, connects the
 * copy button and the postcode box, and then loads. The distributor members live in RegRevision
 * while the shared ones stay in RegProyecto; the accreditation category passes through
 * CategoriaAcreditacion in both directions. savedVariant keeps a stored Tipo other than 1 and
 * otherwise saves 2, and afterCopy clears the supply flags this form cannot show.
 */
#include "certificates/revision/frmRevision2.h"

#include "certificates/revision/ProyectoRevision.h"
#include "certificates/revision/RegRevision.h"
#include "certificates/shared/AddressBlock.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/HolderBlock.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/RegProyecto.h"
#include "certificates/shared/TypingLimit.h"
#include "masterdata/ComboFillers.h"
#include "masterdata/DatosEmpresa.h"

#include <QCheckBox>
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

// The accreditation columns hold 50 characters.
constexpr int kAccreditationWidth = 50;

} // namespace

// Every distributor control is created before the body runs, so buildDistributor and bindControls
// can place and bind them.
frmRevision2::frmRevision2()
    : RevisionForm(QStringLiteral("frmRevision2")),
      m_cmdCopiarEmpresa(button(this, QStringLiteral("cmdCopiarEmpresa"),
                                QStringLiteral("Copiar Dades Empresa Instal·ladora"))),
      m_txtNomDist(lineEdit(this, QStringLiteral("txtNomDist"), 50)),
      m_txtNifDist(lineEdit(this, QStringLiteral("txtNifDist"), 50)),
      m_cboViaDist(list(this, QStringLiteral("cboViaDist"))),
      m_txtAdrecaDist(lineEdit(this, QStringLiteral("txtAdrecaDist"), 50)),
      m_txtNumDist(lineEdit(this, QStringLiteral("txtNumDist"), 5)),
      m_txtEscDist(lineEdit(this, QStringLiteral("txtEscDist"), 5)),
      m_txtPisDist(lineEdit(this, QStringLiteral("txtPisDist"), 5)),
      m_txtPtaDist(lineEdit(this, QStringLiteral("txtPtaDist"), 5)),
      m_txtPostalDist(lineEdit(this, QStringLiteral("txtPostalDist"), 5)),
      m_txtPoblacioDist(lineEdit(this, QStringLiteral("txtPoblacioDist"), 50)),
      m_txtNumAcredita(lineEdit(this, QStringLiteral("txtNumAcredita"), kAccreditationWidth)),
      m_cboCatAcredita(editableList(this, QStringLiteral("cboCatAcredita"))),
      m_txtExpedAcredita(lineEdit(this, QStringLiteral("txtExpedAcredita"), kAccreditationWidth)) {
    // The editable category list gets the same 50-character limit through a validator on its line
    // edit, because a QComboBox has no maximum length of its own.
    m_cboCatAcredita->lineEdit()->setValidator(
        new TypingLimit(kAccreditationWidth, m_cboCatAcredita->lineEdit()));
    auto* page = new QVBoxLayout(this);
    page->setSizeConstraint(QLayout::SetFixedSize);
    buildHeader(page);
    buildHolderAndSite(page, QStringLiteral("NIF/NIE/CIF"));
    buildDistributor(page);
    auto* characteristics = new QGridLayout;
    buildGas(page, characteristics);
    buildStandards(page, false);
    buildButtons(page);

    bindControls();
    requireHolderAndGas();
    requireStandards();

    connect(m_cmdCopiarEmpresa, &QPushButton::clicked, this, &frmRevision2::cmdCopiarEmpresa_Click);
    // textChanged also fires when the text is set in code, so loading a record or copying the
    // company's postcode runs the town lookup too.
    connect(m_txtPostalDist, &QLineEdit::textChanged, this, &frmRevision2::txtPostalDist_Change);
    // load() runs last, once every control is built, bound and connected.
    load();
}

// A heading with the copy button, then the company's name, NIF and address grid, then the
// accredited person's three fields in columns of equal width.
void frmRevision2::buildDistributor(QVBoxLayout* page) {
    auto* heading = new QHBoxLayout;
    page->addLayout(heading);
    heading->addWidget(label(this, QStringLiteral("Empresa de distribució"), true));
    heading->addWidget(m_cmdCopiarEmpresa);
    heading->addStretch();
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    // The name spans 2 columns and the NIF 4, so together they line up with the six address
    // columns below.
    addLabelled(grid, 0, 0, this, QStringLiteral("Nom"), m_txtNomDist, 2);
    addLabelled(grid, 0, 2, this, QStringLiteral("NIF/NIE/CIF"), m_txtNifDist, 4);
    addLabelled(grid, 2, 0, this, QStringLiteral("Tipus de via"), m_cboViaDist);
    addLabelled(grid, 2, 1, this, QStringLiteral("Adreça"), m_txtAdrecaDist);
    addLabelled(grid, 2, 2, this, QStringLiteral("núm."), m_txtNumDist);
    addLabelled(grid, 2, 3, this, QStringLiteral("esc."), m_txtEscDist);
    addLabelled(grid, 2, 4, this, QStringLiteral("pis"), m_txtPisDist);
    addLabelled(grid, 2, 5, this, QStringLiteral("pta."), m_txtPtaDist);
    addLabelled(grid, 4, 0, this, QStringLiteral("Codi Postal"), m_txtPostalDist);
    addLabelled(grid, 4, 1, this, QStringLiteral("Població"), m_txtPoblacioDist);
    grid->setColumnStretch(1, 1);
    for (QLineEdit* small : {m_txtNumDist, m_txtEscDist, m_txtPisDist, m_txtPtaDist})
        small->setMaximumWidth(60);

    page->addWidget(label(this, QStringLiteral("Personal acreditat"), true));
    auto* accredited = new QGridLayout;
    page->addLayout(accredited);
    addLabelled(accredited, 0, 0, this, QStringLiteral("Núm. acreditació"), m_txtNumAcredita);
    addLabelled(accredited, 0, 1, this, QStringLiteral("Categoria"), m_cboCatAcredita);
    addLabelled(accredited, 0, 2, this, QStringLiteral("Expedit per"), m_txtExpedAcredita);
    for (int c = 0; c < 3; ++c)
        accredited->setColumnStretch(c, 1);
}

// The shared lists come first, then the distributor's street types; a failure there is reported
// and the categories are still added.
void frmRevision2::fillLists() {
    RevisionForm::fillLists();
    Db::Error error;
    if (!LlenarComboVias(m_cboViaDist, &error))
        noteFailure(error);
    m_cboCatAcredita->addItems(CategoriaAcreditacion::items());
    // Index -1 leaves no category chosen until a record's own code is shown.
    m_cboCatAcredita->setCurrentIndex(-1);
}

// For example, a loaded Tipo of 3 saves 3, a loaded 1 saves 2, and a new review saves 2.
int frmRevision2::savedVariant() const {
    // A stored distributor variant keeps its own number; a new review, or one
    // stored as variant 1, becomes 2 (1 would reopen in the other form).
    return m_storedVariant && *m_storedVariant != 1 ? *m_storedVariant : 2;
}

void frmRevision2::txtPostalDist_Change() {
    // Looks up towns by the postcode exactly as typed, without trimming. Only exactly one match
    // fills the town, trimmed; no match or several matches leave the town box as it is.
    const Db::Rows towns =
        Db::query(QStringLiteral("SELECT Nombre FROM Poblaciones WHERE IdCodigoPostal = ?"),
                  {m_txtPostalDist->text()});
    if (towns.count() == 1)
        m_txtPoblacioDist->setText(towns.value(QStringLiteral("Nombre")).toString().trimmed());
}

void frmRevision2::cmdCopiarEmpresa_Click() {
    // Copies only the company's name, NIF and address into the boxes; the street-type list and the
    // accreditation fields are left untouched.
    const DatosEmpresa& e = RegEmpresa;
    m_txtNomDist->setText(e.NombreEmpresa);
    m_txtNifDist->setText(e.NifEmpresa);
    m_txtAdrecaDist->setText(e.DireccionEmpresa);
    m_txtNumDist->setText(e.NumEmpresa);
    m_txtEscDist->setText(e.EscaleraEmpresa);
    m_txtPisDist->setText(e.PisoEmpresa);
    m_txtPtaDist->setText(e.PuertaEmpresa);
    // The postcode is set before the town, so the town found by the postcode lookup is then
    // replaced by the company's own town.
    m_txtPostalDist->setText(e.CodigoPostalEmpresa);
    m_txtPoblacioDist->setText(e.PoblacionEmpresa);
}

// The controls in tab order, each with the members it shows.
void frmRevision2::bindControls() {
    ProjectRecord& r = RegProyecto;
    RevisionRecord& d = RegRevision;
    bind(headBindings());
    // The copy button and the street-type list are bound as plain widgets: they take their place
    // in the tab order but are tied to no member. Unlike frmRevision, the standards follow the gas
    // directly, with 60620 first.
    bind({
        Bind::widgets({m_cmdCopiarEmpresa}),
        Bind::trimmed(m_txtNomDist, d.NombreDist),
        Bind::trimmed(m_txtNifDist, d.NifDist),
        Bind::widgets({m_cboViaDist}),
        Bind::trimmed(m_txtAdrecaDist, d.DireccionDist),
        Bind::trimmed(m_txtNumDist, d.NumDist),
        Bind::trimmed(m_txtEscDist, d.EscaleraDist),
        Bind::trimmed(m_txtPisDist, d.PisoDist),
        Bind::trimmed(m_txtPtaDist, d.PuertaDist),
        Bind::trimmed(m_txtPostalDist, d.CodigoPostalDist),
        Bind::trimmed(m_txtPoblacioDist, d.PoblacionDist),
        Bind::trimmed(m_txtNumAcredita, d.NumAcredita),
        // The category is stored by its code.
        Bind::custom(
            {m_cboCatAcredita},
            [this, &d] {
                // setEditText rather than an index, so a typed category shows as it was stored; a
                // known code shows its list text, for example "IG-C" shows "IG-C (fins a 0,4
                // Bar)".
                m_cboCatAcredita->setEditText(CategoriaAcreditacion::textOf(d.CatAcredita));
            },
            [this, &d] {
                // For example, choosing "IG-A (totes pressions)" stores "IG-A".
                d.CatAcredita = CategoriaAcreditacion::codeOf(m_cboCatAcredita->currentText());
            }),
        Bind::trimmed(m_txtExpedAcredita, d.ExpedAcredita),
        Bind::options(m_gas, {&r.GN, &r.GLP}),
        Bind::check(m_chkUne60620, r.Une60620),
        Bind::check(m_chkUne60670, r.Une60670),
    });
}

// This variant stores no bottled or bulk supply.
void frmRevision2::afterCopy() {
    RevisionForm::afterCopy();
    // A copy from a variant-1 review can carry supply flags; they are zeroed because this form has
    // no control to show or clear them.
    RegProyecto.Envasat = 0;
    RegProyecto.Granel = 0;
}
