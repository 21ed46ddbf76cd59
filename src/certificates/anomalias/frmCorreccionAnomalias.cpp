#include "certificates/anomalias/frmCorreccionAnomalias.h"

#include "certificates/anomalias/DireccionTitular.h"
#include "certificates/anomalias/ProyectoCorreccionAnomalias.h"
#include "certificates/anomalias/RegCorreccionAnomalias.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/OptionGroup.h"
#include "common/Combos.h"
#include "common/Globals.h"
#include "common/Messages.h"
#include "common/Regional.h"
#include "common/WindowRegistry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

using namespace FormControls;

namespace {

const QString kPaleYellow = QStringLiteral("background-color: #FFFFC0;");

// The typed date as dd/mm/yyyy when it reads as one (day first); other text
// as typed. The boxes hold 10 characters, the width of the date columns.
QString dateText(const QString& typed) {
    const QDate date = Regional::parseDate(typed.trimmed());
    return date.isValid() ? Regional::formatDate(date) : typed;
}

// A customer column as text; Null is "".
QString textOf(const Db::Rows& row, const QString& column) {
    const QVariant value = row.value(column);
    return value.isNull() ? QString(QStringLiteral("")) : value.toString();
}

// The name of a customer's street type; "Carrer" without one or when Vias
// does not hold exactly one row for it.
QString streetTypeName(const QVariant& tipusvia) {
    if (tipusvia.isNull())
        return QStringLiteral("Carrer");
    const Db::Rows vias =
        Db::query(QStringLiteral("SELECT Nombre FROM Vias WHERE Id = ? COLLATE VNOCASE"),
                  {tipusvia.toString().trimmed()});
    return vias.count() == 1 ? vias.value(QStringLiteral("Nombre")).toString().trimmed()
                             : QStringLiteral("Carrer");
}

// Shows the customer window and waits until it has gone.
void showCustomerWindow() {
    QPointer<QWidget> window =
        WindowRegistry::open(WindowRegistry::kAnyType, WindowRegistry::Kind::CustomerWindow);
    if (!window || !window->isVisible())
        return;
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

QLabel* bold(QWidget* parent, const QString& text) {
    return label(parent, text, true);
}

} // namespace

const QString frmCorreccionAnomalias::kCaption =
    QStringLiteral("JUSTIFICANT DE CORRECCIÓ D'ANOMALIES EN INSTALACIONS I/O APARELLS A GAS");

frmCorreccionAnomalias::frmCorreccionAnomalias()
    : DataForm(
          TipoCorreccionAnomalias, QStringLiteral("frmCorreccionAnomalias"), kCaption,
          {.askSave = true, .savedMessage = {}, .closeBoxAsks = true, .companySnapshot = false}),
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
                              QStringLiteral("La empresa instaladora:/El servei d'assistencia "
                                             "tècnica d'aparells (S.A.T.) manifesta que:"))),
      m_chkVerificado(checkBox(
          this, QStringLiteral("chkVerificado"),
          QStringLiteral("La persona que es suscriu ha verificat que les anomalias senyalades, "
                         "laes quals van ser detectades en la vsita d'inspecció periodica, han "
                         "sigut corregides.\nen consequencia, aquest document complementa "
                         "l'informe d'anomalies en poder del usuari o titular, les seves dades "
                         "son:"))),
      m_txtDataExp(lineEdit(this, QStringLiteral("txtDataExp"), 10)),
      m_txtEmes(lineEdit(this, QStringLiteral("txtEmes"), 50)) {
    numberLabel()->setObjectName(QStringLiteral("lblNumPro"));

    m_cboTitular->setStyleSheet(kPaleYellow);
    m_cboIdTitular->setVisible(false);
    m_txtNifDniCif->setReadOnly(true);
    m_txtNifDniCif->setStyleSheet(kPaleYellow);
    m_cmdAddTitular->setToolTip(QStringLiteral("Afegir Client"));
    m_cmdAddTitular->setEnabled(
        WindowRegistry::has(WindowRegistry::kAnyType, WindowRegistry::Kind::CustomerWindow));
    m_gas = new OptionGroup(this, {{QStringLiteral("optGN"), QStringLiteral("Gas Natural")},
                                   {QStringLiteral("optGLP"), QStringLiteral("GLP canalitzat")}});
    m_carac = new OptionGroup(
        this, {{QStringLiteral("optIndividual"), QStringLiteral("Instalació Individual")},
               {QStringLiteral("optComuna"), QStringLiteral("Instalació comuna")}});
    m_tipo =
        new OptionGroup(this, {{QStringLiteral("optDomestica"), QStringLiteral("Domèstica")},
                               {QStringLiteral("OptComercial"), QStringLiteral("Comercial")},
                               {QStringLiteral("optIndustrial"), QStringLiteral("Industrial")}});
    // Natural gas, individual and domestic are chosen at design.
    for (OptionGroup* group : {m_gas, m_carac, m_tipo})
        group->option(0)->setChecked(true);

    auto* page = new QVBoxLayout(this);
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
    setTabOrderChain();

    connect(m_cboTitular, &QComboBox::currentIndexChanged, this,
            &frmCorreccionAnomalias::cboTitular_Click);
    connect(m_cmdAddTitular, &QPushButton::clicked, this,
            &frmCorreccionAnomalias::cmdAddTitular_Click);
    load();
}

