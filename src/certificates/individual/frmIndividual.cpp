#include "certificates/individual/frmIndividual.h"

#include "certificates/individual/ProyectoIndividual.h"
#include "certificates/shared/AddressBlock.h"
#include "certificates/shared/ApplianceRows.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/HolderBlock.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/PowerCalc.h"
#include "certificates/shared/RegComunaEscomesa.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/Messages.h"
#include "common/Regional.h"
#include "common/WindowRegistry.h"
#include "masterdata/DatosEmpresa.h"
#include "reports/Info2Window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FormControls;

namespace {

enum Works { kRealitzat, kModificat, kAmpliat, kRevisat };
enum Gas { kGN, kGLP, kBiogas, kAltres };
enum Use { kDomestic, kColectiu, kComercial, kIndustrial };
enum Supply { kCanalitzat, kEnvasat, kGranel };

std::int16_t checkValue(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

// A number box: 0 when empty; a text that is no number leaves the member.
void copyNumber(const QLineEdit* box, double& member) {
    if (box->text().isEmpty())
        member = 0;
    else
        readNumber(box->text(), &member);
}

QString dateText(const QString& typed) {
    const QDate date = Regional::parseDate(typed);
    return date.isValid() ? Regional::formatDate(date) : typed;
}

QHBoxLayout* row(QVBoxLayout* page) {
    auto* line = new QHBoxLayout;
    page->addLayout(line);
    return line;
}

void addLabelled(QGridLayout* grid, int r, int c, QWidget* parent, const QString& caption,
                 QWidget* control) {
    grid->addWidget(label(parent, caption), r, c);
    grid->addWidget(control, r + 1, c);
}

} // namespace

const QString frmIndividual::kCaption =
    QStringLiteral("CERTIFICAT D'INSTAL·LACIÓ INDIVIDUAL DE GAS");

frmIndividual::frmIndividual() : DataForm(QStringLiteral("frmIndividual"), kCaption) {
    m_address = new AddressBlock(this);
    m_holder = new HolderBlock(this, m_address);
    auto* page = new QVBoxLayout(this);
    page->setSizeConstraint(QLayout::SetFixedSize);
    buildHeader(page);
    buildHolder(page);
    buildLocation(page);
    buildCharacteristics(page);
    buildAppliances(page);
    buildStatements(page);
    buildDocuments(page);
    buildBottom(page);
    setTabOrderChain();
    connectInfoButtons();
    load();
}

void frmIndividual::buildHeader(QVBoxLayout* page) {
    QHBoxLayout* line = row(page);
    line->addWidget(label(this, QStringLiteral("DECLARA HAVER:"), true));
    m_works = new OptionGroup(this, {{QStringLiteral("optRealitzat"), QStringLiteral("Realitzat")},
                                     {QStringLiteral("optModificat"), QStringLiteral("Modificat")},
                                     {QStringLiteral("optAmpliat"), QStringLiteral("Ampliat")},
                                     {QStringLiteral("optRevisat"), QStringLiteral("Revisat")}});
    QFont larger = m_works->font();
    larger.setPointSizeF(9.75);
    m_works->setFont(larger);
    line->addWidget(m_works);
    m_cmdInfo4 = infoButton(this, QStringLiteral("cmdInfo4"));
    line->addWidget(m_cmdInfo4);
    line->addStretch();
    line->addWidget(label(this, QStringLiteral("DATA")));
    line->addWidget(dateBox());
    line->addWidget(label(this, QStringLiteral("Projecte Nº")));
    line->addWidget(numberLabel());
}

void frmIndividual::buildHolder(QVBoxLayout* page) {
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    grid->addWidget(m_holder->lbTitular(), 0, 0);
    grid->addWidget(label(this, QStringLiteral("Nom")), 1, 0);
    grid->addWidget(m_holder->cboTitular(), 1, 1);
    grid->addWidget(m_holder->cmdAddTitular(), 1, 2);
    grid->addWidget(label(this, QStringLiteral("NIF / NIE")), 1, 3);
    grid->addWidget(m_holder->txtNif(), 1, 4);
    grid->addWidget(m_holder->cboIdTitular(), 1, 5);
    grid->addWidget(label(this, QStringLiteral("Representant"), true), 2, 0);
    grid->addWidget(label(this, QStringLiteral("Nom")), 3, 0);
    grid->addWidget(m_holder->txtNomRepre(), 3, 1, 1, 2);
    grid->addWidget(label(this, QStringLiteral("NIF / NIE")), 3, 3);
    grid->addWidget(m_holder->txtDniRepre(), 3, 4);
    grid->setColumnStretch(1, 1);
}

void frmIndividual::buildLocation(QVBoxLayout* page) {
    page->addWidget(label(this, QStringLiteral("Emplaçament"), true));
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    AddressBlock* a = m_address;
    addLabelled(grid, 0, 0, this, QStringLiteral("Tipus de via"), a->cboVia());
    addLabelled(grid, 0, 1, this, QStringLiteral("Adreça"), a->txtAdreca());
    addLabelled(grid, 0, 2, this, QStringLiteral("Núm."), a->txtNum());
    addLabelled(grid, 0, 3, this, QStringLiteral("Bloc"), a->txtBloc());
    addLabelled(grid, 0, 4, this, QStringLiteral("Escala"), a->txtEsc());
    addLabelled(grid, 0, 5, this, QStringLiteral("Pis"), a->txtPis());
    addLabelled(grid, 0, 6, this, QStringLiteral("Porta"), a->txtPta());
    addLabelled(grid, 2, 0, this, QStringLiteral("Codi Postal"), a->txtCodiPostal());
    addLabelled(grid, 2, 1, this, QStringLiteral("Població"), a->txtPoblacio());
    addLabelled(grid, 2, 2, this, QStringLiteral("Telèfon"), a->txtTelefon());
    grid->setColumnStretch(1, 1);
}

void frmIndividual::buildCharacteristics(QVBoxLayout* page) {
    page->addWidget(label(this, QStringLiteral("Característiques"), true));
    m_gas = new OptionGroup(this, {{QStringLiteral("optGN"), QStringLiteral("GN")},
                                   {QStringLiteral("optGLP"), QStringLiteral("GLP")},
                                   {QStringLiteral("optBiogas"), QStringLiteral("Biogàs")},
                                   {QStringLiteral("optAltres"), QStringLiteral("Altres")}});
    m_use =
        new OptionGroup(this, {{QStringLiteral("optDomestic"), QStringLiteral("Domèstic")},
                               {QStringLiteral("optColectiu"), QStringLiteral("Col·lectiu")},
                               {QStringLiteral("optComercial"), QStringLiteral("Comercial")},
                               {QStringLiteral("optIndustrial"), QStringLiteral("Industrial")}});
    m_supply =
        new OptionGroup(this, {{QStringLiteral("optCanalitzat"), QStringLiteral("Canalitzat")},
                               {QStringLiteral("optEnvasat"), QStringLiteral("Envasat")},
                               {QStringLiteral("optGranel"), QStringLiteral("Dipòsit")}});
    QHBoxLayout* line = row(page);
    line->addWidget(label(this, QStringLiteral("Tipus de gas:")));
    line->addWidget(m_gas);
    line->addWidget(label(this, QStringLiteral("Ús o destinació:")));
    line->addWidget(m_use);
    line = row(page);
    line->addWidget(label(this, QStringLiteral("Subministrament:")));
    line->addWidget(m_supply);
    m_txtCabal = lineEdit(this, QStringLiteral("txtCabal"), 0, Qt::AlignCenter);
    AplicarSoloNumerosDecimales(m_txtCabal);
    line->addWidget(label(this, QStringLiteral("Cabal màxim (Nm³/h)")));
    line->addWidget(m_txtCabal);
    m_txtNumTipusEnvasos = lineEdit(this, QStringLiteral("txtNumTipusEnvasos"));
    line->addWidget(label(this, QStringLiteral("Nombre i tipus d'envasos")));
    line->addWidget(m_txtNumTipusEnvasos);
}

void frmIndividual::buildAppliances(QVBoxLayout* page) {
    page->addWidget(
        label(this, QStringLiteral("Tipus d'aparells instal·lats (I) o previst(P):"), true));
    auto* line = row(page);
    auto* grid = new QGridLayout;
    line->addLayout(grid);
    m_rows = new ApplianceRows(this);
    m_rows->addTo(grid, 0);

    auto* side = new QVBoxLayout;
    line->addLayout(side);
    QLabel* legend = label(this, QStringLiteral("(*) Codis tipus aparells"));
    QFont italic = legend->font();
    italic.setItalic(true);
    legend->setFont(italic);
    side->addWidget(legend);
    for (const char* text :
         {"TU=Tipus únic RM=Radiador mural VI=Vitroceràmica AC=Acumulador CL=Escalfador",
          "CO=Cuina forn CT=Caldera de gas EI=Escalfador Infraroigs EN=Placa de focs "
          "SE=Assecadora",
          "CM=Caldera Mixta GA=Generador aire ZZ=Cuina industrial AG=Aparell de gas  "
          "CL=Escalfador SE=Assecadora"})
        side->addWidget(label(this, QString::fromUtf8(text)));
    m_label2 = label(this, QString(), false, QStringLiteral("Label2"));
    side->addWidget(m_label2);
    side->addWidget(label(this, QStringLiteral("Potència nominal simultània (kW)")));
    auto* sum = new QHBoxLayout;
    side->addLayout(sum);
    m_cmdSumar = button(this, QStringLiteral("cmdSumar"), QStringLiteral("Sumar kW"));
    QFont bold = m_cmdSumar->font();
    bold.setBold(true);
    m_cmdSumar->setFont(bold);
    m_txtPotenciaNominal = lineEdit(this, QStringLiteral("txtPotenciaNominal"), 0, Qt::AlignRight);
    m_txtPotenciaNominal->setText(QStringLiteral("0"));
    m_txtPotenciaNominal->setFont(bold);
    m_txtPotenciaNominal->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));
    sum->addWidget(m_cmdSumar);
    sum->addWidget(m_txtPotenciaNominal);
    side->addStretch();
    connect(m_cmdSumar, &QPushButton::clicked, this, &frmIndividual::cmdSumar_Click);
}

