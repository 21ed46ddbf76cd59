/*
 * Manages the holder combo, its hidden id list, and the NIF and representative boxes of a data
 * form, and moves their values to and from the project record. The two combos are filled together,
 * so one index names a holder in cboTitular and its IdCliente in cboIdTitular. holderChosen
 * follows that index to read the customer row and fill the NIF, address and representative.
 * Members points at the record members a form stores; show and copy touch only the non-null ones,
 * and the bindings wrap them for DataForm. m_idTitular carries the chosen id from choosing to
 * copying.
 */
#include "certificates/shared/HolderBlock.h"

#include "certificates/shared/AddressBlock.h"
#include "certificates/shared/CustomerFields.h"
#include "certificates/shared/FormControls.h"
#include "common/Combos.h"
#include "common/Globals.h"
#include "common/Messages.h"
#include "common/WindowRegistry.h"
#include "masterdata/ComboFillers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The block is a QObject child of the form, and every control is created as the form's child, so
// they are all deleted with the form.
HolderBlock::HolderBlock(QWidget* form, AddressBlock* address)
    : QObject(form), m_form(form), m_address(address),
      m_lbTitular(
          FormControls::label(form, QStringLiteral("Titular"), true, QStringLiteral("lbTitular"))),
      m_cboTitular(FormControls::list(form, QStringLiteral("cboTitular"))),
      m_cboIdTitular(FormControls::list(form, QStringLiteral("cboIdTitular"))),
      m_cmdAddTitular(
          FormControls::button(form, QStringLiteral("cmdAddTitular"), QStringLiteral("+"))),
      m_txtNif(FormControls::lineEdit(form, QStringLiteral("txtNif"), 50, Qt::AlignCenter)),
      m_txtNomRepre(FormControls::lineEdit(form, QStringLiteral("txtNomRepre"), 50)),
      m_txtDniRepre(FormControls::lineEdit(form, QStringLiteral("txtDniRepre"), 50)) {
    FormControls::holderColour(m_cboTitular);
    FormControls::holderColour(m_txtNif);
    // The NIF comes only from the chosen customer's row, so it cannot be typed.
    m_txtNif->setReadOnly(true);
    // The id list only partners cboTitular by index and is never shown.
    m_cboIdTitular->setVisible(false);
    m_cmdAddTitular->setToolTip(QStringLiteral("Afegir Client"));
    connect(m_cboTitular, &QComboBox::currentIndexChanged, this, &HolderBlock::holderChosen);
    connect(m_cmdAddTitular, &QPushButton::clicked, this, &HolderBlock::addHolder);
    // Checked once, at construction: "+" works only when the registry has a customer window kind
    // for any type.
    m_cmdAddTitular->setEnabled(
        WindowRegistry::has(WindowRegistry::kAnyType, WindowRegistry::Kind::CustomerWindow));
}

bool HolderBlock::hasHolder() const {
    return !m_cboTitular->currentText().isEmpty();
}

// Signals are blocked while refilling, so holderChosen does not run for each intermediate index.
// The blocker releases them on return.
bool HolderBlock::fillLists(Db::Error* error) {
    const QSignalBlocker block(m_cboTitular);
    return LlenarComboTitulares(m_cboTitular, m_cboIdTitular, Db::cn(), error);
}

void HolderBlock::clearHolderBoxes() {
    m_txtNif->clear();
    m_address->clearForHolder();
    m_txtNomRepre->clear();
    m_txtDniRepre->clear();
}

void HolderBlock::holderChosen() {
    // An empty current text covers no current entry, e.g. after a refill. The flag decides whether
    // typed boxes are kept.
    if (!hasHolder()) {
        if (m_clearsBoxesWithoutHolder)
            clearHolderBoxes();
        return;
    }
    // The hidden list is moved to the same index, and the id is read from its text; text that is
    // not a number gives 0.
    const int index = m_cboTitular->currentIndex();
    m_cboIdTitular->setCurrentIndex(index);
    m_idTitular = m_cboIdTitular->currentText().toInt();
    // The record's Cliente is set on choosing, not in copy().
    RegProyecto.Cliente = m_cboTitular->currentText();
    Db::Error error;
    // Errors from the query and from showCustomer are collected into one message, shown with the
    // form's title. The boxes are filled only when exactly one customer row matches.
    const Db::Rows customer =
        Db::query(QStringLiteral("SELECT * FROM Clientes WHERE IdCliente = ?"), {m_idTitular});
    if (!customer.ok())
        error = customer.error();
    if (customer.count() == 1) {
        m_address->showCustomer(customer, &error);
        m_txtNif->setText(customer.value(QStringLiteral("dni")).toString());
        // The representative defaults to the holder, overwriting whatever was typed there.
        m_txtNomRepre->setText(RegProyecto.Cliente);
        m_txtDniRepre->setText(m_txtNif->text());
    }
    if (error.isSet())
        MostrarError(m_form->windowTitle(), error.number, error.description);
}

void HolderBlock::addHolder() {
    // The current holder is remembered before the customer window opens, so the same holder can be
    // chosen again afterwards; -1 means none was chosen.
    m_idTitular = hasHolder() ? m_cboIdTitular->currentText().toInt() : -1;
    CustomerFields::showWindow();
    Db::Error error;
    if (!fillLists(&error))
        MostrarError(m_form->windowTitle(), error.number, error.description);
    // The index is restored with signals blocked, and then holderChosen runs once, explicitly, so
    // the boxes take the customer's data as it is now stored. If the id is no longer listed, the
    // index the refill left stays current.
    for (int i = 0; i < m_cboIdTitular->count(); ++i) {
        if (m_cboIdTitular->itemText(i).toInt() == m_idTitular) {
            const QSignalBlocker block(m_cboTitular);
            m_cboTitular->setCurrentIndex(i);
            break;
        }
    }
    holderChosen();
}

