#include "certificates/revision/frmRevision2.h"

#include "certificates/revision/ProyectoRevision.h"
#include "certificates/revision/RegRevision.h"
#include "certificates/shared/AddressBlock.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/HolderBlock.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/RegProyecto.h"
#include "certificates/shared/TypingLimit.h"
#include "common/Combos.h"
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

void addLabelled(QGridLayout* grid, int r, int c, QWidget* parent, const QString& caption,
                 QWidget* control, int span = 1) {
    grid->addWidget(label(parent, caption), r, c, 1, span);
    grid->addWidget(control, r + 1, c, 1, span);
}

} // namespace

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

    QList<QWidget*> chain = holderAndSiteChain();
    chain << QList<QWidget*>{
        m_cmdCopiarEmpresa, m_txtNomDist,       m_txtNifDist,      m_cboViaDist,
        m_txtAdrecaDist,    m_txtNumDist,       m_txtEscDist,      m_txtPisDist,
        m_txtPtaDist,       m_txtPostalDist,    m_txtPoblacioDist, m_txtNumAcredita,
        m_cboCatAcredita,   m_txtExpedAcredita, m_gas->option(0),  m_gas->option(1),
        m_chkUne60620,      m_chkUne60670,      acceptButton(),    cancelButton()};
    setTabOrderChain(chain);

    connect(m_cmdCopiarEmpresa, &QPushButton::clicked, this, &frmRevision2::cmdCopiarEmpresa_Click);
    connect(m_txtPostalDist, &QLineEdit::textChanged, this, &frmRevision2::txtPostalDist_Change);
    load();
}

void frmRevision2::buildDistributor(QVBoxLayout* page) {
    auto* heading = new QHBoxLayout;
    page->addLayout(heading);
    heading->addWidget(label(this, QStringLiteral("Empresa de distribució"), true));
    heading->addWidget(m_cmdCopiarEmpresa);
    heading->addStretch();
    auto* grid = new QGridLayout;
    page->addLayout(grid);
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

void frmRevision2::fillLists() {
    RevisionForm::fillLists();
    Db::Error error;
    if (!LlenarComboVias(m_cboViaDist, &error))
        noteFailure(error);
    m_cboCatAcredita->addItems(CategoriaAcreditacion::items());
    m_cboCatAcredita->setCurrentIndex(-1);
}

int frmRevision2::savedVariant() const {
    // A stored distributor variant keeps its own number; a new review, or one
    // stored as variant 1, becomes 2 (1 would reopen in the other form).
    return m_storedVariant && *m_storedVariant != 1 ? *m_storedVariant : 2;
}

void frmRevision2::txtPostalDist_Change() {
    const Db::Rows towns =
        Db::query(QStringLiteral("SELECT Nombre FROM Poblaciones WHERE IdCodigoPostal = ?"),
                  {m_txtPostalDist->text()});
    if (towns.count() == 1)
        m_txtPoblacioDist->setText(towns.value(QStringLiteral("Nombre")).toString().trimmed());
}

void frmRevision2::cmdCopiarEmpresa_Click() {
    const DatosEmpresa& e = RegEmpresa;
    m_txtNomDist->setText(e.NombreEmpresa);
    m_txtNifDist->setText(e.NifEmpresa);
    m_txtAdrecaDist->setText(e.DireccionEmpresa);
    m_txtNumDist->setText(e.NumEmpresa);
    m_txtEscDist->setText(e.EscaleraEmpresa);
    m_txtPisDist->setText(e.PisoEmpresa);
    m_txtPtaDist->setText(e.PuertaEmpresa);
    m_txtPostalDist->setText(e.CodigoPostalEmpresa);
    m_txtPoblacioDist->setText(e.PoblacionEmpresa);
}

void frmRevision2::showOwnBlock() {
    const RevisionRecord& d = RegRevision;
    m_txtNomDist->setText(d.NombreDist);
    m_txtNifDist->setText(d.NifDist);
    m_txtAdrecaDist->setText(d.DireccionDist);
    m_txtNumDist->setText(d.NumDist);
    m_txtEscDist->setText(d.EscaleraDist);
    m_txtPisDist->setText(d.PisoDist);
    m_txtPtaDist->setText(d.PuertaDist);
    m_txtPostalDist->setText(d.CodigoPostalDist);
    m_txtPoblacioDist->setText(d.PoblacionDist);
    m_txtNumAcredita->setText(d.NumAcredita);
    m_cboCatAcredita->setEditText(CategoriaAcreditacion::textOf(d.CatAcredita));
    m_txtExpedAcredita->setText(d.ExpedAcredita);
}

bool frmRevision2::checkAndCopy() {
    if (!checkHolderAndCopySite() || !checkGas())
        return false;
    RegProyecto.Envasat = 0;
    RegProyecto.Granel = 0;
    if (!checkStandards())
        return false;
    RevisionRecord& d = RegRevision;
    d.NombreDist = m_txtNomDist->text().trimmed();
    d.NifDist = m_txtNifDist->text().trimmed();
    d.DireccionDist = m_txtAdrecaDist->text().trimmed();
    d.NumDist = m_txtNumDist->text().trimmed();
    d.EscaleraDist = m_txtEscDist->text().trimmed();
    d.PisoDist = m_txtPisDist->text().trimmed();
    d.PuertaDist = m_txtPtaDist->text().trimmed();
    d.CodigoPostalDist = m_txtPostalDist->text().trimmed();
    d.PoblacionDist = m_txtPoblacioDist->text().trimmed();
    d.NumAcredita = m_txtNumAcredita->text().trimmed();
    d.CatAcredita = CategoriaAcreditacion::codeOf(m_cboCatAcredita->currentText());
    d.ExpedAcredita = m_txtExpedAcredita->text().trimmed();
    return true;
}