void frmIndividual::buildStatements(QVBoxLayout* page) {
    QLabel* first = label(this, QStringLiteral("1. La instal·lació individual s'ha executat "
                                               "d'acord amb la Reglamentació vigent que li és "
                                               "d'aplicació¹ i la norma UNE que s'aplica:"));
    first->setWordWrap(true);
    page->addWidget(first);
    QHBoxLayout* line = row(page);
    m_chkUne60620 =
        checkBox(this, QStringLiteral("chkUne60620"), QStringLiteral("UNE 60620 (alta pressió)"));
    m_chkUne60670 =
        checkBox(this, QStringLiteral("chkUne60670"),
                 QStringLiteral("UNE 60670 (usos domèstics, col·lectius o comercials)"));
    line->addWidget(m_chkUne60620);
    line->addWidget(m_chkUne60670);
    line->addWidget(
        label(this, QStringLiteral("i que els dispositius de maniobra funcionen correctament.")));
    line->addStretch();

    line = row(page);
    line->addWidget(label(
        this,
        QStringLiteral(
            "2. S'han realitzat amb resultat satisfactori les proves de resistència mecànica i "
            "estanquitat que les esmentades normes preveuen, a la pressió de")));
    m_cboResistencia = editableList(this, QStringLiteral("cboResistencia"));
    QFont small = m_cboResistencia->font();
    small.setPointSizeF(6.75);
    m_cboResistencia->setFont(small);
    m_cmdInfo3 = infoButton(this, QStringLiteral("cmdInfo3"));
    m_txtHoresProves = lineEdit(this, QStringLiteral("txtHoresProves"), 5);
    line->addWidget(m_cboResistencia);
    line->addWidget(m_cmdInfo3);
    line->addWidget(label(this, QStringLiteral("(bar) i durada de")));
    line->addWidget(m_txtHoresProves);
    line->addWidget(label(this, QStringLiteral("h.")));

    QLabel* third = label(
        this,
        QStringLiteral(
            "3. En cas d'incorporar conjunt de regulació i/o estació de regulació i mesura, s'han "
            "realitzat amb resultat satisfactori les proves de resistència mecànica i estanquitat "
            "que les esmentades normes preveuen,"));
    third->setWordWrap(true);
    page->addWidget(third);
    line = row(page);
    m_txtPressioEntrada = lineEdit(this, QStringLiteral("txtPressioEntrada"));
    m_cmdInfo1 = infoButton(this, QStringLiteral("cmdInfo1"));
    m_txtPressioSortida = lineEdit(this, QStringLiteral("txtPressioSortida"));
    m_cmdInfo2 = infoButton(this, QStringLiteral("cmdInfo2"));
    m_txtHoresPressio = lineEdit(this, QStringLiteral("txtHoresPressio"), 5);
    line->addWidget(label(this, QStringLiteral("a la pressió d'entrada de")));
    line->addWidget(m_txtPressioEntrada);
    line->addWidget(m_cmdInfo1);
    line->addWidget(label(this, QStringLiteral("(bar) i pressió de sortida de")));
    line->addWidget(m_txtPressioSortida);
    line->addWidget(m_cmdInfo2);
    line->addWidget(label(this, QStringLiteral("(bar) i durada de")));
    line->addWidget(m_txtHoresPressio);
    line->addWidget(label(this, QStringLiteral("h.")));
}

