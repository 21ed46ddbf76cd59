#pragma once

#include "certificates/shared/ControlBinding.h"

#include <QList>
#include <QString>

#include <cstdint>

class DataForm;
class OptionGroup;
class QBoxLayout;
class VehicleHolder;
class QGroupBox;
class QLayout;
class QGridLayout;
class QLineEdit;
class QWidget;

// What the two vehicle forms share besides the holder.
namespace VehicleFormParts {

// Option groups stored as one code, option i being code i + 1: the chosen
// option's code, 0 for none.
std::int16_t codeOf(const OptionGroup* group);
// Ticks the option of the code; a code outside the group ticks the option
// `fallback` (-1: clears the group).
void show(OptionGroup* group, std::int16_t code, int fallback);
ControlBinding binding(OptionGroup* group, std::int16_t& member, int fallback);

// The seven vehicle boxes txtDecCat .. txtDecDen (30 characters each), laid
// out in `grid` from `row` on, and bound to the record.
QList<QLineEdit*> addVehicleTexts(QWidget* form, QGridLayout* grid, int row);
ControlBinding vehicleTextsBinding(const QList<QLineEdit*>& boxes);

// A titled frame around `content`, its title in bold.
QGroupBox* group(QWidget* parent, const QString& title, QLayout* content);

// The head of a vehicle form: the date and the project number on the right,
// then the holder's "Client" and "Direcció" frames.
void addHeadAndHolder(DataForm* form, VehicleHolder* holder, QBoxLayout* column);

// The company of a new certificate, from the company data as loaded now
// (AsignarEmpresa); EmpId is left alone.
void takeCompanySnapshot();

// The technician in hand when the form is accepted.
void takeTechnician();

} // namespace VehicleFormParts
