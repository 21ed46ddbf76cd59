#include "certificates/revision/frmRevision.h"

#include "certificates/revision/RegRevision.h"
#include "certificates/shared/AddressBlock.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/HolderBlock.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/RegProyecto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmRevision::frmRevision() : RevisionForm(QStringLiteral("frmRevision")) {
    m_supply = new OptionGroup(this, {{QStringLiteral("optEnvasat"), QStringLiteral("Envasat")},
                                      {QStringLiteral("optGranel"), QStringLiteral("Granel")}});
    m_supply->setObjectName(QStringLiteral("Frame8"));
    auto* page = new QVBoxLayout(this);
    page->setSizeConstraint(QLayout::SetFixedSize);
    buildHeader(page);
    buildHolderAndSite(page, QStringLiteral("NIF / NIE"));
    auto* characteristics = new QGridLayout;
    buildGas(page, characteristics);
    characteristics->addWidget(
        FormControls::label(this, QStringLiteral("Tipus de subministrament:")), 1, 0);
    characteristics->addWidget(m_supply, 1, 1);
    buildStandards(page, true);
    buildButtons(page);

    QList<QWidget*> chain = holderAndSiteChain();
    chain << QList<QWidget*>{m_gas->option(0),    m_gas->option(1), m_supply->option(0),
                             m_supply->option(1), acceptButton(),   cancelButton(),
                             m_chkUne60670,       m_chkUne60620};
    setTabOrderChain(chain);
    load();
}

void frmRevision::showOwnBlock() {
    m_supply->setFlag(0, RegProyecto.Envasat);
    m_supply->setFlag(1, RegProyecto.Granel);
}

bool frmRevision::checkAndCopy() {
    if (!checkHolderAndCopySite() || !checkGas())
        return false;
    if (!m_supply->anyChosen())
        return fail(QStringLiteral("Falta marcar el tipus de subministrament."));
    RegProyecto.Envasat = m_supply->flag(0);
    RegProyecto.Granel = m_supply->flag(1);
    if (!checkStandards())
        return false;
    // This variant keeps no distributor.
    RegRevision = {};
    return true;
}