void frmIndividual::buildDocuments(QVBoxLayout* page) {
    page->addWidget(label(this, QStringLiteral("Acompanya la documentació següent:"), true));
    m_chkCroquis = checkBox(
        this, QStringLiteral("chkCroquis"),
        QStringLiteral("Croquis de la instal·lació amb detall de traçat, tipus de material, "
                       "llargades, diàmetres, cabal, equips de regulació, mesura i control, "
                       "accessoris"));
    m_chkAltra = checkBox(this, QStringLiteral("chkAltra"),
                          QStringLiteral("Certificat que acredita el compliment de les normes UNE "
                                         "relatives a les xemeneies"));
    m_chkCertificat = checkBox(this, QStringLiteral("chkCertificat"),
                               QStringLiteral("Certificat de direcció i acabament d'obra si la "
                                              "instal·lació requereix projecte"));
    for (QCheckBox* box : {m_chkCroquis, m_chkAltra, m_chkCertificat})
        page->addWidget(box);
}

void frmIndividual::buildBottom(QVBoxLayout* page) {
    page->addWidget(label(this, QStringLiteral("Observacions"), true));
    QHBoxLayout* line = row(page);
    m_txtObservs = memo(this, QStringLiteral("txtObservs"), 100);
    m_txtObservs->setFixedHeight(60);
    line->addWidget(m_txtObservs, 1);
    line->addWidget(acceptButton());
    line->addWidget(cancelButton());
}

