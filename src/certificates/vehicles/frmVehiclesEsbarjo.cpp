/*
 * Builds the data form for the recreational vehicle installation certificate and binds its
 * controls to RegVehiclesEsbarjo. The constructor lays out a left column (head, holder,
 * declaration) and a right column (appliance rows, design power, pressures, documents, buttons).
 * It then registers the bindings that load and store each part and the rules checked on
 * acceptance, connects the two buttons and calls load. The appliance rows map slot by slot onto
 * the record's Dec* arrays. Storing recomputes the design power from the rows through
 * VehiclePower, so DecPotDiss never comes from the box's text.
 */
#include "certificates/vehicles/frmVehiclesEsbarjo.h"

#include "certificates/shared/FormControls.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/TypingLimit.h"
#include "certificates/vehicles/RegVehiclesEsbarjo.h"
#include "certificates/vehicles/VehicleFormParts.h"
#include "certificates/vehicles/VehicleHolder.h"
#include "certificates/vehicles/VehiclePower.h"
#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/Messages.h"
#include "reports/InfoWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

using namespace FormControls;

namespace {

// The empty first entry lets both pressure lists offer a blank choice, which the acceptance rules
// then refuse.
const QStringList kPressures = {QString(),
                                QStringLiteral("0,03 bar"),
                                QStringLiteral("0,05 bar"),
                                QStringLiteral("0,065 bar"),
                                QStringLiteral("0,56 bar"),
                                QStringLiteral("1,1 bar"),
                                QStringLiteral("4 bar"),
                                QStringLiteral("5 bar"),
                                QStringLiteral("7,1 bar")};

// Every row's control in a column gets the same object name, so the "Index" property is what tells
// the rows apart.
template <typename T> T* indexed(T* control, int index) {
    control->setProperty("Index", index);
    return control;
}

const QString kPowerHeading = QStringLiteral("Potència nominal");
const QString kQuantityHeading = QStringLiteral("Quantitat");
// Quantities are 16-bit in the record.
constexpr double kMaxQuantity = std::numeric_limits<std::int16_t>::max();

// A row's quantity, a whole number (halves to even); 0 when empty or no
// quantity it can hold.
std::int16_t quantityOf(const QLineEdit* box) {
    // read refuses text that is not a whole number up to kMaxQuantity, which keeps the cast within
    // int16_t. For example, "3" gives 3, while "40000" and "abc" give 0.
    return static_cast<std::int16_t>(
        NumberEntry::read(box->text(), NumberEntry::Kind::Whole, kMaxQuantity).value_or(0));
}

} // namespace

const QString frmVehiclesEsbarjo::kCaption =
    QStringLiteral("CERTIFICAT D'INSTAL·LACIÓ INDIVIDUAL DE VEHICLES D'ESBARJO");

