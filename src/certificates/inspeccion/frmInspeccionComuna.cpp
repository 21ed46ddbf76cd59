#include "certificates/inspeccion/frmInspeccionComuna.h"

#include "certificates/inspeccion/InspeccionChecks.h"
#include "certificates/inspeccion/ProyectoInspeccion.h"
#include "certificates/inspeccion/RegInspeccion.h"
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
    m_txtPotenciaNominal = lineEdit(this, QStringLiteral("txtPotenciaNominal"), 0, Qt::AlignRight);
    m_txtPotenciaNominal->setText(QStringLiteral("0"));
    m_txtPotenciaNominal->setFixedWidth(90);
    m_chkAP = new InspeccionChecks(this, QStringLiteral("chkAP"), QStringLiteral("CP"), 1);
    m_chkASA = new InspeccionChecks(this, QStringLiteral("chkASA"), QStringLiteral("CS"), 9);
    auto* page = new QVBoxLayout(this);
    page->setSizeConstraint(QLayout::SetFixedSize);
    buildHeader(page);
    buildHolderAndSite(page);
    QHBoxLayout* characteristics = buildCharacteristics(page);
    characteristics->addSpacing(12);
    characteristics->addWidget(label(this, QStringLiteral("Potència (kW)")));
    characteristics->addWidget(m_txtPotenciaNominal);
    characteristics->addStretch();
    buildInspeccionCheckss(page);
    buildResultAndState(page);
    buildObservations(page);
    setTabOrderChain();
    load();
    applyLayout();
}

void frmInspeccionComuna::buildInspeccionCheckss(QVBoxLayout* page) {
    auto* principal = new QHBoxLayout;
    page->addLayout(principal);
    principal->addWidget(label(this, QStringLiteral("Anomalies principals"), true));
    principal->addStretch();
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

void frmInspeccionComuna::setTabOrderChain() {
    QList<QWidget*> chain = headTabChain();
    for (int i = 0; i < m_use->count(); ++i)
        chain << m_use->option(i);
    chain << m_txtPotenciaNominal << m_txtNumCups;
    for (InspeccionChecks* list : {m_chkAP, m_chkASA})
        for (QCheckBox* box : list->boxes())
            chain << box;
    chain << tailTabChain();
    for (int i = 0; i < m_gas->count(); ++i)
        chain << m_gas->option(i);
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

// The layout of the use, after the load: above 5 bar it also overrides the
// stored gas.
void frmInspeccionComuna::applyLayout() {
    m_label22->setVisible(m_receptora5);
    m_txtNumCups->setVisible(m_receptora5);
    if (!m_receptora5)
        return;
    m_gas->setFlag(kGN, -1);
    m_gas->option(kGLP)->setEnabled(false);
    m_chkAP->setPrefix(QStringLiteral("P"));
    m_chkASA->setPrefix(QStringLiteral("S"));
}

void frmInspeccionComuna::afterFill() {
    LlenarFormulario();
}

void frmInspeccionComuna::LlenarFormulario() {
    fillHead();
    m_txtPotenciaNominal->setText(numberText(RegProyecto.PotenciaNominal));
    m_chkAP->show(RegInspeccion.AnomaPrc);
    m_chkASA->show(RegInspeccion.AnomaSecA);
    fillResult();
}

bool frmInspeccionComuna::checkAndCopy() {
    if (!checkHolderAndSite() || !checkGasAndUse() ||
        !checkPower(m_txtPotenciaNominal, QStringLiteral("Falta indicar la potència.")))
        return false;
    copyNotes();
    m_chkAP->copyInto(RegInspeccion.AnomaPrc);
    m_chkASA->copyInto(RegInspeccion.AnomaSecA);
    return checkResultAndState();
}
