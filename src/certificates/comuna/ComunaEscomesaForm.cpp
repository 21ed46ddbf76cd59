#include "certificates/comuna/ComunaEscomesaForm.h"

#include "certificates/comuna/FormSteps.h"
#include "certificates/shared/ReferenceBlock.h"
#include "certificates/shared/AddressBlock.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/HolderBlock.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/RegComunaEscomesa.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Combos.h"
#include "common/Globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FormControls;
using namespace FormSteps;

namespace {

enum Works { kRealitzat, kModificat, kAmpliat, kRevisat };
enum Gas { kGN, kGLP, kBiogas, kAltres };
enum Use { kDomestic, kColectiu, kComercial, kIndustrial };
enum Supply { kCanalitzat, kEnvasat, kGranel };

} // namespace

ComunaEscomesaForm::ComunaEscomesaForm(int tipo, const QString& objectName,
                                       const QString& caption, bool digitsOnlyCounts)
    : DataForm(tipo, objectName, caption) {
    m_address = new AddressBlock(this);
    m_holder = new HolderBlock(this, m_address);
    m_references = new ReferenceBlock(this, digitsOnlyCounts);
    m_cboResistencia = editableList(this, QStringLiteral("cboResistencia"));
    m_chkCroquis = checkBox(
        this, QStringLiteral("chkCroquis"),
        QStringLiteral("Croquis de la instal·lació amb detall de traçat, tipus de material, "
                       "llargades, diàmetres, cabals, equips de regulació, mesura i control, "
                       "accessoris"));
    m_txtObservs = memo(this, QStringLiteral("txtObservs"), 100);
    m_cmdInfo4 = infoButton(this, QStringLiteral("cmdInfo4"));
}

void ComunaEscomesaForm::build() {
    auto* page = new QVBoxLayout(this);
    page->setSizeConstraint(QLayout::SetFixedSize);
    buildHeader(page);
    buildHolder(page);
    buildLocation(page);
    buildCharacteristics(page);
    buildStatements(page);
    buildDocuments(page);
    buildBottom(page);
    setTabOrderChain();
}

void ComunaEscomesaForm::buildHeader(QVBoxLayout* page) {
    QHBoxLayout* line = row(page);
    line->addWidget(label(this, QStringLiteral("DECLARA HAVER:"), true));
    m_works = new OptionGroup(this, {{QStringLiteral("optRealitzat"), QStringLiteral("Realitzat")},
                                     {QStringLiteral("optModificat"), QStringLiteral("Modificat")},
                                     {QStringLiteral("optAmpliat"), QStringLiteral("Ampliat")},
                                     {QStringLiteral("optRevisat"), QStringLiteral("Revisat")}});
    m_works->setObjectName(QStringLiteral("Frame1"));
    line->addWidget(m_works);
    line->addWidget(m_cmdInfo4);
    line->addStretch();
    line->addWidget(label(this, QStringLiteral("DATA")));
    line->addWidget(dateBox());
    line->addWidget(label(this, QStringLiteral("Projecte Nº")));
    line->addWidget(numberLabel());
}

void ComunaEscomesaForm::buildHolder(QVBoxLayout* page) {
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    grid->addWidget(m_holder->lbTitular(), 0, 0, 1, 2);
    grid->addWidget(label(this, QStringLiteral("Nom")), 1, 0);
    grid->addWidget(m_holder->cboTitular(), 1, 1);
    grid->addWidget(m_holder->cmdAddTitular(), 1, 2);
    grid->addWidget(label(this, QStringLiteral("NIF / NIE")), 1, 3);
    grid->addWidget(m_holder->txtNif(), 1, 4);
    grid->addWidget(m_holder->cboIdTitular(), 1, 5);
    grid->addWidget(label(this, QStringLiteral("Representant"), true), 2, 0);
    grid->addWidget(label(this, QStringLiteral("Nom")), 3, 0);
    grid->addWidget(m_holder->txtNomRepre(), 3, 1, 1, 2);
    grid->addWidget(label(this, QStringLiteral("NIF / NIE")), 3, 3);
    grid->addWidget(m_holder->txtDniRepre(), 3, 4);
    grid->setColumnStretch(1, 1);
}

void ComunaEscomesaForm::buildLocation(QVBoxLayout* page) {
    page->addWidget(label(this, QStringLiteral("Emplaçament"), true));
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    AddressBlock* a = m_address;
    addLabelled(grid, 0, 0, this, QStringLiteral("Tipus de via"), a->cboVia());
    addLabelled(grid, 0, 1, this, QStringLiteral("Adreça"), a->txtAdreca());
    addLabelled(grid, 0, 2, this, QStringLiteral("Núm."), a->txtNum());
    addLabelled(grid, 0, 3, this, QStringLiteral("Bloc"), a->txtBloc());
    grid->addWidget(label(this, QStringLiteral("Escala        Pis        Porta")), 0, 4, 1, 3);
    grid->addWidget(a->txtEsc(), 1, 4);
    grid->addWidget(a->txtPis(), 1, 5);
    grid->addWidget(a->txtPta(), 1, 6);
    addLabelled(grid, 2, 0, this, QStringLiteral("Codi Postal"), a->txtCodiPostal());
    addLabelled(grid, 2, 1, this, QStringLiteral("Població"), a->txtPoblacio());
    addLabelled(grid, 2, 2, this, QStringLiteral("Telèfon"), a->txtTelefon());
    grid->setColumnStretch(1, 1);
}