frmVehiclesEsbarjo::frmVehiclesEsbarjo()
    : DataForm(TipoVehiclesEsbarjo, QStringLiteral("frmVehiclesEsbarjo"), kCaption),
      m_holder(new VehicleHolder(this)) {
    // The DataForm's own date box and number label take the names of the record fields they show.
    dateBox()->setObjectName(QStringLiteral("txtProData"));
    numberLabel()->setObjectName(QStringLiteral("lblProId"));
    // The id list stays hidden, but VehicleHolder still keeps its index in step with the name
    // list.
    m_holder->cmbCliId()->setVisible(false);

    auto* page = new QHBoxLayout(this);
    // SetFixedSize sizes the window to its contents, so it cannot be resized.
    page->setSizeConstraint(QLayout::SetFixedSize);
    page->addWidget(buildLeft(), 0, Qt::AlignTop);
    page->addWidget(buildRight(), 0, Qt::AlignTop);

    auto& r = RegVehiclesEsbarjo;
    // The three lambdas are load, store and the check for refused numbers. The row widgets are
    // added to this binding after the call.
    ControlBinding rows = Bind::custom(
        {},
        [this, &r] {
            for (int i = 0; i < m_rows.size(); ++i) {
                const auto s = static_cast<std::size_t>(i);
                // A zero quantity or power loads as an empty box, so an unused slot looks blank.
                // For example, DecPotNom 0 shows "".
                m_rows[i].quantitat->setText(r.DecQuantitat[s] ? QString::number(r.DecQuantitat[s])
                                                               : QString());
                m_rows[i].potencia->setText(r.DecPotNom[s] ? numberText(r.DecPotNom[s])
                                                           : QString());
                m_rows[i].aparell->setEditText(r.DecAparell[s]);
                m_rows[i].envas->setText(r.DecEnvas[s]);
            }
        },
        [this, &r] {
            for (int i = 0; i < m_rows.size(); ++i) {
                const auto s = static_cast<std::size_t>(i);
                // Each slot's position is its row index, the same DecPosicio 0..8 that the
                // individual-certificate sheet queries one position at a time.
                r.DecPosicio[s] = static_cast<std::int16_t>(i);
                // The form refused any text that is no number first.
                r.DecQuantitat[s] = quantityOf(m_rows[i].quantitat);
                // A power that cannot be read is stored as 0.
                r.DecPotNom[s] =
                    NumberEntry::read(m_rows[i].potencia->text(), NumberEntry::Kind::Decimal)
                        .value_or(0);
                r.DecAparell[s] = m_rows[i].aparell->currentText();
                r.DecEnvas[s] = m_rows[i].envas->text();
            }
        },
        [this] {
            QList<NumberEntry::Box> boxes;
            // Boxes are listed in row order, with power before quantity, so the check meets the
            // topmost row's power box first.
            for (int i = 0; i < m_rows.size(); ++i) {
                boxes.append({m_rows[i].potencia, NumberEntry::rowLabel(kPowerHeading, i)});
                boxes.append({m_rows[i].quantitat, NumberEntry::rowLabel(kQuantityHeading, i),
                              NumberEntry::Kind::Whole, kMaxQuantity});
            }
            return NumberEntry::firstRefused(boxes);
        });
    for (const Row& row : m_rows)
        rows.widgets << row.aparell << row.potencia << row.envas << row.quantitat;
    // The option groups fall back when the stored code is outside the group. For example, DecHaver
    // 0 ticks option 2 ("Ampliat"), and DecVehicle 0 ticks "Caravana".
    bind({
        m_holder->binding(),
        VehicleFormParts::binding(m_haver, r.DecHaver, 2),
        VehicleFormParts::binding(m_vehicle, r.DecVehicle, 0),
        VehicleFormParts::vehicleTextsBinding(m_vehicleTexts),
        rows,
        Bind::custom(
            {m_cmdSumarPotencies},
            [this, &r] { m_txtDecPotDiss->setText(numberText(r.DecPotDiss)); },
            // Whatever the box shows, the rows as they stand now.
            [this, &r] { r.DecPotDiss = showDesignPower(nullptr); }),
        Bind::editText(m_cmbDecPressio, r.DecPressio),
        Bind::editText(m_cmbCerPressio, r.CerPressio),
        Bind::widgets({m_cmdInfo}),
        Bind::check(m_chkCerCroquis, r.CerCroquis),
        Bind::check(m_chkCerAltra, r.CerAltra),
        Bind::text(m_txtCerAltraText, r.CerAltraText),
        Bind::date(dateBox(), r.ProData),
    });

    // The rules are registered in this order, from the holder down to the test pressure.
    require([this] { return m_holder->hasHolder(); },
            QStringLiteral("Falta seleccionar el Titular."));
    require([this] { return m_haver->anyChosen(); },
            QStringLiteral("Falta marcar alguna de les opcions: Haver realitzat, Modificat, "
                           "Ampliat o Revisat."));
    require([this] { return m_vehicle->anyChosen(); },
            QStringLiteral("Falta marcar el tipus de Vehicle."));
    // With no quantity typed, the user is asked whether to go on, with "No" as the default button.
    // Only "Yes" lets acceptance continue.
    check([this] {
        return anyQuantity() ||
               MsgBox(QStringLiteral("No hi ha cap aparell, vol continuar?"),
                      MsgStyle::vbYesNo + MsgStyle::vbInformation + MsgStyle::vbDefaultButton2,
                      QStringLiteral("Info")) == MsgAnswer::vbYes;
    });
    require([this] { return !m_cmbDecPressio->currentText().isEmpty(); },
            QStringLiteral("Falta la pressió d'alimentació."));
    require([this] { return !m_cmbCerPressio->currentText().isEmpty(); },
            QStringLiteral("Falta la pressió de les proves de resistència mecànica i "
                           "estanquitat."));

    connect(m_cmdSumarPotencies, &QPushButton::clicked, this,
            &frmVehiclesEsbarjo::cmdSumarPotencies_Click);
    // The info button opens the pressure comparison, with this form as the parent.
    connect(m_cmdInfo, &QPushButton::clicked, this, [this] { MostrarComparativaPressions(this); });
    // load comes last, once every control, binding and rule exists, so the record is shown in the
    // finished form.
    load();
}