void frmCorreccionAnomalias::buildHolder(QVBoxLayout* page) {
    page->addWidget(
        bold(this, QStringLiteral("Dades personals del Titular de la pòlissa o Contracte (1):")));
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    grid->addWidget(label(this, QStringLiteral("Nom")), 0, 0);
    auto* holder = new QHBoxLayout;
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

void frmCorreccionAnomalias::buildCharacteristics(QVBoxLayout* page) {
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    grid->addWidget(label(this, QStringLiteral("Tipus de sumministre de gas:")), 0, 0);
    grid->addWidget(m_gas, 0, 1);
    grid->addWidget(m_carac, 0, 2);
    grid->addWidget(label(this, QStringLiteral("Caracterìstiques de l'instalació:")), 1, 0);
    grid->addWidget(m_tipo, 1, 1, 1, 2);
    grid->setColumnStretch(3, 1);
}

void frmCorreccionAnomalias::buildAnomalies(QVBoxLayout* page) {
    page->addWidget(bold(this, QStringLiteral("(2) Anomalies corregides:")));
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    const QString codi = QStringLiteral("Codi de la/es anomalia/es");
    const QString descripcio = QStringLiteral("Descipció de la/es anomalia/es");
    int r = 0;
    for (const auto& [caption, name, code, description] :
         {std::tuple{QStringLiteral("Anomalia/es principal/s:"), m_txtAnomaliaPrincipal,
                     m_txtCodiAnomalia1, m_txtDescripcioAnomalia1},
          std::tuple{QStringLiteral("Anomalia/es secundaria/es"), m_txtAnomaliaSecundaria,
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

void frmCorreccionAnomalias::buildDeclarations(QVBoxLayout* page) {
    page->addWidget(m_chkCorregido);
    auto* done =
        label(this, QStringLiteral("Ha procedit a la adequacio de les anomalias senyalades, les "
                                   "quals han sigut detectades a la visita de la inspecció."));
    auto* therefore = label(
        this, QStringLiteral("En consequencia aquest document justifica la seva correccio i "
                             "complementa l'informe d'anomalies en poder de l'usuari o titular, "
                             "les seves dades son:"));
    for (QLabel* l : {done, therefore}) {
        l->setContentsMargins(22, 0, 0, 0);
        page->addWidget(l);
    }
    page->addWidget(m_chkVerificado);
    auto* bottom = new QHBoxLayout;
    page->addLayout(bottom);
    bottom->addWidget(label(this, QStringLiteral("(3) Data d'expedició:")));
    bottom->addWidget(m_txtDataExp);
    bottom->addWidget(label(this, QStringLiteral("(4) Emes per:")));
    bottom->addWidget(m_txtEmes, 1);
    bottom->addWidget(acceptButton());
    bottom->addWidget(cancelButton());
}

void frmCorreccionAnomalias::setTabOrderChain() {
    QList<QWidget*> chain = {dateBox(),    m_cboTitular, m_cmdAddTitular, m_txtNifDniCif,
                             m_txtPolissa, m_txtCUPS,    m_txtEmpDistri,  m_txtEmpComer};
    for (OptionGroup* group : {m_gas, m_carac, m_tipo})
        for (int i = 0; i < group->count(); ++i)
            chain << group->option(i);
    chain << m_txtAnomaliaPrincipal << m_txtCodiAnomalia1 << m_txtDescripcioAnomalia1
          << m_txtAnomaliaSecundaria << m_txtCodiAnomalia2 << m_txtDescripcioAnomalia2
          << m_chkCorregido << m_chkVerificado << m_txtDataExp << m_txtEmes << acceptButton()
          << cancelButton() << m_cboIdTitular;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void frmCorreccionAnomalias::fillLists() {
    const QSignalBlocker block(m_cboTitular);
    Db::Error error;
    if (!LlenarComboTitulares(m_cboTitular, m_cboIdTitular, Db::cn(), &error))
        noteFailure(error);
}

void frmCorreccionAnomalias::resetRecord() {
    InicializarVariablesCorreccionAnomalias();
}

void frmCorreccionAnomalias::prepareNew() {
    setWindowTitle(windowTitle() + QStringLiteral(" -CREACIÓ-"));
}

void frmCorreccionAnomalias::openStored(std::int32_t numProyecto) {
    CargarProyectoCorreccionAnomalias(numProyecto);
    LlenarFormCorreccionAnomalias();
}

// The holder step: the customer's tax id, address line, telephones, town and
// province, each "" where the customer has none, never a previous holder's.
void frmCorreccionAnomalias::cboTitular_Click() {
    if (m_cboTitular->currentText().isEmpty())
        return;
    m_cboIdTitular->setCurrentIndex(m_cboTitular->currentIndex());
    m_IdTitular = m_cboIdTitular->currentText().toInt();
    m_Titular = m_cboTitular->currentText();
    const Db::Rows customer =
        Db::query(QStringLiteral("SELECT * FROM Clientes WHERE IdCliente = ?"), {m_IdTitular});
    if (!customer.ok())
        MostrarError(windowTitle(), customer.error().number, customer.error().description);
    if (customer.count() != 1)
        return;
    m_txtNifDniCif->setText(textOf(customer, QStringLiteral("dni")));
    m_Direccion = LineaDireccionTitular(
        streetTypeName(customer.value(QStringLiteral("tipusvia"))),
        textOf(customer, QStringLiteral("direccion")), textOf(customer, QStringLiteral("numero")),
        textOf(customer, QStringLiteral("escalera")), textOf(customer, QStringLiteral("piso")),
        textOf(customer, QStringLiteral("puerta")));
    m_Telefono = textOf(customer, QStringLiteral("telefono"));
    m_Municipi = textOf(customer, QStringLiteral("municipi"));
    m_Provincia = textOf(customer, QStringLiteral("provincia"));
    m_Movil = textOf(customer, QStringLiteral("movil"));
}

void frmCorreccionAnomalias::cmdAddTitular_Click() {
    m_IdTitular =
        m_cboTitular->currentText().isEmpty() ? -1 : m_cboIdTitular->currentText().toInt();
    showCustomerWindow();
    Db::Error error;
    {
        const QSignalBlocker block(m_cboTitular);
        if (!LlenarComboTitulares(m_cboTitular, m_cboIdTitular, Db::cn(), &error))
            MostrarError(windowTitle(), error.number, error.description);
        for (int i = 0; i < m_cboIdTitular->count(); ++i) {
            if (m_cboIdTitular->itemText(i).toInt() == m_IdTitular) {
                m_cboTitular->setCurrentIndex(i);
                break;
            }
        }
    }
    cboTitular_Click();
}

void frmCorreccionAnomalias::LlenarFormCorreccionAnomalias() {
    const CorreccionAnomaliasRecord& r = RegCorreccionAnomalias;
    dateBox()->setText(r.ProData);
    m_IdTitular = r.CliId;
    SeleccionarCombo(m_cboIdTitular, QString::number(r.CliId));
    m_cboTitular->setCurrentIndex(m_cboIdTitular->currentIndex());
    m_txtNifDniCif->setText(r.CliNif);
    m_txtPolissa->setText(r.CliPolissa);
    m_txtCUPS->setText(r.CliCUPS);
    m_txtEmpDistri->setText(r.AnoEmpDistriduidora);
    m_txtEmpComer->setText(r.AnoEmpComercialitzadora);
    // A code outside the group leaves its design choice.
    const QList<QPair<OptionGroup*, std::int16_t>> codes = {
        {m_gas, r.AnoTipoGas}, {m_carac, r.AnoInstCarac}, {m_tipo, r.AnoInstTipo}};
    for (const auto& [group, code] : codes)
        if (code >= 1 && code <= group->count())
            group->option(code - 1)->setChecked(true);
    m_txtAnomaliaPrincipal->setText(r.AnoNom1);
    m_txtCodiAnomalia1->setText(r.AnoCodi1);
    m_txtDescripcioAnomalia1->setPlainText(r.AnoDesc1);
    m_txtAnomaliaSecundaria->setText(r.AnoNom2);
    m_txtCodiAnomalia2->setText(r.AnoCodi2);
    m_txtDescripcioAnomalia2->setPlainText(r.AnoDesc2);
    m_chkCorregido->setChecked(r.AnoCorregit != 0);
    m_chkVerificado->setChecked(r.AnoVerificat != 0);
    m_txtDataExp->setText(r.AnoDataExp);
    m_txtEmes->setText(r.AnoEmesPer);
}

bool frmCorreccionAnomalias::checkAndCopy() {
    CorreccionAnomaliasRecord& r = RegCorreccionAnomalias;
    if (m_cboTitular->currentText().isEmpty())
        return fail(QStringLiteral("Falta seleccionar el Titular."));
    r.ProData = dateText(dateBox()->text());
    r.CliId = m_IdTitular;
    r.CliNom = m_Titular;
    r.CliNif = m_txtNifDniCif->text();
    r.CliDirNom = m_Direccion;
    r.CliTelefon = m_Telefono;
    r.CliDirMunicipi = m_Municipi;
    r.CliDirProvincia = m_Provincia;
    r.CliMobil = m_Movil;
    r.CliPolissa = m_txtPolissa->text();
    r.CliCUPS = m_txtCUPS->text();
    r.AnoEmpDistriduidora = m_txtEmpDistri->text();
    r.AnoEmpComercialitzadora = m_txtEmpComer->text();
    // The chosen option of a group as its code, 1 onwards; 0 for none.
    auto code = [](const OptionGroup* group) -> std::int16_t {
        for (int i = 0; i < group->count(); ++i)
            if (group->option(i)->isChecked())
                return static_cast<std::int16_t>(i + 1);
        return 0;
    };
    if (!m_gas->anyChosen())
        return fail(
            QStringLiteral("Falta marcar algun tipus de gas: Gas Natural, GLP canalitzat."));
    r.AnoTipoGas = code(m_gas);
    if (!m_carac->anyChosen())
        return fail(QStringLiteral("Falta marcar la caracteristica de la instalació."));
    r.AnoInstCarac = code(m_carac);
    if (!m_tipo->anyChosen())
        return fail(QStringLiteral("Falta marcar el tipus de la instal·lació."));
    r.AnoInstTipo = code(m_tipo);
    r.AnoNom1 = m_txtAnomaliaPrincipal->text();
    r.AnoCodi1 = m_txtCodiAnomalia1->text();
    r.AnoDesc1 = m_txtDescripcioAnomalia1->toPlainText();
    r.AnoNom2 = m_txtAnomaliaSecundaria->text();
    r.AnoCodi2 = m_txtCodiAnomalia2->text();
    r.AnoDesc2 = m_txtDescripcioAnomalia2->toPlainText();
    if (!m_chkCorregido->isChecked() && !m_chkVerificado->isChecked())
        return fail(QStringLiteral("Falta marcar adequació de les anomalies."));
    r.AnoCorregit = m_chkCorregido->isChecked() ? -1 : 0;
    r.AnoVerificat = m_chkVerificado->isChecked() ? -1 : 0;
    r.AnoDataExp = dateText(m_txtDataExp->text());
    r.AnoEmesPer = m_txtEmes->text();
    return true;
}
