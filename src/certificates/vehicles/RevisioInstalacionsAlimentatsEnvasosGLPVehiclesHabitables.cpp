/*
 * Builds the data form of the LPG cylinder review. It lays out the date and number header, the
 * holder and address, the gas and vehicle type options and the vehicle text boxes. Each control is
 * then bound to RegVehiclesEsbarjo, and three checks are registered. load() comes last, after
 * every binding and check exists. The DataForm base calls the overrides: fillLists fills the
 * holder's lists, prepareNew sets the defaults and company snapshot of a new certificate, and
 * afterCopy takes the current technician.
 */
#include "certificates/vehicles/RevisioInstalacionsAlimentatsEnvasosGLPVehiclesHabitables.h"

#include "certificates/shared/FormControls.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/vehicles/RegVehiclesEsbarjo.h"
#include "certificates/vehicles/VehicleFormParts.h"
#include "certificates/vehicles/VehicleHolder.h"
#include "common/Globals.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FormControls;

const QString RevisioInstalacionsAlimentatsEnvasosGLPVehiclesHabitables::kCaption =
    QStringLiteral("CERTIFICAT DE REVISIÓ PERIÒDICA D'ENVASOS DE GLP EN VEHICLES D'ESBARJO");

RevisioInstalacionsAlimentatsEnvasosGLPVehiclesHabitables::
    RevisioInstalacionsAlimentatsEnvasosGLPVehiclesHabitables()
    : DataForm(TipoRevisionGLPVehicles,
               QStringLiteral("RevisioInstalacionsAlimentatsEnvasosGLPVehiclesHabitables"),
               kCaption),
      m_holder(new VehicleHolder(this)) {
    dateBox()->setObjectName(QStringLiteral("txtProData"));
    numberLabel()->setObjectName(QStringLiteral("lblProId"));
    // The holder's client combo is given a fixed width of 60 before it is laid out.
    m_holder->cmbCliId()->setFixedWidth(60);

    auto* page = new QVBoxLayout(this);
    // SetFixedSize makes the form take its layout's size hint, so it cannot be resized.
    page->setSizeConstraint(QLayout::SetFixedSize);
    VehicleFormParts::addHeadAndHolder(this, m_holder, page);

    // The option order gives the stored code through codeOf, which returns index plus one: GN is 1
    // and GLP is 2.
    m_gas = new OptionGroup(this, {{QStringLiteral("optGN"), QStringLiteral("GN")},
                                   {QStringLiteral("optGLP"), QStringLiteral("GLP")}});
    // In the same way, Caravana is 1, Autocaravana is 2 and Residència mòbil is 3.
    m_vehicle = new OptionGroup(
        this, {{QStringLiteral("optCaravana"), QStringLiteral("Caravana")},
               {QStringLiteral("optAutocaravana"), QStringLiteral("Autocaravana")},
               {QStringLiteral("optRecidenciamobil"), QStringLiteral("Residència mòbil")}});
    auto* kinds = new QHBoxLayout;
    auto* gas = new QHBoxLayout;
    gas->addWidget(m_gas);
    kinds->addWidget(VehicleFormParts::group(this, QStringLiteral("Tipus de Gas"), gas));
    auto* vehicle = new QHBoxLayout;
    vehicle->addWidget(m_vehicle);
    // Stretch factor 1 gives the vehicle group the spare width, while the gas group keeps its
    // natural size.
    kinds->addWidget(VehicleFormParts::group(
                         this, QStringLiteral("Tipus de vehicle habitable d'esbarjo"), vehicle),
                     1);
    page->addLayout(kinds);

    auto* data = new QGridLayout;
    // The seven boxes fill grid rows 0 to 6. Column 1 is stretched so that the boxes, not the
    // labels, widen.
    m_vehicleTexts = VehicleFormParts::addVehicleTexts(this, data, 0);
    data->setColumnStretch(1, 1);
    page->addWidget(VehicleFormParts::group(this, QStringLiteral("Dades del vehicle"), data));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(acceptButton());
    buttons->addWidget(cancelButton());
    page->addLayout(buttons);

    auto& r = RegVehiclesEsbarjo;
    // Fallback -1 clears an option group when the stored code is outside 1..count. For example,
    // TipGas 0 shows no gas chosen.
    bind({
        Bind::date(dateBox(), r.ProData),
        Bind::widgets({m_holder->cmbCliId()}),
        m_holder->binding(),
        VehicleFormParts::binding(m_gas, r.TipGas, -1),
        VehicleFormParts::binding(m_vehicle, r.DecVehicle, -1),
        VehicleFormParts::vehicleTextsBinding(m_vehicleTexts),
    });
    // The checks read the controls themselves, not RegVehiclesEsbarjo.
    require([this] { return m_holder->hasHolder(); },
            QStringLiteral("Falta seleccionar el Titular."));
    require([this] { return m_vehicle->anyChosen(); },
            QStringLiteral("Falta marcar el tipus de Vehicle."));
    require([this] { return m_gas->anyChosen(); }, QStringLiteral("Falta marcar el tipus de Gas."));
    load();
}

void RevisioInstalacionsAlimentatsEnvasosGLPVehiclesHabitables::fillLists() {
    Db::Error error;
    // A failed list fill is handed to noteFailure, and building the form goes on.
    if (!m_holder->fillLists(&error))
        noteFailure(error);
}

void RevisioInstalacionsAlimentatsEnvasosGLPVehiclesHabitables::prepareNew() {
    // A new certificate starts with the first option of each group, Caravana and GN, which both
    // store code 1.
    m_vehicle->option(0)->setChecked(true);
    m_gas->option(0)->setChecked(true);
    // The company snapshot is copied from the master data here only. afterCopy does not retake it,
    // so a copy keeps the company it carried.
    VehicleFormParts::takeCompanySnapshot();
}

void RevisioInstalacionsAlimentatsEnvasosGLPVehiclesHabitables::afterCopy() {
    // Only the technician columns are refreshed after a copy.
    VehicleFormParts::takeTechnician();
}
