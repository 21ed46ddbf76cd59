/*
 * Creates the holder and address controls on the given form and keeps them in step with
 * RegVehiclesEsbarjo: show copies the record into the controls and copy writes them back, and both
 * are reached through the ControlBinding from binding. Choosing a name in cmbCliNom selects the
 * same index in cmbCliId, and that item's number keys the Clientes query that fills the NIF and
 * address boxes and the record's contacts. m_idCliente carries the chosen customer's id between
 * holderChosen, addHolder, show and copy. The lists must be filled by fillLists before show can
 * find the stored holder.
 */
#include "certificates/vehicles/VehicleHolder.h"

#include "certificates/shared/CustomerFields.h"
#include "certificates/shared/FormControls.h"
#include "certificates/vehicles/RegVehiclesEsbarjo.h"
#include "common/Combos.h"
#include "common/Messages.h"
#include "common/WindowRegistry.h"
#include "masterdata/ComboFillers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace FormControls;

VehicleHolder::VehicleHolder(QWidget* form)
    : QObject(form), m_form(form), m_cmbCliNom(list(form, QStringLiteral("cmbCliNom"))),
      m_cmbCliId(list(form, QStringLiteral("cmbCliId"))),
      m_cmdCliAfegir(button(form, QStringLiteral("cmdCliAfegir"), QStringLiteral("+"))),
      m_txtCliNif(lineEdit(form, QStringLiteral("txtCliNif"), 10, Qt::AlignCenter)),
      m_cmbDirVia(list(form, QStringLiteral("cmbDirVia"))),
      m_txtDirNom(lineEdit(form, QStringLiteral("txtDirNom"), 50)),
      m_txtDirNum(lineEdit(form, QStringLiteral("txtDirNum"), 10)),
      m_txtDirPis(lineEdit(form, QStringLiteral("txtDirPis"), 20)),
      m_txtDirCP(lineEdit(form, QStringLiteral("txtDirCP"), 10)),
      m_txtDirPoblacio(lineEdit(form, QStringLiteral("txtDirPoblacio"), 30)) {
    // The NIF box is never typed into; it changes only through holderChosen or show, and until
    // then it shows this fixed text.
    m_txtCliNif->setReadOnly(true);
    m_txtCliNif->setText(QStringLiteral("B88888888B"));
    m_cmbCliNom->setMinimumWidth(320);
    m_cmdCliAfegir->setToolTip(QStringLiteral("Afegir Client"));
    m_cmdCliAfegir->setFixedWidth(30);
    // "+" is usable only when WindowRegistry::has reports a customer window for any type.
    m_cmdCliAfegir->setEnabled(
        WindowRegistry::has(WindowRegistry::kAnyType, WindowRegistry::Kind::CustomerWindow));
    // currentIndexChanged also fires on changes made in code, which is why the list refills block
    // this combo's signals.
    connect(m_cmbCliNom, &QComboBox::currentIndexChanged, this, &VehicleHolder::holderChosen);
    connect(m_cmdCliAfegir, &QPushButton::clicked, this, &VehicleHolder::addHolder);
    connect(m_txtDirCP, &QLineEdit::textChanged, this, &VehicleHolder::postalCodeChanged);
}

bool VehicleHolder::fillLists(Db::Error* error) {
    // Blocking keeps the refill from running holderChosen, with its customer query, for each index
    // change the fill causes.
    const QSignalBlocker block(m_cmbCliNom);
    bool ok = LlenarComboTitulares(m_cmbCliNom, m_cmbCliId, Db::cn(), error);
    // The street types in name order, as the list is sorted.
    ok = LlenarComboVias(m_cmbDirVia, ok ? error : nullptr) && ok;
    return ok;
}

bool VehicleHolder::hasHolder() const {
    // A holder counts as chosen whenever a name is shown, whatever its id.
    return !m_cmbCliNom->currentText().isEmpty();
}

// Row 0 holds the name, "+" and the id list together in column 1, which takes the spare width. The
// NIF caption and box sit after it.
void VehicleHolder::addHolderTo(QGridLayout* grid) {
    grid->addWidget(label(m_form, QStringLiteral("Nom")), 0, 0);
    auto* holder = new QHBoxLayout;
    holder->addWidget(m_cmbCliNom, 1);
    holder->addWidget(m_cmdCliAfegir);
    holder->addWidget(m_cmbCliId);
    grid->addLayout(holder, 0, 1);
    grid->addWidget(label(m_form, QStringLiteral("NIF / NIE")), 0, 2);
    grid->addWidget(m_txtCliNif, 0, 3);
    m_txtCliNif->setFixedWidth(110);
    grid->setColumnStretch(1, 1);
}