QWidget* frmVehiclesEsbarjo::buildLeft() {
    auto* left = new QWidget(this);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);

    VehicleFormParts::addHeadAndHolder(this, m_holder, column);

    // The option order fixes the stored codes: option i is code i+1, so "Revisat" is stored as 4.
    m_haver = new OptionGroup(this, {{QStringLiteral("optRealitzat"), QStringLiteral("Realitzat")},
                                     {QStringLiteral("optModificat"), QStringLiteral("Modificat")},
                                     {QStringLiteral("optAmpliat"), QStringLiteral("Ampliat")},
                                     {QStringLiteral("optRevisat"), QStringLiteral("Revisat")}});
    m_vehicle = new OptionGroup(
        this, {{QStringLiteral("optCaravana"), QStringLiteral("Caravana")},
               {QStringLiteral("optAutocaravana"), QStringLiteral("Autocaravana")},
               {QStringLiteral("optResidenciaMobil"), QStringLiteral("Residència Mòbil")}});
    auto* declaration = new QGridLayout;
    declaration->addWidget(label(this, QStringLiteral("DECLARA Haver:"), true), 0, 0);
    declaration->addWidget(m_haver, 0, 1);
    declaration->addWidget(
        label(this, QStringLiteral("Tipus de vehicle habitable d'esbarjo"), true), 1, 0);
    declaration->addWidget(m_vehicle, 1, 1);
    // The seven vehicle boxes take grid rows from 2 on, below the two option rows.
    m_vehicleTexts = VehicleFormParts::addVehicleTexts(this, declaration, 2);
    declaration->setColumnStretch(1, 1);
    column->addWidget(VehicleFormParts::group(this, QStringLiteral("Declaració"), declaration));
    column->addStretch();
    return left;
}

QWidget* frmVehiclesEsbarjo::buildRight() {
    auto* right = new QWidget(this);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    const QStringList headings = {QStringLiteral("Tipus d'aparell instal·lat"), kPowerHeading,
                                  QStringLiteral("Tipus envàs"), kQuantityHeading};
    for (int c = 0; c < headings.size(); ++c)
        grid->addWidget(label(this, headings[c], true), 0, c, Qt::AlignCenter);
    // One row per record slot, placed at grid row i+1 below the headings. The first row's
    // container box takes 50 characters and the others take 15.
    for (int i = 0; i < VehiclesEsbarjoRecord::kSlots; ++i) {
        Row row{indexed(editableList(this, QStringLiteral("cmbDecAparell")), i),
                indexed(lineEdit(this, QStringLiteral("txtDecPotNom"), 0, Qt::AlignCenter), i),
                indexed(lineEdit(this, QStringLiteral("txtDecEnvas"), i == 0 ? 50 : 15,
                                 Qt::AlignCenter),
                        i),
                indexed(lineEdit(this, QStringLiteral("txtDecQuantitat"), 0, Qt::AlignCenter), i)};
        row.aparell->setMinimumWidth(230);
        // The appliance list is editable, so its line edit gets a 50-character limit.
        row.aparell->setValidator(new TypingLimit(50, row.aparell->lineEdit()));
        AplicarComaDecimal(row.potencia);
        row.potencia->setFixedWidth(80);
        row.envas->setFixedWidth(130);
        row.quantitat->setFixedWidth(70);
        grid->addWidget(row.aparell, i + 1, 0);
        grid->addWidget(row.potencia, i + 1, 1);
        grid->addWidget(row.envas, i + 1, 2);
        grid->addWidget(row.quantitat, i + 1, 3);
        m_rows << row;
    }
    m_cmdSumarPotencies =
        button(this, QStringLiteral("cmdSumarPotencies"), QStringLiteral("Sumar kW"));
    // m_label2 shows "Suma = " until showDesignPower replaces it with the note, which is empty at
    // 30 kW or less.
    m_label2 = label(this, QStringLiteral("Suma = "), false, QStringLiteral("Label2"));
    m_label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtDecPotDiss = lineEdit(this, QStringLiteral("txtDecPotDiss"), 0, Qt::AlignRight);
    // The design power box is read-only and is filled only by load and by showDesignPower.
    m_txtDecPotDiss->setReadOnly(true);
    m_txtDecPotDiss->setFixedWidth(90);
    QFont bold = m_txtDecPotDiss->font();
    bold.setBold(true);
    m_txtDecPotDiss->setFont(bold);
    auto* power = new QHBoxLayout;
    power->addWidget(label(this, QStringLiteral("Potència de disseny"), true));
    power->addWidget(m_cmdSumarPotencies);
    power->addWidget(m_label2, 1);
    power->addWidget(m_txtDecPotDiss);
    power->addWidget(label(this, QStringLiteral("kW")));
    auto* appliances = new QVBoxLayout;
    appliances->addLayout(grid);
    appliances->addLayout(power);
    column->addWidget(VehicleFormParts::group(this, QStringLiteral("Aparells"), appliances));

    m_cmbDecPressio = editableList(this, QStringLiteral("cmbDecPressio"));
    m_cmbCerPressio = editableList(this, QStringLiteral("cmbCerPressio"));
    // Both pressure lists get the same entries and a 10-character limit on typed text.
    for (QComboBox* combo : {m_cmbCerPressio, m_cmbDecPressio}) {
        combo->addItems(kPressures);
        combo->setValidator(new TypingLimit(10, combo->lineEdit()));
        combo->setFixedWidth(110);
    }
    m_cmdInfo = infoButton(this, QStringLiteral("cmdInfo"));
    auto* pressures = new QGridLayout;
    pressures->addWidget(label(this, QStringLiteral("Pressió d'alimentació")), 0, 0);
    pressures->addWidget(m_cmbDecPressio, 0, 1);
    pressures->addWidget(label(this, QStringLiteral("Les proves s'han realitzat a una pressió de")),
                         1, 0);
    pressures->addWidget(m_cmbCerPressio, 1, 1);
    pressures->addWidget(label(this, QStringLiteral("bar")), 1, 2);
    pressures->addWidget(m_cmdInfo, 1, 3);
    pressures->setColumnStretch(4, 1);
    column->addWidget(VehicleFormParts::group(this, QStringLiteral("Certificat"), pressures));

    m_chkCerCroquis =
        checkBox(this, QStringLiteral("chkCerCroquis"),
                 QStringLiteral("Croquis o plànol de la instal·lació receptora individual"));
    m_chkCerAltra =
        checkBox(this, QStringLiteral("chkCerAltra"), QStringLiteral("Altra documentació:"));
    m_txtCerAltraText = memo(this, QStringLiteral("txtCerAltraText"), 100);
    m_txtCerAltraText->setFixedHeight(40);
    auto* documents = new QVBoxLayout;
    documents->addWidget(m_chkCerCroquis);
    documents->addWidget(m_chkCerAltra);
    documents->addWidget(m_txtCerAltraText);
    column->addWidget(VehicleFormParts::group(
        this, QStringLiteral("I acompanya la següent documentació:"), documents));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(acceptButton());
    buttons->addWidget(cancelButton());
    column->addLayout(buttons);
    column->addStretch();
    return right;
}

