/*
 * Builds the form for inspecting a common installation, which also serves as the receiving form
 * above 5 bar. EsReceptora5 is read once, in the initializer list. It picks the inspection type
 * passed to InspeccionForm, and so which tables are loaded and saved, and it is kept in
 * m_receptora5 for the layout. The constructor builds, binds, registers the checks and loads. Then
 * applyLayout shows or hides the CUPS and, above 5 bar, forces natural gas and relabels the codes.
 */
#include "certificates/inspeccion/frmInspeccionComuna.h"

#include "certificates/inspeccion/ProyectoInspeccion.h"
#include "certificates/inspeccion/RegInspeccion.h"
#include "certificates/shared/CheckList.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FormControls;

frmInspeccionComuna::frmInspeccionComuna()
    // Above 5 bar the receiving inspection's description numbers, loads and
    // saves (tables Inspeccion and Inspeccion2).
    : InspeccionForm(EsReceptora5 ? TipoInspeccion : TipoInspeccionComuna,
                     QStringLiteral("frmInspeccionComuna")),
      m_receptora5(EsReceptora5) {
    // The power is typed by hand here, as this form has no appliance lines to sum.
    m_txtPotenciaNominal = lineEdit(this, QStringLiteral("txtPotenciaNominal"), 0, Qt::AlignRight);
    m_txtPotenciaNominal->setText(QStringLiteral("0"));
    m_txtPotenciaNominal->setFixedWidth(90);
    InspeccionRecord& i = RegInspeccion;
    m_chkAP = new CheckList(this, QStringLiteral("chkAP"), CheckList::codes("CP", 1), i.AnomaPrc);
    m_chkASA =
        new CheckList(this, QStringLiteral("chkASA"), CheckList::codes("CS", 9), i.AnomaSecA);
    auto* page = new QVBoxLayout(this);
    page->setSizeConstraint(QLayout::SetFixedSize);
    buildHeader(page);
    buildHolderAndSite(page);
    QHBoxLayout* characteristics = buildCharacteristics(page);
    characteristics->addSpacing(12);
    characteristics->addWidget(label(this, QStringLiteral("Potència (kW)")));
    characteristics->addWidget(m_txtPotenciaNominal);
    characteristics->addStretch();
    buildCheckLists(page);
    buildResultAndState(page);
    buildObservations(page);
    bindControls();
    // Same required-power check as the receiving form, without the hint to use Sumar kW.
    requireHead(m_txtPotenciaNominal, QStringLiteral("Falta indicar la potència."));
    requireResultAndState();
    load();
    // Runs after load, so above 5 bar the forced gas option replaces whatever the stored record
    // set.
    applyLayout();
}

void frmInspeccionComuna::buildCheckLists(QVBoxLayout* page) {
    auto* principal = new QHBoxLayout;
    page->addLayout(principal);
    principal->addWidget(label(this, QStringLiteral("Anomalies principals"), true));
    principal->addStretch();
    // Kept as a member so applyLayout can hide it together with the CUPS box.
    m_label22 = label(this, QStringLiteral("CUPS:"), false, QStringLiteral("Label22"));
    principal->addWidget(m_label22);
    m_txtNumCups->setMinimumWidth(260);
    principal->addWidget(m_txtNumCups);
    auto* row = new QHBoxLayout;
    page->addLayout(row);
    m_chkAP->addTo(row);
    row->addStretch();
    page->addWidget(label(this, QStringLiteral("Anomalies secundàries"), true));
    row = new QHBoxLayout;
    page->addLayout(row);
    m_chkASA->addTo(row);
    row->addStretch();
}

// The controls in tab order, each with the members it shows; the gas comes
// last.
void frmInspeccionComuna::bindControls() {
    ProjectRecord& r = RegProyecto;
    InspeccionRecord& i = RegInspeccion;
    bind(headBindings());
    bind({
        Bind::options(m_use, {&r.Domestico, &r.Colectivo, &r.Comercial, &r.Industrial}),
        Bind::number(m_txtPotenciaNominal, r.PotenciaNominal, QStringLiteral("Potència (kW)")),
        Bind::trimmed(m_txtNumCups, i.NumCups),
        m_chkAP->binding(),
        m_chkASA->binding(),
    });
    bind(tailBindings());
    bind(Bind::options(m_gas, {&r.GN, &r.GLP}));
}

// The layout of the use, after the load: above 5 bar it also overrides the
// stored gas.
void frmInspeccionComuna::applyLayout() {
    // Below 5 bar the CUPS label and box are hidden, but the binding to NumCups stays in place.
    m_label22->setVisible(m_receptora5);
    m_txtNumCups->setVisible(m_receptora5);
    if (!m_receptora5)
        return;
    // GN gets -1, the value of a chosen option, and GLP can no longer be picked.
    m_gas->setFlag(kGN, -1);
    m_gas->option(kGLP)->setEnabled(false);
    // The prefixes change from CP and CS to P and S, so the codes read P1 and S1 to S9.
    m_chkAP->setCodes(QStringLiteral("P"));
    m_chkASA->setCodes(QStringLiteral("S"));
}

