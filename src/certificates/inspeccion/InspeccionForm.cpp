#include "certificates/inspeccion/InspeccionForm.h"

#include "certificates/inspeccion/ProyectoInspeccion.h"
#include "certificates/inspeccion/RegInspeccion.h"
#include "certificates/shared/AddressBlock.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/HolderBlock.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Combos.h"
#include "common/Globals.h"
#include "common/Regional.h"

#include <QComboBox>
#include <QFrame>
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

enum Result { kFavorable, kDefectes };
enum State { kEnServei, kParcFora, kForaServei };

// The site as the inspections store it: no block; the province and the
// street type's text are the form's own.
AddressBlock::Members siteMembers() {
    ProjectRecord& r = RegProyecto;
    AddressBlock::Members m;
    m.Via = &r.Via;
    m.Direccion = &r.Direccion;
    m.Num = &r.Num;
    m.Esc = &r.Esc;
    m.Piso = &r.Piso;
    m.Puerta = &r.Puerta;
    m.CodigoPostal = &r.CodigoPostal;
    m.Poblacion = &r.Poblacion;
    m.Telefono = &r.Telefono;
    return m;
}

QString dateText(const QString& typed) {
    const QDate date = Regional::parseDate(typed);
    return date.isValid() ? Regional::formatDate(date) : typed;
}

QLabel* sectionCaption(QWidget* form, const QString& text) {
    QLabel* caption = label(form, text, true);
    caption->setStyleSheet(QStringLiteral("border-bottom: 1px solid gray;"));
    return caption;
}

} // namespace

const QString InspeccionForm::kCaption =
    QStringLiteral("INFORME D'ANOMALIES I CERTIFICAT D'INSPECCIÓ PERIÒDICA");

InspeccionForm::InspeccionForm(int tipo, const QString& objectName)
    : DataForm(tipo, objectName, kCaption) {
    m_address = new AddressBlock(this);
    m_holder = new HolderBlock(this, m_address);
    // No representative and no block on the inspections.
    for (QWidget* unused :
         {static_cast<QWidget*>(m_holder->txtNomRepre()), static_cast<QWidget*>(m_holder->txtDniRepre()),
          static_cast<QWidget*>(m_address->txtBloc())})
        unused->hide();
    m_txtProvincia = lineEdit(this, QStringLiteral("txtProvincia"), 50);
    m_gas = new OptionGroup(this, {{QStringLiteral("optGN"), QStringLiteral("GN")},
                                   {QStringLiteral("optGLP"), QStringLiteral("GLP")}});
    m_gas->setObjectName(QStringLiteral("Frame2"));
    m_use =
        new OptionGroup(this, {{QStringLiteral("optDomestic"), QStringLiteral("Domèstic")},
                               {QStringLiteral("optColectiu"), QStringLiteral("Col·lectiu")},
                               {QStringLiteral("optComercial"), QStringLiteral("Comercial")},
                               {QStringLiteral("optIndustrial"), QStringLiteral("Industrial")}});
    m_use->setObjectName(QStringLiteral("Frame3"));
    m_result = new OptionGroup(
        this, {{QStringLiteral("optFavorable"), QStringLiteral("Favorable")},
               {QStringLiteral("optDefectes"),
                QStringLiteral("Amb defectes, termini màxim de correcció")}});
    m_result->setObjectName(QStringLiteral("Frame1"));
    m_txtTerminiCorreccio =
        lineEdit(this, QStringLiteral("txtTerminiCorreccio"), 10, Qt::AlignCenter);
    m_state = new OptionGroup(
        this, {{QStringLiteral("optEnServei"), QStringLiteral("en servei")},
               {QStringLiteral("optParcFora"), QStringLiteral("parcialment fora de servei")},
               {QStringLiteral("optForaServei"), QStringLiteral("fora de servei")}});
    m_state->setObjectName(QStringLiteral("Frame4"));
    m_txtObservs = memo(this, QStringLiteral("txtObservs"), 200);
    m_txtNumCups = lineEdit(this, QStringLiteral("txtNumCups"), 50);
    // After the holder block's own handler, which fills the other boxes.
    connect(m_holder->cboTitular(), &QComboBox::currentIndexChanged, this,
            &InspeccionForm::showCustomerProvince);
}

void InspeccionForm::buildHeader(QVBoxLayout* page) {
    auto* line = new QHBoxLayout;
    page->addLayout(line);
    line->addStretch();
    line->addWidget(label(this, QStringLiteral("DATA")));
    QFont larger = dateBox()->font();
    larger.setPointSizeF(9.75);
    dateBox()->setFont(larger);
    dateBox()->setFixedWidth(90);
    line->addWidget(dateBox());
    line->addSpacing(20);
    line->addWidget(label(this, QStringLiteral("Projecte Nº")));
    numberLabel()->setMinimumWidth(40);
    line->addWidget(numberLabel());
}

