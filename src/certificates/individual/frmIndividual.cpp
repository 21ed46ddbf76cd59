/*
 * Builds the individual gas installation certificate form as one fixed-size column, with each
 * build step appending its rows to the page. It then binds the controls to RegProyecto and
 * RegComunaEscomesa in tab order, registers the Accept checks, wires the info buttons and loads
 * the record. The appliance grid feeds the "Sumar kW" button, which uses PowerCalc to fill the
 * nominal power and the surcharge note in Label2; afterFill rebuilds that note from the stored
 * record. fillLists fills the grid, the holder, the address and the pressure list, and notes each
 * failure separately.
 */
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
#include "reports/InfoWindow.h"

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

// These indexes address the option groups' buttons, so each enum must keep the order of the pairs
// passed to its OptionGroup below.
enum Works { kRealitzat, kModificat, kAmpliat, kRevisat };
enum Gas { kGN, kGLP, kBiogas, kAltres };
enum Use { kDomestic, kColectiu, kComercial, kIndustrial };
enum Supply { kCanalitzat, kEnvasat, kGranel };

} // namespace

const QString frmIndividual::kCaption =
    QStringLiteral("CERTIFICAT D'INSTAL·LACIÓ INDIVIDUAL DE GAS");

frmIndividual::frmIndividual()
    : DataForm(TipoIndividual, QStringLiteral("frmIndividual"), kCaption) {
    m_address = new AddressBlock(this);
    // The holder block is given the address block, so the address block must be created first.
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
    // The bindings and checks use members created by every build step, so they come after all of
    // them, and load() comes after both.
    bindControls();
    addChecks();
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
    // Only the works group gets the larger 9.75 pt font.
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
    m_holder->layOut(page, m_holder->lbTitular(),
                     label(this, QStringLiteral("Representant"), true));
}

void frmIndividual::buildLocation(QVBoxLayout* page) {
    m_address->layOut(page);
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
    AplicarComaDecimal(m_txtCabal);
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
    // Label2 starts empty; afterFill and cmdSumar_Click write the surcharge note into it.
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
    // The box starts at "0", and the bound record value from load or the Sumar kW result replaces
    // it.
    m_txtPotenciaNominal->setText(QStringLiteral("0"));
    m_txtPotenciaNominal->setFont(bold);
    m_txtPotenciaNominal->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));
    sum->addWidget(m_cmdSumar);
    sum->addWidget(m_txtPotenciaNominal);
    side->addStretch();
    // The button only fills the box; the typed value in the box is what gets bound and saved.
    connect(m_cmdSumar, &QPushButton::clicked, this, &frmIndividual::cmdSumar_Click);
}