void VehicleHolder::addAddressTo(QGridLayout* grid) {
    // Each caption over its box, in two rows: the street's name and the town
    // take the room that is left, the postal code is as wide as its limit.
    struct Cell {
        QString caption;
        QWidget* box;
        int column;
        int span;
    };
    const QList<QList<Cell>> rows = {
        {{QStringLiteral("Tipus de via"), m_cmbDirVia, 0, 1},
         {QStringLiteral("Nom de la via"), m_txtDirNom, 1, 2},
         {QStringLiteral("Número"), m_txtDirNum, 3, 1}},
        {{QStringLiteral("Escala/Pis/Porta"), m_txtDirPis, 0, 1},
         {QStringLiteral("Codi Postal"), m_txtDirCP, 1, 1},
         {QStringLiteral("Població"), m_txtDirPoblacio, 2, 2}},
    };
    for (int r = 0; r < rows.size(); ++r) {
        for (const Cell& cell : rows[r]) {
            // Each row r of cells takes two grid rows: captions in r*2 and boxes in r*2+1. For
            // example, "Codi Postal" is at grid row 2 and its box at row 3, column 1.
            grid->addWidget(label(m_form, cell.caption), r * 2, cell.column, 1, cell.span);
            grid->addWidget(cell.box, r * 2 + 1, cell.column, 1, cell.span);
        }
    }
    fitCharacters(m_txtDirCP, 10);
    grid->setColumnStretch(2, 1);
}

void VehicleHolder::holderChosen() {
    // An empty name means nothing is chosen, so the boxes keep their text. The two lists share
    // indexes, so the name's index picks its id.
    if (m_cmbCliNom->currentText().isEmpty())
        return;
    m_cmbCliId->setCurrentIndex(m_cmbCliNom->currentIndex());
    m_idCliente = m_cmbCliId->currentText().toInt();
    const Db::Rows customer =
        Db::query(QStringLiteral("SELECT * FROM Clientes WHERE IdCliente = ?"), {m_idCliente});
    // A failed query is reported. The fields change only when exactly one customer row comes back,
    // so no row or several rows leave everything as it was.
    if (!customer.ok())
        MostrarError(m_form->windowTitle(), customer.error().number, customer.error().description);
    if (customer.count() != 1)
        return;
    auto& r = RegVehiclesEsbarjo;
    // The street type goes into the record as well as the combo, which lets show put the stored
    // type back afterwards.
    r.CliDirTipus = CustomerFields::streetTypeName(customer.value(QStringLiteral("tipusvia")));
    SeleccionarCombo(m_cmbDirVia, r.CliDirTipus);
    m_txtCliNif->setText(CustomerFields::text(customer, QStringLiteral("dni")));
    m_txtDirNom->setText(CustomerFields::text(customer, QStringLiteral("direccion")));
    m_txtDirNum->setText(CustomerFields::text(customer, QStringLiteral("numero")));
    // The box is built as "escalera piso-puerta". For example, "A", "3" and "2" give "A 3-2".
    // Empty columns still leave the space and the hyphen, giving " -".
    m_txtDirPis->setText(CustomerFields::text(customer, QStringLiteral("escalera")) +
                         QLatin1Char(' ') + CustomerFields::text(customer, QStringLiteral("piso")) +
                         QLatin1Char('-') +
                         CustomerFields::text(customer, QStringLiteral("puerta")));
    m_txtDirCP->setText(CustomerFields::text(customer, QStringLiteral("codigopostal")));
    m_txtDirPoblacio->setText(CustomerFields::text(customer, QStringLiteral("poblacion")));
    // The contacts have no boxes on the form, so they go straight into the record.
    r.CliTelefon = CustomerFields::text(customer, QStringLiteral("telefono"));
    r.CliMobil = CustomerFields::text(customer, QStringLiteral("movil"));
    r.CliEmail = CustomerFields::text(customer, QStringLiteral("email"));
    r.CliWeb = CustomerFields::text(customer, QStringLiteral("web"));
}