void ComunaEscomesaForm::buildCharacteristics(QVBoxLayout* page) {
    auto* line = row(page);
    auto* left = new QVBoxLayout;
    line->addLayout(left);
    left->addWidget(label(this, QStringLiteral("Característiques"), true));
    m_gas = new OptionGroup(this, {{QStringLiteral("optGN"), QStringLiteral("GN")},
                                   {QStringLiteral("optGLP"), QStringLiteral("GLP")},
                                   {QStringLiteral("optBiogas"), QStringLiteral("BioGas")},
                                   {QStringLiteral("optAltres"), QStringLiteral("Altres")}});
    m_gas->setObjectName(QStringLiteral("Frame5"));
    m_use =
        new OptionGroup(this, {{QStringLiteral("optDomestic"), QStringLiteral("Domèstic")},
                               {QStringLiteral("optColectiu"), QStringLiteral("Col·lectiu")},
                               {QStringLiteral("optComercial"), QStringLiteral("Comercial")},
                               {QStringLiteral("optIndustrial"), QStringLiteral("Industrial")}});
    m_use->setObjectName(QStringLiteral("Frame3"));
    m_supply =
        new OptionGroup(this, {{QStringLiteral("optCanalitzat"), QStringLiteral("Canalitzat")},
                               {QStringLiteral("optEnvasat"), QStringLiteral("Envasat")},
                               {QStringLiteral("optGranel"), QStringLiteral("Dipòsit")}});
    m_supply->setObjectName(QStringLiteral("Frame2"));
    auto* options = new QGridLayout;
    left->addLayout(options);
    options->addWidget(label(this, QStringLiteral("Tipus de gas:")), 0, 0);
    options->addWidget(m_gas, 0, 1);
    options->addWidget(label(this, QStringLiteral("Ús o destinació:")), 1, 0);
    options->addWidget(m_use, 1, 1);
    options->addWidget(label(this, QStringLiteral("Subministrament:")), 2, 0);
    options->addWidget(m_supply, 2, 1);
    left->addStretch();

    auto* references = new QGridLayout;
    line->addLayout(references);
    m_references->addTo(references, 0, 0);
}

void ComunaEscomesaForm::buildBottom(QVBoxLayout* page) {
    page->addWidget(label(this, QStringLiteral("Observacions"), true));
    QHBoxLayout* line = row(page);
    m_txtObservs->setFixedHeight(60);
    line->addWidget(m_txtObservs, 1);
    line->addWidget(acceptButton());
    line->addWidget(cancelButton());
}