void InspeccionForm::buildHolderAndSite(QVBoxLayout* page) {
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    grid->addWidget(m_holder->lbTitular(), 0, 0);
    grid->addWidget(label(this, QStringLiteral("Nom")), 1, 0);
    grid->addWidget(m_holder->cboTitular(), 1, 1);
    grid->addWidget(m_holder->cmdAddTitular(), 1, 2);
    grid->addWidget(label(this, QStringLiteral("NIF / NIE")), 1, 3);
    grid->addWidget(m_holder->txtNif(), 1, 4);
    grid->addWidget(m_holder->cboIdTitular(), 1, 5);
    grid->setColumnStretch(1, 1);

    page->addWidget(sectionCaption(this, QStringLiteral("Emplaçament")));
    auto* site = new QGridLayout;
    page->addLayout(site);
    AddressBlock* a = m_address;
    auto labelled = [&](int r, int c, const QString& caption, QWidget* control, int span = 1) {
        site->addWidget(label(this, caption), r, c, 1, span);
        site->addWidget(control, r + 1, c, 1, span);
    };
    labelled(0, 0, QStringLiteral("Tipus de via"), a->cboVia());
    labelled(0, 1, QStringLiteral("Adreça"), a->txtAdreca());
    labelled(0, 2, QStringLiteral("Núm."), a->txtNum());
    site->addWidget(label(this, QStringLiteral("Escala        Pis        Porta")), 0, 3, 1, 3);
    site->addWidget(a->txtEsc(), 1, 3);
    site->addWidget(a->txtPis(), 1, 4);
    site->addWidget(a->txtPta(), 1, 5);
    labelled(2, 0, QStringLiteral("Codi Postal"), a->txtCodiPostal());
    labelled(2, 1, QStringLiteral("Població"), a->txtPoblacio());
    labelled(2, 2, QStringLiteral("Província"), m_txtProvincia, 2);
    labelled(2, 4, QStringLiteral("Telèfon"), a->txtTelefon(), 2);
    site->setColumnStretch(1, 1);
    for (QLineEdit* small : {a->txtNum(), a->txtEsc(), a->txtPis(), a->txtPta()})
        small->setFixedWidth(50);
}

QHBoxLayout* InspeccionForm::buildCharacteristics(QVBoxLayout* page) {
    page->addWidget(sectionCaption(this, QStringLiteral("Característiques")));
    auto* line = new QHBoxLayout;
    page->addLayout(line);
    line->addWidget(label(this, QStringLiteral("Tipus de gas:")));
    line->addWidget(m_gas);
    line->addSpacing(12);
    line->addWidget(label(this, QStringLiteral("Ús:")));
    line->addWidget(m_use);
    return line;
}

void InspeccionForm::buildResultAndState(QVBoxLayout* page) {
    auto* line = new QHBoxLayout;
    page->addLayout(line);
    auto* result = new QVBoxLayout;
    line->addLayout(result);
    result->addWidget(sectionCaption(this, QStringLiteral("Resultat inspecció")));
    auto* resultLine = new QHBoxLayout;
    result->addLayout(resultLine);
    resultLine->addWidget(m_result);
    m_txtTerminiCorreccio->setFixedWidth(90);
    resultLine->addWidget(m_txtTerminiCorreccio);
    resultLine->addStretch();
    line->addSpacing(20);
    auto* state = new QVBoxLayout;
    line->addLayout(state);
    state->addWidget(sectionCaption(this, QStringLiteral("La instal·lació queda")));
    state->addWidget(m_state);
}

void InspeccionForm::buildObservations(QVBoxLayout* page) {
    page->addWidget(sectionCaption(this, QStringLiteral("Observacions")));
    auto* line = new QHBoxLayout;
    page->addLayout(line);
    m_txtObservs->setFixedHeight(48);
    line->addWidget(m_txtObservs, 1);
    line->addWidget(acceptButton());
    line->addWidget(cancelButton());
}

QList<QWidget*> InspeccionForm::headTabChain() const {
    const AddressBlock* a = m_address;
    return {dateBox(),          m_holder->cboTitular(), m_holder->cmdAddTitular(),
            m_holder->txtNif(), a->cboVia(),            a->txtAdreca(),
            a->txtNum(),        a->txtEsc(),            a->txtPis(),
            a->txtPta(),        a->txtCodiPostal(),     a->txtPoblacio(),
            m_txtProvincia,     a->txtTelefon()};
}

QList<QWidget*> InspeccionForm::tailTabChain() const {
    QList<QWidget*> chain{m_txtObservs, acceptButton(), cancelButton(), m_txtTerminiCorreccio};
    for (int i = 0; i < m_result->count(); ++i)
        chain << m_result->option(i);
    for (int i = 0; i < m_state->count(); ++i)
        chain << m_state->option(i);
    return chain;
}