// m_idTitular is set first, so the stored id is kept even if the customer is gone. When
// cboTitular's index changes, holderChosen runs through the connected signal and fills the NIF,
// address and representative from the current customer row.
void HolderBlock::showStored(std::int32_t idCliente) {
    m_idTitular = idCliente;
    SeleccionarCombo(m_cboIdTitular, QString::number(idCliente));
    m_cboTitular->setCurrentIndex(m_cboIdTitular->currentIndex());
}

HolderBlock::Members HolderBlock::Members::of(ProjectRecord& r) {
    Members m;
    // The holder's id goes into the global gIdCliente, not into a member of the record.
    m.IdCliente = &gIdCliente;
    m.NifTitular = &r.NifTitular;
    m.NombreRepre = &r.NombreRepre;
    m.DniRepre = &r.DniRepre;
    m.Provincia = &r.Provincia;
    m.Municipio = &r.Municipio;
    return m;
}

// showStored runs first because holderChosen overwrites the representative with the holder. The
// stored representative is then set over it.
void HolderBlock::show(const Members& m) {
    if (m.IdCliente)
        showStored(*m.IdCliente);
    if (m.NombreRepre)
        m_txtNomRepre->setText(*m.NombreRepre);
    if (m.DniRepre)
        m_txtDniRepre->setText(*m.DniRepre);
}

// m_idTitular may be -1 here. The province and town are queried only when one of them is wanted.
// If the query does not return exactly one row, both members are left as they were.
void HolderBlock::copy(const Members& m) const {
    if (m.IdCliente)
        *m.IdCliente = m_idTitular;
    if (m.NifTitular)
        *m.NifTitular = m_txtNif->text();
    if (m.NombreRepre)
        *m.NombreRepre = m_txtNomRepre->text();
    if (m.DniRepre)
        *m.DniRepre = m_txtDniRepre->text();
    if (!m.Provincia && !m.Municipio)
        return;
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT Provincia, Municipi FROM Clientes WHERE IdCliente = ?"),
                  {m_idTitular});
    if (rows.count() != 1)
        return;
    const QVariant provincia = rows.value(QStringLiteral("Provincia"));
    const QVariant municipi = rows.value(QStringLiteral("Municipi"));
    if (m.Provincia && !provincia.isNull())
        *m.Provincia = provincia.toString();
    if (m.Municipio && !municipi.isNull())
        *m.Municipio = municipi.toString();
}

// The lambdas capture `this` and copies of the member pointers, so the record members must outlive
// the binding.
ControlBinding HolderBlock::binding(const Members& members) {
    return Bind::custom(
        widgets(), [this, members] { show(members); }, [this, members] { copy(members); });
}

// The stored NIF is set after show(), over the current customer's NIF that holderChosen placed in
// the box.
ControlBinding HolderBlock::storedBinding(const Members& members) {
    return Bind::custom(
        widgets(),
        [this, members] {
            show(members);
            if (members.NifTitular)
                m_txtNif->setText(*members.NifTitular);
        },
        [this, members] { copy(members); });
}

// This order is the tab order. The labels and the hidden id list are left out.
QList<QWidget*> HolderBlock::widgets() const {
    return {m_cboTitular, m_cmdAddTitular, m_txtNif, m_txtNomRepre, m_txtDniRepre};
}

void HolderBlock::copyHolder(ProjectRecord& r) const {
    Members m;
    m.IdCliente = &gIdCliente;
    m.NifTitular = &r.NifTitular;
    copy(m);
}

void HolderBlock::copyCustomerRegion(ProjectRecord& r) const {
    Members m;
    m.Provincia = &r.Provincia;
    m.Municipio = &r.Municipio;
    copy(m);
}

void HolderBlock::copyRepresentative(ProjectRecord& r) const {
    Members m;
    m.NombreRepre = &r.NombreRepre;
    m.DniRepre = &r.DniRepre;
    copy(m);
}

void HolderBlock::showRepresentative(const ProjectRecord& r) {
    // Showing only reads the members.
    Members m;
    m.NombreRepre = const_cast<QString*>(&r.NombreRepre);
    m.DniRepre = const_cast<QString*>(&r.DniRepre);
    show(m);
}

// Row 0 holds the title and row 1 the holder, with the hidden id list in column 5. Rows 2 and 3
// hold the representative. Column 1 stretches, so the name combo takes the spare width.
void HolderBlock::layOut(QVBoxLayout* page, QWidget* title, QWidget* representative) const {
    using FormControls::label;
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(label(m_form, QStringLiteral("Nom")), 1, 0);
    grid->addWidget(m_cboTitular, 1, 1);
    grid->addWidget(m_cmdAddTitular, 1, 2);
    grid->addWidget(label(m_form, QStringLiteral("NIF / NIE")), 1, 3);
    grid->addWidget(m_txtNif, 1, 4);
    grid->addWidget(m_cboIdTitular, 1, 5);
    grid->addWidget(representative, 2, 0, 1, 2);
    grid->addWidget(label(m_form, QStringLiteral("Nom")), 3, 0);
    grid->addWidget(m_txtNomRepre, 3, 1, 1, 2);
    grid->addWidget(label(m_form, QStringLiteral("NIF / NIE")), 3, 3);
    grid->addWidget(m_txtDniRepre, 3, 4);
    grid->setColumnStretch(1, 1);
}
