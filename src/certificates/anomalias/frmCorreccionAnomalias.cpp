/*
 * Builds the anomaly-correction data form: the holder, the supply characteristics, two anomaly
 * blocks and the declarations, laid out at a fixed size. bindControls pairs each control with a
 * member of RegCorreccionAnomalias, and the form uses these pairs to move values between the
 * controls and the record. addChecks lists what Acceptar demands. Choosing a holder runs
 * cboTitular_Click, which reads the customer's row into the m_ fields; the holder binding copies
 * those fields into the record. The constructor builds, binds and adds its checks before it calls
 * load().
 */
#include "certificates/anomalias/frmCorreccionAnomalias.h"

#include "certificates/anomalias/DireccionTitular.h"
#include "certificates/anomalias/ProyectoCorreccionAnomalias.h"
#include "certificates/anomalias/RegCorreccionAnomalias.h"
#include "certificates/shared/CustomerFields.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/TypingLimit.h"
#include "common/Combos.h"
#include "common/Globals.h"
#include "common/Messages.h"
#include "common/WindowRegistry.h"
#include "masterdata/ComboFillers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

using namespace FormControls;

namespace {

// An option group stored as the code of its chosen option, 1 onwards (0 for
// none); a stored code outside the group leaves the design choice.
ControlBinding optionCode(OptionGroup* group, std::int16_t& code) {
    // Each option button goes to the binding as one of its controls. The first lambda shows the
    // record in the controls; the second stores the controls into the record.
    QList<QWidget*> controls;
    for (int i = 0; i < group->count(); ++i)
        controls << group->option(i);
    return Bind::custom(
        controls,
        [group, &code] {
            // Codes count from 1, so code 2 checks option(1). A code of 0 or above count() checks
            // nothing and leaves the option that was already on.
            if (code >= 1 && code <= group->count())
                group->option(code - 1)->setChecked(true);
        },
        [group, &code] {
            // Starts at 0, so a group with nothing checked stores 0. The loop stops at the first
            // checked option: if the third is checked, 3 is stored.
            code = 0;
            for (int i = 0; i < group->count() && !code; ++i)
                if (group->option(i)->isChecked())
                    code = static_cast<std::int16_t>(i + 1);
        });
}

// A check box stored -1 when ticked, 0 otherwise; read as non-zero is yes.
ControlBinding yesNo(QCheckBox* box, std::int16_t& member) {
    // Saving normalises the value: a stored 1 loads as ticked and is saved back as -1.
    return Bind::custom(
        {box}, [box, &member] { box->setChecked(member != 0); },
        [box, &member] { member = box->isChecked() ? -1 : 0; });
}

QLabel* bold(QWidget* parent, const QString& text) {
    return label(parent, text, true);
}

} // namespace

const QString frmCorreccionAnomalias::kCaption =
    QStringLiteral("JUSTIFICANT DE CORRECCIÓ D'ANOMALIES EN INSTAL·LACIONS I/O APARELLS A GAS");