void frmIndividual::buildStatements(QVBoxLayout* page) {
    addUneStatement(this, page,
                    QStringLiteral("1. La instal·lació individual s'ha executat "
                                   "d'acord amb la Reglamentació vigent que li és "
                                   "d'aplicació¹ i la norma UNE que s'aplica:"),
                    &m_chkUne60620, &m_chkUne60670);

    QHBoxLayout* line = row(page);
    line->addWidget(label(
        this,
        QStringLiteral(
            "2. S'han realitzat amb resultat satisfactori les proves de resistència mecànica i "
            "estanquitat que les esmentades normes preveuen, a la pressió de")));
    // The list is editable, so any typed pressure is kept; its suggested values are added in
    // fillLists.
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

// The controls in tab order, each with the members it shows.
void frmIndividual::bindControls() {
    ProjectRecord& r = RegProyecto;
    AddressBlock* a = m_address;
    HolderBlock* h = m_holder;
    bind({
        Bind::options(m_works, {&r.Realizado, &r.Modificado, &r.Ampliado, &r.Revisado}),
        Bind::widgets({m_cmdInfo4}),
        Bind::date(dateBox(), r.Fecha),
        h->binding(HolderBlock::Members::of(r)),
        a->binding(AddressBlock::Members::of(r)),
        // "Altres" stands for both GNL and GNC.
        Bind::options(m_gas, {&r.GN, &r.GLP, &r.BioGas, nullptr}),
        Bind::custom(
            {}, [this, &r] { m_gas->setFlag(kAltres, r.GNL != 0 || r.GNC != 0 ? -1 : 0); },
            [this, &r] { r.GNL = r.GNC = m_gas->flag(kAltres); }),
        Bind::options(m_use, {&r.Domestico, &r.Colectivo, &r.Comercial, &r.Industrial}),
        Bind::options(m_supply, {&r.Canalitzat, &r.Envasat, &r.Granel}),
        Bind::numberText(m_txtCabal, r.Campo3Individual, QStringLiteral("Cabal màxim"),
                         NumberEntry::Kind::Decimal),
        Bind::text(m_txtNumTipusEnvasos, RegComunaEscomesa.NumEnvasos),
        Bind::custom(
            m_rows->widgets(), [this, &r] { m_rows->show(r); },
            [this, &r] {
                // When every quantity box is empty, the record's appliance rows are cleared
                // instead of copied from the grid.
                if (m_rows->allQuantitiesEmpty())
                    ApplianceRows::clearRecordRows(r);
                else
                    m_rows->copyInto(r);
            },
            [this] { return m_rows->refusedNumber(); }),
        Bind::widgets({m_cmdSumar}),
        Bind::number(m_txtPotenciaNominal, r.PotenciaNominal,
                     QStringLiteral("Potència nominal simultània")),
        Bind::check(m_chkUne60620, r.Une60620),
        Bind::check(m_chkUne60670, r.Une60670),
        Bind::editText(m_cboResistencia, r.ResistenciaMecanica),
        Bind::widgets({m_cmdInfo3}),
        Bind::text(m_txtHoresProves, r.Duracion1),
        Bind::number(m_txtPressioEntrada, r.PresionEntrada, QStringLiteral("Pressió d'entrada")),
        Bind::widgets({m_cmdInfo1}),
        Bind::number(m_txtPressioSortida, r.PresionSalida, QStringLiteral("Pressió de sortida")),
        Bind::widgets({m_cmdInfo2}),
        Bind::text(m_txtHoresPressio, r.Duracion2),
        Bind::check(m_chkCroquis, r.Croquis),
        Bind::check(m_chkAltra, r.Otros),
        Bind::check(m_chkCertificat, r.Certificado),
        Bind::text(m_txtObservs, r.Observs),
    });
}

// The checks of "Acceptar", in order.
void frmIndividual::addChecks() {
    // The checks run in this order, so the holder is reported missing before the options, power,
    // UNE and test fields.
    require([this] { return m_holder->hasHolder(); },
            QStringLiteral("Falta seleccionar el Titular."));
    require([this] { return m_works->anyChosen(); },
            QStringLiteral("Falta marcar alguna de les opcions: Haver realitzat, Modificat, "
                           "Ampliat o Revisat."));
    require([this] { return m_gas->anyChosen(); }, QStringLiteral("Falta marcar el tipus de gas."));
    require([this] { return m_use->anyChosen(); }, QStringLiteral("Falta marcar l'ús."));
    require([this] { return m_supply->anyChosen(); },
            QStringLiteral("Falta marcar el tipus de subministrament."));
    require([this] { return !m_txtPotenciaNominal->text().isEmpty(); },
            QStringLiteral("Falta la Potència Nominal simultània d'utilització. Prem-hi Sumar kW "
                           "per realitzar el càlcul."));
    // This check has no fixed message: with no appliance entered it asks Yes/No with No as
    // default, and only Yes lets Accept go on.
    check([this] {
        return !m_rows->allQuantitiesEmpty() ||
               MsgBox(QStringLiteral("No hi ha cap aparell, vol continuar?"),
                      MsgStyle::vbYesNo + MsgStyle::vbInformation + MsgStyle::vbDefaultButton2,
                      QStringLiteral("Info")) == MsgAnswer::vbYes;
    });
    require([this] { return m_chkUne60620->isChecked() || m_chkUne60670->isChecked(); },
            QStringLiteral("Falta marcar les normes UNE."));
    require([this] { return !m_cboResistencia->currentText().isEmpty(); },
            QStringLiteral("Falta la pressió de les proves de resistència mecànica i "
                           "estanquitat."));
    require([this] { return !m_txtHoresProves->text().isEmpty(); },
            QStringLiteral("Falta la duració de les proves de resistència mecànica i "
                           "estanquitat."));
    // The accompanying documents are required only while EsNova is set; otherwise this check
    // always passes.
    require(
        [this] {
            return !EsNova || m_chkCroquis->isChecked() || m_chkCertificat->isChecked() ||
                   m_chkAltra->isChecked();
        },
        QStringLiteral("No ha indicat la documentació que acompanya."));
}

void frmIndividual::connectInfoButtons() {
    for (QPushButton* button : {m_cmdInfo1, m_cmdInfo2, m_cmdInfo3})
        connect(button, &QPushButton::clicked, this, [this] { MostrarComparativaPressions(this); });
    connect(m_cmdInfo4, &QPushButton::clicked, this,
            [this] { MostrarInfo(m_works->option(kRealitzat)->isChecked(), this); });
}

void frmIndividual::fillLists() {
    Db::Error error;
    m_rows->prepare(&error);
    // The grid's failure is noted without a result test; the error is cleared before each later
    // call so a failure is not noted twice.
    noteFailure(error);
    error = {};
    if (!m_holder->fillLists(&error))
        noteFailure(error);
    error = {};
    if (!m_address->fillLists(&error))
        noteFailure(error);
    // The first item is empty so that no pressure is chosen yet; the values are written with a
    // decimal comma.
    m_cboResistencia->addItems({QString(), QStringLiteral("0,05"), QStringLiteral("0,065"),
                                QStringLiteral("0,56"), QStringLiteral("1,1"), QStringLiteral("4"),
                                QStringLiteral("5"), QStringLiteral("7,1")});
}

void frmIndividual::prepareNew() {
    // A new certificate starts with the sketch document checked.
    m_chkCroquis->setChecked(true);
}

// The surcharge note of the stored power.
void frmIndividual::afterFill() {
    const ProjectRecord& r = RegProyecto;
    QList<double> products;
    // One product per appliance row, quantity times power: a row with 2 appliances of 24 kW gives
    // 48.
    for (int i = 0; i < ProjectRecord::kAppliances; ++i)
        products << r.Cantidad[i] * r.Potencia[i];
    PowerCalc::Simultaneous stored =
        PowerCalc::simultaneous(products, m_use->option(kDomestic)->isChecked());
    // The surcharge flag comes from the stored nominal power compared with
    // PowerCalc::kSurchargeFrom, not from the recomputed total, so the note follows the saved
    // value.
    stored.surcharged = r.PotenciaNominal > PowerCalc::kSurchargeFrom;
    m_label2->setText(PowerCalc::surchargeNote(stored));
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

// The look-ups the sheets print beside what was typed.
void frmIndividual::afterCopy() {
    ProjectRecord& r = RegProyecto;
    // EmailEmpresa is replaced only when exactly one company row 1 exists and its Campo1 is not
    // Null; otherwise it keeps its value.
    const Db::Rows empresa =
        Db::query(QStringLiteral("SELECT Campo1 FROM Empresa WHERE IdEmpresa = 1"));
    if (empresa.count() == 1 && !empresa.value(QStringLiteral("Campo1")).isNull())
        RegEmpresa.EmailEmpresa = empresa.value(QStringLiteral("Campo1")).toString();
    // The address codes of the record are copied after the company look-up.
    AddressBlock::copyCodes(r);
}