void frmVehiclesEsbarjo::fillLists() {
    Db::Error error;
    if (!m_holder->fillLists(&error))
        noteFailure(error);
    const Db::Rows types =
        Db::query(QStringLiteral("SELECT tipus FROM TipusAparell ORDER BY tipus"));
    if (!types.ok())
        noteFailure(types.error());
    // Every row gets the full type list. Index -1 then leaves no appliance chosen until load sets
    // the edit text.
    for (const Row& row : std::as_const(m_rows)) {
        for (int i = 0; i < types.count(); ++i)
            row.aparell->addItem(types.value(i, QStringLiteral("tipus")).toString());
        row.aparell->setCurrentIndex(-1);
    }
}

void frmVehiclesEsbarjo::prepareNew() {
    // A new certificate starts with "Realitzat" and "Caravana" ticked, and it takes the company
    // data as loaded now.
    m_haver->option(0)->setChecked(true);
    m_vehicle->option(0)->setChecked(true);
    VehicleFormParts::takeCompanySnapshot();
}

void frmVehiclesEsbarjo::afterCopy() {
    // After a copy, the certificate takes the technician in hand now.
    VehicleFormParts::takeTechnician();
}

bool frmVehiclesEsbarjo::anyQuantity() const {
    // Any quantity text counts, even "0" or text that is no number.
    for (const Row& row : m_rows)
        if (!row.quantitat->text().isEmpty())
            return true;
    return false;
}

// Gives one power per row, in row order. An unreadable power gives 0 with no failure. A power with
// an empty quantity gives 0 and sets *failed when failed is not null. Otherwise the result is
// quantity times power, so power 2,5 with quantity 3 gives 7.5.
QList<double> frmVehiclesEsbarjo::rowPowers(bool* failed) const {
    QList<double> powers;
    for (const Row& row : m_rows) {
        double power = 0;
        if (!readNumber(row.potencia->text(), &power)) {
            powers << 0.0; // no power: the row counts 0
            continue;
        }
        if (row.quantitat->text().isEmpty()) {
            if (failed)
                *failed = true;
            powers << 0.0;
            continue;
        }
        powers << quantityOf(row.quantitat) * power;
    }
    return powers;
}

double frmVehiclesEsbarjo::showDesignPower(bool* failed) {
    // The note replaces the "Suma = " caption, and the box shows the design power, with the 1.1
    // increase above 30 kW.
    const VehiclePower::Result result = VehiclePower::calculate(rowPowers(failed));
    m_label2->setText(result.note);
    m_txtDecPotDiss->setText(numberText(result.design));
    return result.design;
}

void frmVehiclesEsbarjo::cmdSumarPotencies_Click() {
    bool failed = false;
    showDesignPower(&failed);
    // Error 13 is shown only when some row has a power but no quantity. The sum is still shown,
    // with that row counted as 0.
    if (failed)
        MostrarError(windowTitle(), 13, QStringLiteral("No coinciden los tipos"));
}