// Every control is created in the initialiser list with its object name, so all members exist
// before the body lays them out and binds them.
frmCorreccionAnomalias::frmCorreccionAnomalias()
    : DataForm(
          TipoCorreccionAnomalias, QStringLiteral("frmCorreccionAnomalias"), kCaption,
          {.askSave = true, .savedMessage = {}, .companySnapshot = false, .closeQuestion = {}}),
      m_cboTitular(list(this, QStringLiteral("cboTitular"))),
      m_cboIdTitular(list(this, QStringLiteral("cboIdTitular"))),
      m_cmdAddTitular(button(this, QStringLiteral("cmdAddTitular"), QStringLiteral("+"))),
      m_txtNifDniCif(lineEdit(this, QStringLiteral("txtNifDniCif"), 10, Qt::AlignCenter)),
      m_txtPolissa(lineEdit(this, QStringLiteral("txtPolissa"), 50)),
      m_txtCUPS(lineEdit(this, QStringLiteral("txtCUPS"), 50)),
      m_txtEmpDistri(lineEdit(this, QStringLiteral("txtEmpDistri"), 50)),
      m_txtEmpComer(lineEdit(this, QStringLiteral("txtEmpComer"), 50)),
      m_txtAnomaliaPrincipal(lineEdit(this, QStringLiteral("txtAnomaliaPrincipal"), 50)),
      m_txtCodiAnomalia1(lineEdit(this, QStringLiteral("txtCodiAnomalia1"), 50)),
      m_txtDescripcioAnomalia1(memo(this, QStringLiteral("txtDescripcioAnomalia1"), 100)),
      m_txtAnomaliaSecundaria(lineEdit(this, QStringLiteral("txtAnomaliaSecundaria"), 50)),
      m_txtCodiAnomalia2(lineEdit(this, QStringLiteral("txtCodiAnomalia2"), 50)),
      m_txtDescripcioAnomalia2(memo(this, QStringLiteral("txtDescripcioAnomalia2"), 100)),
      m_chkCorregido(checkBox(this, QStringLiteral("chkCorregido"),
                              QStringLiteral("L'empresa instal·ladora/El servei d'assistència "
                                             "tècnica d'aparells (S.A.T.) manifesta que:"))),
      m_chkVerificado(checkBox(
          this, QStringLiteral("chkVerificado"),
          QStringLiteral("La persona que subscriu ha verificat que les anomalies senyalades, "
                         "les quals van ser detectades en la visita d'inspecció periòdica, han "
                         "sigut corregides.\nEn conseqüència, aquest document complementa "
                         "l'informe d'anomalies en poder de l'usuari o titular, les seves dades "
                         "són:"))),
      m_txtDataExp(lineEdit(this, QStringLiteral("txtDataExp"), 10)),
      m_txtEmes(lineEdit(this, QStringLiteral("txtEmes"), 50)) {
    numberLabel()->setObjectName(QStringLiteral("lblNumPro"));
    // The date of this certificate takes up to 20 characters.
    dateBox()->setValidator(new TypingLimit(20, dateBox()));

    holderColour(m_cboTitular);
    // The hidden id combo runs in step with the holder combo, index for index, and holds each
    // customer's id as text.
    m_cboIdTitular->setVisible(false);
    // The tax id is filled only from the customer row or from the stored record, never by typing.
    m_txtNifDniCif->setReadOnly(true);
    holderColour(m_txtNifDniCif);
    m_cmdAddTitular->setToolTip(QStringLiteral("Afegir Client"));
    // Enabled only when a customer window is registered for some type, because the button opens
    // the customer window.
    m_cmdAddTitular->setEnabled(
        WindowRegistry::has(WindowRegistry::kAnyType, WindowRegistry::Kind::CustomerWindow));
    m_gas = new OptionGroup(this, {{QStringLiteral("optGN"), QStringLiteral("Gas Natural")},
                                   {QStringLiteral("optGLP"), QStringLiteral("GLP canalitzat")}});
    m_carac = new OptionGroup(
        this, {{QStringLiteral("optIndividual"), QStringLiteral("Instal·lació Individual")},
               {QStringLiteral("optComuna"), QStringLiteral("Instal·lació comuna")}});
    m_tipo =
        new OptionGroup(this, {{QStringLiteral("optDomestica"), QStringLiteral("Domèstica")},
                               {QStringLiteral("OptComercial"), QStringLiteral("Comercial")},
                               {QStringLiteral("optIndustrial"), QStringLiteral("Industrial")}});
    // Natural gas, individual and domestic are chosen at design.
    for (OptionGroup* group : {m_gas, m_carac, m_tipo})
        group->option(0)->setChecked(true);

    auto* page = new QVBoxLayout(this);
    // SetFixedSize makes the form take exactly the layout's size hint, so the user cannot resize
    // it.
    page->setSizeConstraint(QLayout::SetFixedSize);
    auto* header = new QHBoxLayout;
    page->addLayout(header);
    header->addStretch();
    header->addWidget(label(this, QStringLiteral("DATA"), true));
    header->addWidget(dateBox());
    header->addSpacing(20);
    header->addWidget(label(this, QStringLiteral("Projecte Nº"), true));
    header->addWidget(numberLabel());
    numberLabel()->setMinimumWidth(60);
    buildHolder(page);
    buildCharacteristics(page);
    buildAnomalies(page);
    buildDeclarations(page);
    bindControls();
    addChecks();

    // Connected before load(), so selecting the stored holder while loading already runs the
    // holder step.
    connect(m_cboTitular, &QComboBox::currentIndexChanged, this,
            &frmCorreccionAnomalias::cboTitular_Click);
    connect(m_cmdAddTitular, &QPushButton::clicked, this,
            &frmCorreccionAnomalias::cmdAddTitular_Click);
    load();
}

