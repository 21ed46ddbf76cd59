#pragma once

#include "certificates/shared/DataForm.h"

#include <QList>

class OptionGroup;
class QLineEdit;
class VehicleHolder;

// The data form of the review of LPG cylinders in a habitable vehicle
// (type 14): holder, vehicle type, gas type and the vehicle's data; no
// appliances. Saved as a VehiclesEsbarjo row marked EsCertGLP.
class RevisioInstalacionsAlimentatsEnvasosGLPVehiclesHabitables : public DataForm {
    Q_OBJECT
public:
    RevisioInstalacionsAlimentatsEnvasosGLPVehiclesHabitables();

    static const QString kCaption;

protected:
    void fillLists() override;
    void prepareNew() override;
    void afterCopy() override;

private:
    VehicleHolder* m_holder;
    OptionGroup* m_gas;
    OptionGroup* m_vehicle;
    QList<QLineEdit*> m_vehicleTexts;
};