void ComunaEscomesaForm::setTabOrderChain() {
    QList<QWidget*> chain;
    for (int i = 0; i < m_works->count(); ++i)
        chain << m_works->option(i);
    chain << m_cmdInfo4 << dateBox() << m_holder->cboTitular() << m_holder->cmdAddTitular()
          << m_holder->txtNif() << m_holder->txtNomRepre() << m_holder->txtDniRepre();
    AddressBlock* a = m_address;
    chain << a->cboVia() << a->txtAdreca() << a->txtNum() << a->txtBloc() << a->txtEsc()
          << a->txtPis() << a->txtPta() << a->txtCodiPostal() << a->txtPoblacio()
          << a->txtTelefon();
    for (OptionGroup* group : {m_gas, m_use, m_supply})
        for (int i = 0; i < group->count(); ++i)
            chain << group->option(i);
    chain << m_references->tabChain() << ownTabChain() << m_txtObservs << acceptButton()
          << cancelButton();
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void ComunaEscomesaForm::fillLists() {
    Db::Error error;
    if (!m_holder->fillLists(&error))
        noteFailure(error);
    error = {};
    if (!m_address->fillLists(&error))
        noteFailure(error);
    error = {};
    if (!m_references->fillLists(&error))
        noteFailure(error);
    m_cboResistencia->addItems(resistanceItems());
    m_cboResistencia->setCurrentIndex(-1);
}

void ComunaEscomesaForm::prepareNew() {
    m_chkCroquis->setChecked(true);
}

void ComunaEscomesaForm::openStored(std::int32_t numProyecto) {
    if (EsNova)
        m_holder->lbTitular()->setText(QStringLiteral("Titular-Promotor de la nova edificació"));
    recordLoad(numProyecto);
    LlenarFormulario();
}

// The stored certificate into the controls. The holder's current customer row
// is shown first; the stored representative and address are then put back
// over it (the NIF stays the customer's).
void ComunaEscomesaForm::LlenarFormulario() {
    const ProjectRecord& r = RegProyecto;
    dateBox()->setText(r.Fecha);
    m_works->setFlag(kAmpliat, r.Ampliado);
    m_works->setFlag(kRealitzat, r.Realizado);
    m_works->setFlag(kModificat, r.Modificado);
    m_works->setFlag(kRevisat, r.Revisado);
    m_holder->showStored(gIdCliente);
    if (showsStoredStreetType())
        SeleccionarCombo(m_address->cboVia(), r.Via);
    m_holder->showRepresentative(r);
    m_address->show(r);
    m_gas->setFlag(kGN, r.GN);
    m_gas->setFlag(kGLP, r.GLP);
    m_gas->setFlag(kBiogas, r.BioGas);
    m_gas->setFlag(kAltres, 0);
    if (r.GNL != 0 || r.GNC != 0)
        m_gas->setFlag(kAltres, -1);
    m_use->setFlag(kDomestic, r.Domestico);
    m_use->setFlag(kColectiu, r.Colectivo);
    m_use->setFlag(kComercial, r.Comercial);
    m_use->setFlag(kIndustrial, r.Industrial);
    m_supply->setFlag(kEnvasat, r.Envasat);
    m_supply->setFlag(kGranel, r.Granel);
    m_supply->setFlag(kCanalitzat, r.Canalitzat);
    // The stored design power stays shown even when no count is: showing "0"
    // would replace it on the next save.
    m_references->show(RegComunaEscomesa);
    m_cboResistencia->setEditText(r.ResistenciaMecanica);
    // Stored flags are "non-zero is yes", whatever number the column gives.
    m_chkCroquis->setChecked(r.Croquis != 0);
    m_txtObservs->setPlainText(r.Observs);
    showTests();
}

bool ComunaEscomesaForm::checkAndCopy() {
    return checkWorksAndHolder() && checkCharacteristics() && checkTests();
}

// Holder, date, works, address and the two look-ups.
bool ComunaEscomesaForm::checkWorksAndHolder() {
    ProjectRecord& r = RegProyecto;
    if (!m_holder->hasHolder())
        return fail(QStringLiteral("Falta seleccionar el Titular."));
    r.Fecha = dateText(dateBox()->text());
    if (!m_works->anyChosen())
        return fail(QStringLiteral("Falta marcar alguna de les opcions: Haver realitzat, "
                                   "Modificat, Ampliat o Revisat."));
    r.Ampliado = m_works->flag(kAmpliat);
    r.Realizado = m_works->flag(kRealitzat);
    r.Modificado = m_works->flag(kModificat);
    r.Revisado = m_works->flag(kRevisat);
    m_holder->copyHolder(r);
    m_address->copyAddress(r);
    r.IdVia = AddressBlock::idVia(r.Via);
    r.IdPob = AddressBlock::idPob(r.CodigoPostal, r.Poblacion);
    return true;
}

// Use, gas, supply, design power and total.
bool ComunaEscomesaForm::checkCharacteristics() {
    ProjectRecord& r = RegProyecto;
    if (!m_use->anyChosen())
        return fail(QStringLiteral("Falta marcar l'ús."));
    r.Domestico = m_use->flag(kDomestic);
    r.Colectivo = m_use->flag(kColectiu);
    r.Comercial = m_use->flag(kComercial);
    r.Industrial = m_use->flag(kIndustrial);
    if (!m_gas->anyChosen())
        return fail(QStringLiteral("Falta marcar el tipus de gas."));
    r.GN = m_gas->flag(kGN);
    r.GLP = m_gas->flag(kGLP);
    r.BioGas = m_gas->flag(kBiogas);
    r.GNL = m_gas->flag(kAltres);
    r.GNC = m_gas->flag(kAltres);
    if (!m_supply->anyChosen())
        return fail(QStringLiteral("Falta marcar el tipus de subministrament."));
    r.Envasat = m_supply->flag(kEnvasat);
    r.Granel = m_supply->flag(kGranel);
    r.Canalitzat = m_supply->flag(kCanalitzat);
    for (const QString& missing : {m_references->checkDesignPower(RegComunaEscomesa),
                                   m_references->checkTotal(RegComunaEscomesa)})
        if (!missing.isEmpty())
            return fail(missing);
    return true;
}

// The counts (an empty box is 0), observations, representative and site.
void ComunaEscomesaForm::copyCountsAndRest() {
    ProjectRecord& r = RegProyecto;
    m_references->copyCounts(RegComunaEscomesa);
    r.Observs = m_txtObservs->toPlainText();
    m_holder->copyRepresentative(r);
    m_address->copyLocation(r);
}