// A four-column grid of caption and field pairs; columns 1 and 3 take the extra width.
void frmCorreccionAnomalias::buildHolder(QVBoxLayout* page) {
    page->addWidget(
        bold(this, QStringLiteral("Dades personals del Titular de la pòlissa o Contracte (1):")));
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    grid->addWidget(label(this, QStringLiteral("Nom")), 0, 0);
    auto* holder = new QHBoxLayout;
    // The holder combo stretches. The id combo sits in the same row but takes no room while it is
    // hidden.
    holder->addWidget(m_cboTitular, 1);
    holder->addWidget(m_cmdAddTitular);
    holder->addWidget(m_cboIdTitular);
    grid->addLayout(holder, 0, 1);
    grid->addWidget(label(this, QStringLiteral("NIF/DNI/CIF")), 0, 2);
    grid->addWidget(m_txtNifDniCif, 0, 3);
    grid->addWidget(label(this, QStringLiteral("Pòlissa")), 1, 0);
    grid->addWidget(m_txtPolissa, 1, 1);
    grid->addWidget(label(this, QStringLiteral("CUPS")), 1, 2);
    grid->addWidget(m_txtCUPS, 1, 3);
    grid->addWidget(label(this, QStringLiteral("Empresa Distribuidora:")), 2, 0);
    grid->addWidget(m_txtEmpDistri, 2, 1);
    grid->addWidget(label(this, QStringLiteral("Empresa comercialitzadora (si procedeix):")), 2, 2);
    grid->addWidget(m_txtEmpComer, 2, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    m_cboTitular->setMinimumWidth(300);
}

// Gas type and installation character sit side by side in row 0, and the three installation types
// span columns 1 and 2 in row 1. The empty column 3 takes the slack, so the groups stay on the
// left.
void frmCorreccionAnomalias::buildCharacteristics(QVBoxLayout* page) {
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    grid->addWidget(label(this, QStringLiteral("Tipus de subministrament de gas:")), 0, 0);
    grid->addWidget(m_gas, 0, 1);
    grid->addWidget(m_carac, 0, 2);
    grid->addWidget(label(this, QStringLiteral("Característiques de la instal·lació:")), 1, 0);
    grid->addWidget(m_tipo, 1, 1, 1, 2);
    grid->setColumnStretch(3, 1);
}

void frmCorreccionAnomalias::buildAnomalies(QVBoxLayout* page) {
    page->addWidget(bold(this, QStringLiteral("(2) Anomalies corregides:")));
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    const QString codi = QStringLiteral("Codi de la/es anomalia/es");
    const QString descripcio = QStringLiteral("Descripció de la/es anomalia/es");
    // Each tuple fills two grid rows. Row r holds the caption, the name, the code caption and the
    // code; row r+1 holds the description memo across columns 1 to 3. r steps by 2, so the
    // secondary block starts at row 2.
    int r = 0;
    for (const auto& [caption, name, code, description] :
         {std::tuple{QStringLiteral("Anomalia/es principal/s:"), m_txtAnomaliaPrincipal,
                     m_txtCodiAnomalia1, m_txtDescripcioAnomalia1},
          std::tuple{QStringLiteral("Anomalia/es secundària/es"), m_txtAnomaliaSecundaria,
                     m_txtCodiAnomalia2, m_txtDescripcioAnomalia2}}) {
        grid->addWidget(bold(this, caption), r, 0);
        grid->addWidget(name, r, 1);
        grid->addWidget(label(this, codi), r, 2);
        grid->addWidget(code, r, 3);
        grid->addWidget(label(this, descripcio), r + 1, 0);
        grid->addWidget(description, r + 1, 1, 1, 3);
        description->setFixedHeight(44);
        r += 2;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

// Each declaration check box comes before its text. The two labels continue the first box's
// statement, and the bottom row holds the issue date, the issuer and the accept and cancel
// buttons.
void frmCorreccionAnomalias::buildDeclarations(QVBoxLayout* page) {
    page->addWidget(m_chkCorregido);
    auto* done =
        label(this, QStringLiteral("Ha procedit a l'adequació de les anomalies senyalades, les "
                                   "quals han sigut detectades a la visita de la inspecció."));
    auto* therefore = label(
        this, QStringLiteral("En conseqüència, aquest document justifica la seva correcció i "
                             "complementa l'informe d'anomalies en poder de l'usuari o titular, "
                             "les seves dades són:"));
    for (QLabel* l : {done, therefore}) {
        // The left margin indents the labels under the first check box's text.
        l->setContentsMargins(22, 0, 0, 0);
        page->addWidget(l);
    }
    page->addWidget(m_chkVerificado);
    auto* bottom = new QHBoxLayout;
    page->addLayout(bottom);
    bottom->addWidget(label(this, QStringLiteral("(3) Data d'expedició:")));
    bottom->addWidget(m_txtDataExp);
    bottom->addWidget(label(this, QStringLiteral("(4) Emès per:")));
    bottom->addWidget(m_txtEmes, 1);
    bottom->addWidget(acceptButton());
    bottom->addWidget(cancelButton());
}

// The controls in tab order, each with the members it shows.
void frmCorreccionAnomalias::bindControls() {
    CorreccionAnomaliasRecord& r = RegCorreccionAnomalias;
    bind({
        Bind::date(dateBox(), r.ProData),
        // Choosing the stored holder reads the customer's row (the holder
        // step); the stored tax id then replaces the customer's.
        Bind::custom(
            {m_cboTitular, m_cmdAddTitular, m_txtNifDniCif},
            [this, &r] {
                // Moves the hidden id combo to the stored id, then moves the holder combo to the
                // same index. This relies on the two lists being in step.
                m_IdTitular = r.CliId;
                SeleccionarCombo(m_cboIdTitular, QString::number(r.CliId));
                m_cboTitular->setCurrentIndex(m_cboIdTitular->currentIndex());
                m_txtNifDniCif->setText(r.CliNif);
            },
            [this, &r] {
                // Name, address, telephones, town and province come from the m_ fields that the
                // holder step filled, not from any control. Only the tax id is read from its box.
                r.CliId = m_IdTitular;
                r.CliNom = m_Titular;
                r.CliNif = m_txtNifDniCif->text();
                r.CliDirNom = m_Direccion;
                r.CliTelefon = m_Telefono;
                r.CliDirMunicipi = m_Municipi;
                r.CliDirProvincia = m_Provincia;
                r.CliMobil = m_Movil;
            }),
        Bind::text(m_txtPolissa, r.CliPolissa),
        Bind::text(m_txtCUPS, r.CliCUPS),
        Bind::text(m_txtEmpDistri, r.AnoEmpDistriduidora),
        Bind::text(m_txtEmpComer, r.AnoEmpComercialitzadora),
        optionCode(m_gas, r.AnoTipoGas),
        optionCode(m_carac, r.AnoInstCarac),
        optionCode(m_tipo, r.AnoInstTipo),
        Bind::text(m_txtAnomaliaPrincipal, r.AnoNom1),
        Bind::text(m_txtCodiAnomalia1, r.AnoCodi1),
        Bind::text(m_txtDescripcioAnomalia1, r.AnoDesc1),
        Bind::text(m_txtAnomaliaSecundaria, r.AnoNom2),
        Bind::text(m_txtCodiAnomalia2, r.AnoCodi2),
        Bind::text(m_txtDescripcioAnomalia2, r.AnoDesc2),
        yesNo(m_chkCorregido, r.AnoCorregit),
        yesNo(m_chkVerificado, r.AnoVerificat),
        Bind::date(m_txtDataExp, r.AnoDataExp),
        Bind::text(m_txtEmes, r.AnoEmesPer),
        Bind::widgets({acceptButton(), cancelButton(), m_cboIdTitular}),
    });
}

// The checks of "Acceptar", in order.
void frmCorreccionAnomalias::addChecks() {
    require([this] { return !m_cboTitular->currentText().isEmpty(); },
            QStringLiteral("Falta seleccionar el Titular."));
    require([this] { return m_gas->anyChosen(); },
            QStringLiteral("Falta marcar algun tipus de gas: Gas Natural, GLP canalitzat."));
    require([this] { return m_carac->anyChosen(); },
            QStringLiteral("Falta marcar la característica de la instal·lació."));
    require([this] { return m_tipo->anyChosen(); },
            QStringLiteral("Falta marcar el tipus de la instal·lació."));
    // Either declaration is enough; both may be ticked.
    require([this] { return m_chkCorregido->isChecked() || m_chkVerificado->isChecked(); },
            QStringLiteral("Falta marcar adequació de les anomalies."));
}

void frmCorreccionAnomalias::fillLists() {
    // Signals are blocked so that refilling the list does not run the holder step on every index
    // change.
    const QSignalBlocker block(m_cboTitular);
    Db::Error error;
    if (!LlenarComboTitulares(m_cboTitular, m_cboIdTitular, Db::cn(), &error))
        noteFailure(error);
}

void frmCorreccionAnomalias::prepareNew() {
    setWindowTitle(windowTitle() + QStringLiteral(" -CREACIÓ-"));
}

// The holder step: the customer's tax id, address line, telephones, town and
// province, each "" where the customer has none, never a previous holder's.
void frmCorreccionAnomalias::cboTitular_Click() {
    // With nothing chosen, it returns and leaves the holder fields untouched.
    if (m_cboTitular->currentText().isEmpty())
        return;
    // Puts the hidden id combo on the same index, then takes the id from its text.
    m_cboIdTitular->setCurrentIndex(m_cboTitular->currentIndex());
    m_IdTitular = m_cboIdTitular->currentText().toInt();
    m_Titular = m_cboTitular->currentText();
    const Db::Rows customer =
        Db::query(QStringLiteral("SELECT * FROM Clientes WHERE IdCliente = ?"), {m_IdTitular});
    // A failed query shows the error box and carries on. The row-count check below then decides
    // whether anything is filled.
    if (!customer.ok())
        MostrarError(windowTitle(), customer.error().number, customer.error().description);
    // Only a single matching row fills the fields below; the id and name are already set above.
    if (customer.count() != 1)
        return;
    m_txtNifDniCif->setText(CustomerFields::text(customer, QStringLiteral("dni")));
    // CustomerFields turns the street-type column into its name before LineaDireccionTitular joins
    // the parts, for example into "Carrer Major, 5 A  3  2".
    m_Direccion = LineaDireccionTitular(
        CustomerFields::streetTypeName(customer.value(QStringLiteral("tipusvia"))),
        CustomerFields::text(customer, QStringLiteral("direccion")),
        CustomerFields::text(customer, QStringLiteral("numero")),
        CustomerFields::text(customer, QStringLiteral("escalera")),
        CustomerFields::text(customer, QStringLiteral("piso")),
        CustomerFields::text(customer, QStringLiteral("puerta")));
    m_Telefono = CustomerFields::text(customer, QStringLiteral("telefono"));
    m_Municipi = CustomerFields::text(customer, QStringLiteral("municipi"));
    m_Provincia = CustomerFields::text(customer, QStringLiteral("provincia"));
    m_Movil = CustomerFields::text(customer, QStringLiteral("movil"));
}

void frmCorreccionAnomalias::cmdAddTitular_Click() {
    // Remembers the current holder's id, or -1 when none is chosen, so the same holder can be
    // selected again after the list is refilled.
    m_IdTitular =
        m_cboTitular->currentText().isEmpty() ? -1 : m_cboIdTitular->currentText().toInt();
    CustomerFields::showWindow();
    Db::Error error;
    {
        const QSignalBlocker block(m_cboTitular);
        // Signals stay blocked while the list is refilled and reselected, so the holder step runs
        // only once, explicitly, at the end.
        if (!LlenarComboTitulares(m_cboTitular, m_cboIdTitular, Db::cn(), &error))
            MostrarError(windowTitle(), error.number, error.description);
        // Looks up the remembered id in the id list and selects that index in the holder combo.
        // With -1, or an id no longer listed, the combo stays where the refill left it.
        for (int i = 0; i < m_cboIdTitular->count(); ++i) {
            if (m_cboIdTitular->itemText(i).toInt() == m_IdTitular) {
                m_cboTitular->setCurrentIndex(i);
                break;
            }
        }
    }
    // Called directly because the blocked signal did not fire. It refreshes the tax id and the
    // holder fields from the selected customer's row.
    cboTitular_Click();
}
