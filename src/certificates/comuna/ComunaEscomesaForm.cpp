/*
 * Lays out and binds the form that the common-installation and service-line certificates share.
 * The constructor creates the holder, address and reference blocks and a few loose controls, and
 * hands the address block to the holder block. A subclass then calls build(), which places the
 * sections from top to bottom. It calls the subclass's buildStatements and buildDocuments between
 * the characteristics and the bottom row. It then binds every control in tab order and registers
 * the Accept checks. The subclass's ownBindings and addOwnChecks are appended after the shared
 * ones in both lists.
 */
#include "certificates/comuna/ComunaEscomesaForm.h"

#include "certificates/shared/AddressBlock.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/HolderBlock.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/ReferenceBlock.h"
#include "certificates/shared/RegComunaEscomesa.h"
#include "certificates/shared/RegProyecto.h"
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

namespace {

// These are the positions of the gas options in m_gas, in the order buildCharacteristics adds
// them. Only kAltres is used, to reach the fourth option, which has no record member of its own.
enum Gas { kGN, kGLP, kBiogas, kAltres };

} // namespace

// digitsOnlyCounts only reaches the ReferenceBlock. The controls created here exist before any
// build step runs, so the header and bottom steps can place m_cmdInfo4 and m_txtObservs.
ComunaEscomesaForm::ComunaEscomesaForm(int tipo, const QString& objectName, const QString& caption,
                                       bool digitsOnlyCounts)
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

// The order of the steps is required. The option groups m_works, m_gas, m_use and m_supply are
// created only in buildHeader and buildCharacteristics, and bindControls and addChecks use them.
// Binding or checking before the layout steps would therefore touch pointers that were never set.
void ComunaEscomesaForm::build() {
    auto* page = new QVBoxLayout(this);
    // With SetFixedSize the window takes the size of its content and cannot be resized by the
    // user.
    page->setSizeConstraint(QLayout::SetFixedSize);
    buildHeader(page);
    buildHolder(page);
    buildLocation(page);
    buildCharacteristics(page);
    buildStatements(page);
    buildDocuments(page);
    buildBottom(page);
    bindControls();
    addChecks();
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
    m_holder->layOut(page, m_holder->lbTitular(),
                     label(this, QStringLiteral("Representant"), true));
}

void ComunaEscomesaForm::buildLocation(QVBoxLayout* page) {
    m_address->layOut(page);
}

// One row with two columns. On the left, the gas, use and supply groups sit in a three-row grid
// beside their labels. On the right, the reference block fills its own grid starting at cell 0,0.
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

// Stretch factor 1 lets the observations box take all the width left beside the Accept and Cancel
// buttons.
void ComunaEscomesaForm::buildBottom(QVBoxLayout* page) {
    page->addWidget(label(this, QStringLiteral("Observacions"), true));
    QHBoxLayout* line = row(page);
    m_txtObservs->setFixedHeight(60);
    line->addWidget(m_txtObservs, 1);
    line->addWidget(acceptButton());
    line->addWidget(cancelButton());
}

// The controls in tab order, each with the members it shows. The holder's
// current customer row is shown first; the stored representative and address,
// its street type included, are then put back over it (the NIF stays the
// customer's).
void ComunaEscomesaForm::bindControls() {
    ProjectRecord& r = RegProyecto;
    // Not the customer's province and town.
    HolderBlock::Members holder = HolderBlock::Members::of(r);
    holder.Provincia = holder.Municipio = nullptr;
    // The record has no member for "Altres", so the custom entry maps it onto GNL and GNC. On
    // load, Altres is shown set (-1) if either of them is non-zero. On save, both receive the
    // option's flag. For example, a record with GNL=-1 and GNC=0 shows Altres chosen, and saving
    // it unchanged writes -1 to both.
    bind({
        Bind::options(m_works, {&r.Realizado, &r.Modificado, &r.Ampliado, &r.Revisado}),
        Bind::widgets({m_cmdInfo4}),
        Bind::date(dateBox(), r.Fecha),
        m_holder->binding(holder),
        m_address->binding(AddressBlock::Members::of(r)),
        // "Altres" stands for both GNL and GNC.
        Bind::options(m_gas, {&r.GN, &r.GLP, &r.BioGas, nullptr}),
        Bind::custom(
            {}, [this, &r] { m_gas->setFlag(kAltres, r.GNL != 0 || r.GNC != 0 ? -1 : 0); },
            [this, &r] { r.GNL = r.GNC = m_gas->flag(kAltres); }),
        Bind::options(m_use, {&r.Domestico, &r.Colectivo, &r.Comercial, &r.Industrial}),
        Bind::options(m_supply, {&r.Canalitzat, &r.Envasat, &r.Granel}),
        // The stored design power stays shown even when no count is: showing
        // "0" would replace it on the next save.
        m_references->binding(RegComunaEscomesa),
    });
    // The type's bindings come after the shared references, so tab order continues into its
    // statements. The observations are bound last, matching their place in the bottom row.
    bind(ownBindings());
    bind(Bind::text(m_txtObservs, r.Observs));
}

// The checks of "Acceptar", in order.
void ComunaEscomesaForm::addChecks() {
    require([this] { return m_holder->hasHolder(); },
            QStringLiteral("Falta seleccionar el Titular."));
    require([this] { return m_works->anyChosen(); },
            QStringLiteral("Falta marcar alguna de les opcions: Haver realitzat, Modificat, "
                           "Ampliat o Revisat."));
    require([this] { return m_use->anyChosen(); }, QStringLiteral("Falta marcar l'ús."));
    require([this] { return m_gas->anyChosen(); }, QStringLiteral("Falta marcar el tipus de gas."));
    require([this] { return m_supply->anyChosen(); },
            QStringLiteral("Falta marcar el tipus de subministrament."));
    // An empty string from missing() passes the check. Otherwise the returned text goes to fail,
    // and the check's result is whatever fail returns.
    check([this] {
        const QString missing = m_references->missing();
        return missing.isEmpty() || fail(missing);
    });
    // The type's own checks run after all the shared ones, so their messages only appear once the
    // shared requirements hold.
    addOwnChecks();
}

// Each block is filled even if an earlier one failed, and each failure is passed to noteFailure.
// The error is cleared before each call so that one block's failure is not reported again for the
// next.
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
    // Index -1 leaves the resistance list with no selected item instead of showing its first
    // entry.
    m_cboResistencia->setCurrentIndex(-1);
}

// A new certificate starts with the sketch box ticked.
void ComunaEscomesaForm::prepareNew() {
    m_chkCroquis->setChecked(true);
}

// The holder label is changed before the base class opens the record, so the new-building wording
// is already in place when the record is shown.
void ComunaEscomesaForm::openStored(std::int32_t numProyecto) {
    if (EsNova)
        m_holder->lbTitular()->setText(QStringLiteral("Titular-Promotor de la nova edificació"));
    DataForm::openStored(numProyecto);
}

void ComunaEscomesaForm::afterCopy() {
    AddressBlock::copyCodes(RegProyecto);
}