void InspeccionForm::fillLists() {
    Db::Error error;
    if (!m_holder->fillLists(&error))
        noteFailure(error);
    error = {};
    if (!m_address->fillLists(&error))
        noteFailure(error);
}

void InspeccionForm::showCustomerProvince() {
    if (!m_holder->hasHolder()) {
        m_txtProvincia->clear();
        return;
    }
    const Db::Rows rows = Db::query(
        QStringLiteral("SELECT provincia FROM Clientes WHERE IdCliente = ?"), {m_holder->idTitular()});
    if (rows.count() == 1)
        m_txtProvincia->setText(rows.value(QStringLiteral("provincia")).toString());
}

// Steps 1 to 6: holder, date, site and the two look-ups.
bool InspeccionForm::checkHolderAndSite() {
    ProjectRecord& r = RegProyecto;
    if (!m_holder->hasHolder())
        return fail(QStringLiteral("Falta seleccionar el titular."));
    HolderBlock::Members holder;
    holder.IdCliente = &gIdCliente;
    holder.NifTitular = &r.NifTitular;
    m_holder->copy(holder);
    r.Fecha = dateText(dateBox()->text());
    m_address->copy(siteMembers());
    r.IdVia = AddressBlock::idVia(r.Via);
    r.IdPob = AddressBlock::idPob(r.CodigoPostal, r.Poblacion);
    return true;
}

bool InspeccionForm::checkGasAndUse() {
    ProjectRecord& r = RegProyecto;
    if (!m_gas->anyChosen())
        return fail(QStringLiteral("Falta marcar el tipus de gas."));
    r.GN = m_gas->flag(kGN);
    r.GLP = m_gas->flag(kGLP);
    if (!m_use->anyChosen())
        return fail(QStringLiteral("Falta marcar l'ús."));
    r.Domestico = m_use->flag(kDomestic);
    r.Colectivo = m_use->flag(kColectiu);
    r.Comercial = m_use->flag(kComercial);
    r.Industrial = m_use->flag(kIndustrial);
    return true;
}

bool InspeccionForm::checkPower(const QLineEdit* box, const QString& message) {
    // A text that is no number would otherwise save the power the record
    // held before; a negative power is no power.
    double power = 0;
    const QString text = box->text();
    if (text.isEmpty() || text == QLatin1String("0") || !readNumber(text, &power) || power < 0)
        return fail(message);
    RegProyecto.PotenciaNominal = power;
    return true;
}

void InspeccionForm::copyNotes() {
    ProjectRecord& r = RegProyecto;
    r.Observs = m_txtObservs->toPlainText();
    r.Provincia = m_txtProvincia->text();
    r.DescVia = m_address->cboVia()->currentText();
}

bool InspeccionForm::checkResultAndState() {
    InspeccionRecord& i = RegInspeccion;
    if (!m_result->anyChosen())
        return fail(QStringLiteral("Falta marcar el resultat de la inspecció."));
    i.InspeFavorable = m_result->flag(kFavorable);
    i.InspeDefectos = m_result->flag(kDefectes);
    if (!m_state->anyChosen())
        return fail(QStringLiteral("Falta marcar l'estat en que queda la instal·lació."));
    i.InspeEnServicio = m_state->flag(kEnServei);
    i.InspeParcFuera = m_state->flag(kParcFora);
    i.InspeFueraServicio = m_state->flag(kForaServei);
    i.InspeCorreccion = m_txtTerminiCorreccio->text().trimmed();
    i.NumCups = m_txtNumCups->text().trimmed();
    return true;
}

void InspeccionForm::fillHead() {
    const ProjectRecord& r = RegProyecto;
    // Choosing the stored holder shows its current data, which the stored
    // values then replace.
    m_holder->showStored(gIdCliente);
    SeleccionarCombo(m_address->cboVia(), r.Via);
    dateBox()->setText(r.Fecha);
    m_holder->txtNif()->setText(r.NifTitular);
    m_address->show(siteMembers());
    m_txtObservs->setPlainText(r.Observs);
    m_txtProvincia->setText(r.Provincia);
    m_gas->setFlag(kGN, r.GN);
    m_gas->setFlag(kGLP, r.GLP);
    m_use->setFlag(kDomestic, r.Domestico);
    m_use->setFlag(kColectiu, r.Colectivo);
    m_use->setFlag(kComercial, r.Comercial);
    m_use->setFlag(kIndustrial, r.Industrial);
}

void InspeccionForm::fillResult() {
    const InspeccionRecord& i = RegInspeccion;
    m_result->setFlag(kFavorable, i.InspeFavorable);
    m_result->setFlag(kDefectes, i.InspeDefectos);
    m_state->setFlag(kEnServei, i.InspeEnServicio);
    m_state->setFlag(kParcFora, i.InspeParcFuera);
    m_state->setFlag(kForaServei, i.InspeFueraServicio);
    m_txtTerminiCorreccio->setText(i.InspeCorreccion);
    m_txtNumCups->setText(i.NumCups);
}
