/*
 * Variant 1 of the review form: it adds a supply option group to the shared layout, binds its
 * controls in tab order, registers its checks and loads. The page is built and bound before load()
 * runs at the end. afterCopy clears RegRevision, so a review copied from a distributor form saves
 * no distributor data.
 */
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
    // The supply goes in row 1 of the grid that buildGas started, under the gas row.
    characteristics->addWidget(
        FormControls::label(this, QStringLiteral("Tipus de subministrament:")), 1, 0);
    characteristics->addWidget(m_supply, 1, 1);
    buildStandards(page, true);
    buildButtons(page);

    ProjectRecord& r = RegProyecto;
    bind(headBindings());
    // Each option group binds its members in the order of its options: GN then GLP, and Envasat
    // then Granel.
    bind({
        Bind::options(m_gas, {&r.GN, &r.GLP}),
        Bind::options(m_supply, {&r.Envasat, &r.Granel}),
        // The standards come after the buttons, the later one first.
        Bind::widgets({acceptButton(), cancelButton()}),
        Bind::check(m_chkUne60670, r.Une60670),
        Bind::check(m_chkUne60620, r.Une60620),
    });
    requireHolderAndGas();
    // Registered between the shared checks of the gas and the standards, following the order of
    // the controls on the page.
    require([this] { return m_supply->anyChosen(); },
            QStringLiteral("Falta marcar el tipus de subministrament."));
    requireStandards();
    load();
}

// This variant keeps no distributor.
void frmRevision::afterCopy() {
    RevisionForm::afterCopy();
    RegRevision = {};
}