void frmIndividual::setTabOrderChain() {
    QList<QWidget*> chain;
    for (int i = 0; i < m_works->count(); ++i)
        chain << m_works->option(i);
    chain << m_cmdInfo4 << dateBox() << m_holder->cboTitular() << m_holder->cmdAddTitular()
          << m_holder->txtNif() << m_holder->txtNomRepre() << m_holder->txtDniRepre();
    AddressBlock* a = m_address;
    chain << a->cboVia() << a->txtAdreca() << a->txtNum() << a->txtBloc() << a->txtEsc()
          << a->txtPis() << a->txtPta() << a->txtCodiPostal() << a->txtPoblacio()
          << a->txtTelefon();
    for (OptionGroup* group : {m_gas, m_use, m_supply})
        for (int i = 0; i < group->count(); ++i)
            chain << group->option(i);
    chain << m_txtCabal << m_txtNumTipusEnvasos;
    for (int i = 0; i < m_rows->rowCount(); ++i)
        chain << m_rows->quantitat(i) << m_rows->tipus(i) << m_rows->instalatprevist(i)
              << m_rows->potenciaKcal(i) << m_rows->potencia(i) << m_rows->contrasenya(i);
    chain << m_cmdSumar << m_txtPotenciaNominal << m_chkUne60620 << m_chkUne60670
          << m_cboResistencia << m_cmdInfo3 << m_txtHoresProves << m_txtPressioEntrada << m_cmdInfo1
          << m_txtPressioSortida << m_cmdInfo2 << m_txtHoresPressio << m_chkCroquis << m_chkAltra
          << m_chkCertificat << m_txtObservs << acceptButton() << cancelButton();
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void frmIndividual::connectInfoButtons() {
    // The test-pressure sheet (frmInfo) is opened through the window table and
    // stays disabled until a window is registered for it.
    const auto kind = WindowRegistry::Kind::InfoSheet;
    for (QPushButton* button : {m_cmdInfo1, m_cmdInfo2, m_cmdInfo3}) {
        button->setEnabled(WindowRegistry::has(WindowRegistry::kAnyType, kind));
        connect(button, &QPushButton::clicked, this,
                [kind] { WindowRegistry::open(WindowRegistry::kAnyType, kind); });
    }
    connect(m_cmdInfo4, &QPushButton::clicked, this,
            [this] { MostrarInfo(m_works->option(kRealitzat)->isChecked(), this); });
}

void frmIndividual::fillLists() {
    Db::Error error;
    m_rows->prepare(&error);
    noteFailure(error);
    error = {};
    if (!m_holder->fillLists(&error))
        noteFailure(error);
    error = {};
    if (!m_address->fillLists(&error))
        noteFailure(error);
    m_cboResistencia->addItems({QString(), QStringLiteral("0,05"), QStringLiteral("0,065"),
                                QStringLiteral("0,56"), QStringLiteral("1,1"), QStringLiteral("4"),
                                QStringLiteral("5"), QStringLiteral("7,1")});
}

void frmIndividual::resetRecord() {
    InicializarVariablesIndividual();
}

QString frmIndividual::numberTable() const {
    return QStringLiteral("Individual");
}

void frmIndividual::prepareNew() {
    m_chkCroquis->setChecked(true);
}

void frmIndividual::openStored(std::int32_t numProyecto) {
    if (EsNova)
        m_holder->lbTitular()->setText(QStringLiteral("Titular-Promotor de la nova edificació"));
    CargarProyectoIndividual(numProyecto);
    LlenarFormulario();
}

void frmIndividual::LlenarFormulario() {
    const ProjectRecord& r = RegProyecto;
    dateBox()->setText(r.Fecha);
    m_works->setFlag(kAmpliat, r.Ampliado);
    m_works->setFlag(kRealitzat, r.Realizado);
    m_works->setFlag(kModificat, r.Modificado);
    m_works->setFlag(kRevisat, r.Revisado);
    m_holder->showStored(gIdCliente);
    m_holder->showRepresentative(r);
    m_address->show(r);
    m_gas->setFlag(kGN, r.GN);
    m_gas->setFlag(kGLP, r.GLP);
    m_gas->setFlag(kBiogas, r.BioGas);
    m_gas->setFlag(kAltres, 0);
    if (r.GNL != 0 || r.GNC != 0)
        m_gas->setFlag(kAltres, -1);
    m_use->setFlag(kDomestic, r.Domestico);
    m_use->setFlag(kColectiu, r.Colectivo);
    m_use->setFlag(kComercial, r.Comercial);
    m_use->setFlag(kIndustrial, r.Industrial);
    m_supply->setFlag(kEnvasat, r.Envasat);
    m_supply->setFlag(kGranel, r.Granel);
    m_supply->setFlag(kCanalitzat, r.Canalitzat);
    m_txtPotenciaNominal->setText(numberText(r.PotenciaNominal));
    m_txtCabal->setText(r.Campo3Individual);
    m_txtNumTipusEnvasos->setText(RegComunaEscomesa.NumEnvasos);
    m_rows->show(r);

    QList<double> products;
    for (int i = 0; i < ProjectRecord::kAppliances; ++i)
        products << r.Cantidad[i] * r.Potencia[i];
    PowerCalc::Simultaneous stored =
        PowerCalc::simultaneous(products, m_use->option(kDomestic)->isChecked());
    stored.surcharged = r.PotenciaNominal > PowerCalc::kSurchargeFrom;
    m_label2->setText(PowerCalc::surchargeNote(stored));

    // Stored flags are "non-zero is yes", whatever number the column gives.
    m_chkUne60620->setChecked(r.Une60620 != 0);
    m_chkUne60670->setChecked(r.Une60670 != 0);
    m_chkCroquis->setChecked(r.Croquis != 0);
    m_chkCertificat->setChecked(r.Certificado != 0);
    m_chkAltra->setChecked(r.Otros != 0);
    m_cboResistencia->setEditText(r.ResistenciaMecanica);
    m_txtHoresProves->setText(r.Duracion1);
    m_txtPressioEntrada->setText(numberText(r.PresionEntrada));
    m_txtPressioSortida->setText(numberText(r.PresionSalida));
    m_txtHoresPressio->setText(r.Duracion2);
    m_txtObservs->setPlainText(r.Observs);
}

void frmIndividual::cmdSumar_Click() {
    Db::Error error;
    const PowerCalc::Simultaneous power =
        PowerCalc::simultaneous(m_rows->products(&error), m_use->option(kDomestic)->isChecked());
    m_label2->setText(PowerCalc::surchargeNote(power));
    m_txtPotenciaNominal->setText(numberText(power.total));
    if (error.isSet())
        MostrarError(windowTitle(), error.number, error.description);
}

bool frmIndividual::checkAndCopy() {
    return checkWorksAndHolder() && checkCharacteristics() && checkAppliances() && checkTests();
}

// Steps 1 to 8: holder, date, works, address and the four look-ups.
bool frmIndividual::checkWorksAndHolder() {
    ProjectRecord& r = RegProyecto;
    if (!m_holder->hasHolder())
        return fail(QStringLiteral("Falta seleccionar el Titular."));
    r.Fecha = dateText(dateBox()->text());
    if (!m_works->anyChosen())
        return fail(QStringLiteral("Falta marcar alguna de les opcions: Haver realitzat, "
                                   "Modificat, Ampliat o Revisat."));
    r.Ampliado = m_works->flag(kAmpliat);
    r.Realizado = m_works->flag(kRealitzat);
    r.Modificado = m_works->flag(kModificat);
    r.Revisado = m_works->flag(kRevisat);
    m_holder->copyHolder(r);
    m_address->copyAddress(r);
    copyLookups();
    return true;
}

void frmIndividual::copyLookups() {
    ProjectRecord& r = RegProyecto;
    m_holder->copyCustomerRegion(r);
    const Db::Rows empresa =
        Db::query(QStringLiteral("SELECT Campo1 FROM Empresa WHERE IdEmpresa = 1"));
    if (empresa.count() == 1 && !empresa.value(QStringLiteral("Campo1")).isNull())
        RegEmpresa.EmailEmpresa = empresa.value(QStringLiteral("Campo1")).toString();
    r.IdVia = AddressBlock::idVia(r.Via);
    r.IdPob = AddressBlock::idPob(r.CodigoPostal, r.Poblacion);
}

// Steps 9 to 12: gas, use, supply and the nominal power.
bool frmIndividual::checkCharacteristics() {
    ProjectRecord& r = RegProyecto;
    if (!m_gas->anyChosen())
        return fail(QStringLiteral("Falta marcar el tipus de gas."));
    r.GN = m_gas->flag(kGN);
    r.GLP = m_gas->flag(kGLP);
    r.BioGas = m_gas->flag(kBiogas);
    r.GNL = m_gas->flag(kAltres);
    r.GNC = m_gas->flag(kAltres);
    if (!m_use->anyChosen())
        return fail(QStringLiteral("Falta marcar l'ús."));
    r.Domestico = m_use->flag(kDomestic);
    r.Colectivo = m_use->flag(kColectiu);
    r.Comercial = m_use->flag(kComercial);
    r.Industrial = m_use->flag(kIndustrial);
    if (!m_supply->anyChosen())
        return fail(QStringLiteral("Falta marcar el tipus de subministrament."));
    r.Envasat = m_supply->flag(kEnvasat);
    r.Granel = m_supply->flag(kGranel);
    r.Canalitzat = m_supply->flag(kCanalitzat);
    if (m_txtPotenciaNominal->text().isEmpty())
        return fail(QStringLiteral("Falta la Potència Nominal simultània d'utilització. Prem-hi "
                                   "Sumar kW per realitzar el càlcul."));
    readNumber(m_txtPotenciaNominal->text(), &r.PotenciaNominal);
    return true;
}

// Steps 13 and 14: the appliance rows, the cylinders and the flow.
bool frmIndividual::checkAppliances() {
    ProjectRecord& r = RegProyecto;
    if (m_rows->allQuantitiesEmpty()) {
        if (MsgBox(QStringLiteral("No hi ha cap aparell, vol continuar?"),
                   MsgStyle::vbYesNo + MsgStyle::vbInformation + MsgStyle::vbDefaultButton2,
                   QStringLiteral("Info")) != MsgAnswer::vbYes)
            return false;
        ApplianceRows::clearRecordRows(r);
    } else {
        m_rows->copyInto(r);
    }
    RegComunaEscomesa.NumEnvasos = m_txtNumTipusEnvasos->text();
    r.Campo3Individual = m_txtCabal->text();
    return true;
}

// Steps 15 to 20: standards, tests, documents and the rest.
bool frmIndividual::checkTests() {
    ProjectRecord& r = RegProyecto;
    if (!m_chkUne60620->isChecked() && !m_chkUne60670->isChecked())
        return fail(QStringLiteral("Falta marcar les normes UNE."));
    r.Une60620 = checkValue(m_chkUne60620);
    r.Une60670 = checkValue(m_chkUne60670);
    if (m_cboResistencia->currentText().isEmpty())
        return fail(QStringLiteral("Falta la pressió de les proves de resistència mecànica i "
                                   "estanquitat."));
    r.ResistenciaMecanica = m_cboResistencia->currentText();
    if (m_txtHoresProves->text().isEmpty())
        return fail(QStringLiteral("Falta la duració de les proves de resistència mecànica i "
                                   "estanquitat."));
    r.Duracion1 = m_txtHoresProves->text();
    copyNumber(m_txtPressioEntrada, r.PresionEntrada);
    copyNumber(m_txtPressioSortida, r.PresionSalida);
    r.Duracion2 = m_txtHoresPressio->text();
    if (!m_chkCroquis->isChecked() && !m_chkCertificat->isChecked() && !m_chkAltra->isChecked() &&
        EsNova)
        return fail(QStringLiteral("No ha indicat la documentació que acompanya."));
    r.Croquis = checkValue(m_chkCroquis);
    r.Certificado = checkValue(m_chkCertificat);
    r.Otros = checkValue(m_chkAltra);
    r.Observs = m_txtObservs->toPlainText();
    m_address->copyLocation(r);
    m_holder->copyRepresentative(r);
    return true;
}

bool frmIndividual::saveRecord(std::int32_t numProyecto) {
    return GrabarProyectoIndividual(numProyecto);
}
