/*
 * Shared pieces of the vehicle certificate forms: the header and holder layout, the seven vehicle
 * text boxes, option-group codes, and copies of master data into RegVehiclesEsbarjo. Option groups
 * map to 1-based codes through codeOf and show, and binding() wraps the two as a ControlBinding.
 * The vehicle boxes are built and bound from the single table kVehicleTexts, so box i always
 * belongs to entry i. vehicleTextsBinding therefore expects the list that addVehicleTexts
 * returned, in its order.
 */
#include "certificates/vehicles/VehicleFormParts.h"

#include "certificates/shared/DataForm.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/vehicles/RegVehiclesEsbarjo.h"
#include "certificates/vehicles/VehicleHolder.h"
#include "common/Globals.h"
#include "masterdata/DatosEmpresa.h"
#include "masterdata/DatosTecnico.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <QRadioButton>

namespace VehicleFormParts {
namespace {

// Pairs a box's object name and caption with a pointer-to-member into VehiclesEsbarjoRecord, so
// one table serves both building and binding.
struct VehicleText {
    const char* name;
    const char* caption;
    QString VehiclesEsbarjoRecord::*member;
};

// This order is both the order of grid rows and the index that vehicleTextsBinding uses. A list
// given to it must hold at most these seven boxes, in this order.
const VehicleText kVehicleTexts[] = {
    {"txtDecCat", "Categoria (segons annex II directiva 70/156/CEE)",
     &VehiclesEsbarjoRecord::DecCat},
    {"txtDecMat", "Matricula", &VehiclesEsbarjoRecord::DecMat},
    {"txtDecBas", "Núm. bastidor", &VehiclesEsbarjoRecord::DecBas},
    {"txtDecFab", "Fabricant", &VehiclesEsbarjoRecord::DecFab},
    {"txtDecMod", "Model", &VehiclesEsbarjoRecord::DecMod},
    {"txtDecCon", "Contrasenya", &VehiclesEsbarjoRecord::DecCon},
    {"txtDecDen", "Denominació comercial", &VehiclesEsbarjoRecord::DecDen},
};

} // namespace

// Returns the 1-based index of the first checked option. For example, the second option gives 2,
// and no option checked gives 0.
std::int16_t codeOf(const OptionGroup* group) {
    for (int i = 0; i < group->count(); ++i)
        if (group->option(i)->isChecked())
            return static_cast<std::int16_t>(i + 1);
    return 0;
}

void show(OptionGroup* group, std::int16_t code, int fallback) {
    // In a three-option group, code 2 checks index 1. Code 0 or 4 falls back to `fallback`, and a
    // negative fallback clears the group.
    const int index = code >= 1 && code <= group->count() ? code - 1 : fallback;
    if (index < 0)
        group->clear();
    else
        group->option(index)->setChecked(true);
}

ControlBinding binding(OptionGroup* group, std::int16_t& member, int fallback) {
    QList<QWidget*> options;
    for (int i = 0; i < group->count(); ++i)
        options << group->option(i);
    // member is captured by reference, so it must outlive the binding. The forms pass members of
    // the global RegVehiclesEsbarjo.
    return Bind::custom(
        options, [group, &member, fallback] { show(group, member, fallback); },
        [group, &member] { member = codeOf(group); });
}

QList<QLineEdit*> addVehicleTexts(QWidget* form, QGridLayout* grid, int row) {
    QList<QLineEdit*> boxes;
    for (const VehicleText& t : kVehicleTexts) {
        QLineEdit* box = FormControls::lineEdit(form, QString::fromUtf8(t.name), 30);
        // Label in column 0 and box in column 1, one grid row per entry starting at `row`.
        grid->addWidget(FormControls::label(form, QString::fromUtf8(t.caption)), row, 0);
        grid->addWidget(box, row, 1);
        ++row;
        boxes << box;
    }
    return boxes;
}

ControlBinding vehicleTextsBinding(const QList<QLineEdit*>& boxes) {
    // The lambdas capture the list of pointers by value, so the caller's list may go out of scope.
    QList<QWidget*> widgets(boxes.cbegin(), boxes.cend());
    return Bind::custom(
        widgets,
        [boxes] {
            for (qsizetype i = 0; i < boxes.size(); ++i)
                boxes[i]->setText(RegVehiclesEsbarjo.*kVehicleTexts[i].member);
        },
        [boxes] {
            for (qsizetype i = 0; i < boxes.size(); ++i)
                RegVehiclesEsbarjo.*kVehicleTexts[i].member = boxes[i]->text();
        });
}

QGroupBox* group(QWidget* parent, const QString& title, QLayout* content) {
    auto* box = new QGroupBox(title, parent);
    // Only the group title is bold, because the style sheet targets the QGroupBox type selector.
    box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    box->setLayout(content);
    return box;
}

void takeCompanySnapshot() {
    auto& r = RegVehiclesEsbarjo;
    const DatosEmpresa& e = RegEmpresa;
    r.EmpNom = e.NombreEmpresa;
    r.EmpNif = e.NifEmpresa;
    r.EmpTelefon = e.TelefonoEmpresa;
    r.EmpEmail = e.EmailEmpresa;
    r.EmpDirTipus = e.ViaEmpresa;
    r.EmpDirNom = e.DireccionEmpresa;
    r.EmpDirNum = e.NumEmpresa;
    // Staircase, floor and door become one text. For example, "A", "3" and "2" give "A 3-2", and
    // empty parts keep their separators, so an empty staircase gives " 3-2".
    r.EmpDirPis =
        e.EscaleraEmpresa + QLatin1Char(' ') + e.PisoEmpresa + QLatin1Char('-') + e.PuertaEmpresa;
    r.EmpDirCP = e.CodigoPostalEmpresa;
    r.EmpDirPoblacio = e.PoblacionEmpresa;
}

void takeTechnician() {
    auto& r = RegVehiclesEsbarjo;
    // The technician number comes from the global IdTecnico, and the name and NIF from RegTecnico.
    r.TecId = IdTecnico;
    r.TecNomCognom = RegTecnico.NombreTecnico;
    r.TecNif = RegTecnico.NifTecnico;
}

void addHeadAndHolder(DataForm* form, VehicleHolder* holder, QBoxLayout* column) {
    auto* header = new QHBoxLayout;
    header->addStretch();
    header->addWidget(FormControls::label(form, QStringLiteral("DATA"), true));
    header->addWidget(form->dateBox());
    // The form's own date box and number label are moved into this header and sized here.
    form->dateBox()->setFixedWidth(90);
    header->addSpacing(20);
    header->addWidget(FormControls::label(form, QStringLiteral("Projecte Nº"), true));
    header->addWidget(form->numberLabel());
    form->numberLabel()->setMinimumWidth(60);
    column->addLayout(header);

    auto* client = new QGridLayout;
    // The holder places its own client controls in this grid, and the address controls in the next
    // one.
    holder->addHolderTo(client);
    column->addWidget(group(form, QStringLiteral("Client"), client));
    auto* address = new QGridLayout;
    holder->addAddressTo(address);
    column->addWidget(group(form, QStringLiteral("Direcció"), address));
}

} // namespace VehicleFormParts