void VehicleHolder::addHolder() {
    // The current holder's id is remembered (-1 with no name shown) so that the same customer can
    // be found again in the refilled lists.
    const std::int32_t chosen =
        m_cmbCliNom->currentText().isEmpty() ? -1 : m_cmbCliId->currentText().toInt();
    CustomerFields::showWindow();
    Db::Error error;
    {
        const QSignalBlocker block(m_cmbCliNom);
        if (!LlenarComboTitulares(m_cmbCliNom, m_cmbCliId, Db::cn(), &error))
            MostrarError(m_form->windowTitle(), error.number, error.description);
        // The match is by id, not by name, so a customer renamed in the customer window is still
        // found. With signals blocked, choosing it here runs nothing.
        for (int i = 0; i < m_cmbCliId->count(); ++i) {
            if (m_cmbCliId->itemText(i).toInt() == chosen) {
                m_cmbCliNom->setCurrentIndex(i);
                break;
            }
        }
    }
    // Without a name after the refill, the old id is cleared so that copy does not write it for a
    // holder no longer shown.
    if (!hasHolder())
        m_idCliente = -1;
    // holderChosen runs once here, reloading the chosen customer's current data after any edits
    // made in the customer window.
    holderChosen();
}

void VehicleHolder::postalCodeChanged() {
    // Every edit of the postal code queries the towns. Only a single match fills the town, so an
    // unknown code, or one shared by several towns, leaves the town as typed. A failed query is
    // not reported.
    const Db::Rows towns =
        Db::query(QStringLiteral("SELECT Nombre FROM Poblaciones WHERE IdCodigoPostal = ?"),
                  {m_txtDirCP->text()});
    if (towns.count() == 1)
        m_txtDirPoblacio->setText(towns.value(QStringLiteral("Nombre")).toString().trimmed());
}

void VehicleHolder::show() {
    auto& r = RegVehiclesEsbarjo;
    // Choosing the holder takes the customer's current contact data; the
    // street type stays the one stored with the address below.
    const QString storedVia = r.CliDirTipus;
    m_idCliente = r.CliId;
    SeleccionarCombo(m_cmbCliId, QString::number(r.CliId));
    // When this changes the name's index, holderChosen fires and overwrites the street type, the
    // contacts and the address boxes. The lines below restore the stored street type and address,
    // so only the contacts keep the customer's current values.
    m_cmbCliNom->setCurrentIndex(m_cmbCliId->currentIndex());
    r.CliDirTipus = storedVia;
    m_txtCliNif->setText(r.CliNif);
    // MatchFixedString ignores case. A stored type missing from the list is appended so that it
    // can still be shown and saved again. An empty type leaves the combo's selection as it was.
    int via = m_cmbDirVia->findText(r.CliDirTipus, Qt::MatchFixedString);
    if (via < 0 && !r.CliDirTipus.isEmpty()) {
        m_cmbDirVia->addItem(r.CliDirTipus);
        via = m_cmbDirVia->findText(r.CliDirTipus, Qt::MatchFixedString);
    }
    if (via >= 0)
        m_cmbDirVia->setCurrentIndex(via);
    m_txtDirNom->setText(r.CliDirNom);
    m_txtDirNum->setText(r.CliDirNum);
    m_txtDirPis->setText(r.CliDirPis);
    m_txtDirCP->setText(r.CliDirCP);
    m_txtDirPoblacio->setText(r.CliDirPoblacio);
}

void VehicleHolder::copy() const {
    auto& r = RegVehiclesEsbarjo;
    // The id comes from m_idCliente, not from cmbCliId, so it is -1 when addHolder found no
    // holder. The street type is whatever text the combo shows.
    r.CliId = m_idCliente;
    r.CliNom = m_cmbCliNom->currentText();
    r.CliNif = m_txtCliNif->text();
    r.CliDirTipus = m_cmbDirVia->currentText();
    r.CliDirNom = m_txtDirNom->text();
    r.CliDirNum = m_txtDirNum->text();
    r.CliDirPis = m_txtDirPis->text();
    r.CliDirCP = m_txtDirCP->text();
    r.CliDirPoblacio = m_txtDirPoblacio->text();
}

ControlBinding VehicleHolder::binding() {
    // show and copy become the binding's load and store. The widget list also takes in "+", which
    // has no record field.
    return Bind::custom(
        {m_cmbCliNom, m_cmdCliAfegir, m_txtCliNif, m_cmbDirVia, m_txtDirNom, m_txtDirNum,
         m_txtDirPis, m_txtDirCP, m_txtDirPoblacio},
        [this] { show(); }, [this] { copy(); });
}
