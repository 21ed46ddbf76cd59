/*
 * Shared layout, binding and checks of the two inspection forms. The constructor creates every
 * shared control, hiding the holder's representative boxes and the block box, and the build
 * methods place them on a page top to bottom; the form calls them in order and inserts its own
 * parts between them. headBindings and tailBindings tie the controls to RegProyecto and
 * RegInspeccion, and requireHead and requireResultAndState queue the accept checks around the
 * form's own. Choosing a holder also looks up its province.
 */
#include "certificates/inspeccion/InspeccionForm.h"

#include "certificates/inspeccion/ProyectoInspeccion.h"
#include "certificates/inspeccion/RegInspeccion.h"
#include "certificates/shared/AddressBlock.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/HolderBlock.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"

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

// The site as the inspections store it: no block.
AddressBlock::Members siteMembers() {
    // Starts from the project record's members, then unbinds the block and binds the province box
    // to RegProyecto.Provincia, so the province that showCustomerProvince writes into the box is
    // stored with the project.
    AddressBlock::Members m = AddressBlock::Members::of(RegProyecto);
    m.Bloque = nullptr;
    m.Provincia = &RegProyecto.Provincia;
    return m;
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
    // The address block is created first because the holder block is given it, so choosing a
    // holder can fill the site boxes.
    m_address = new AddressBlock(this, QString(), true);
    m_holder = new HolderBlock(this, m_address);
    // No representative and no block on the inspections.
    for (QWidget* unused : {static_cast<QWidget*>(m_holder->txtNomRepre()),
                            static_cast<QWidget*>(m_holder->txtDniRepre()),
                            static_cast<QWidget*>(m_address->txtBloc())})
        unused->hide();
    m_txtProvincia = m_address->txtProvincia();
    m_gas = new OptionGroup(this, {{QStringLiteral("optGN"), QStringLiteral("GN")},
                                   {QStringLiteral("optGLP"), QStringLiteral("GLP")}});
    m_gas->setObjectName(QStringLiteral("Frame2"));
    m_use =
        new OptionGroup(this, {{QStringLiteral("optDomestic"), QStringLiteral("Domèstic")},
                               {QStringLiteral("optColectiu"), QStringLiteral("Col·lectiu")},
                               {QStringLiteral("optComercial"), QStringLiteral("Comercial")},
                               {QStringLiteral("optIndustrial"), QStringLiteral("Industrial")}});
    m_use->setObjectName(QStringLiteral("Frame3"));
    m_result =
        new OptionGroup(this, {{QStringLiteral("optFavorable"), QStringLiteral("Favorable")},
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
    // Copies the date box's current font and changes only its point size, so family and weight
    // stay as they were.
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
    // Puts a caption in row r and its control in row r + 1 of the same columns; e.g. labelled(2,
    // 2, "Província", box, 2) puts the caption in row 2 and the box in row 3, each spanning
    // columns 2 and 3.
    auto labelled = [&](int r, int c, const QString& caption, QWidget* control, int span = 1) {
        site->addWidget(label(this, caption), r, c, 1, span);
        site->addWidget(control, r + 1, c, 1, span);
    };
    labelled(0, 0, QStringLiteral("Tipus de via"), a->cboVia());
    labelled(0, 1, QStringLiteral("Adreça"), a->txtAdreca());
    labelled(0, 2, QStringLiteral("Núm."), a->txtNum());
    // One caption spans the three small boxes in columns 3 to 5, spaced by hand to sit above each
    // box.
    site->addWidget(label(this, QStringLiteral("Escala        Pis        Porta")), 0, 3, 1, 3);
    site->addWidget(a->txtEsc(), 1, 3);
    site->addWidget(a->txtPis(), 1, 4);
    site->addWidget(a->txtPta(), 1, 5);
    labelled(2, 0, QStringLiteral("Codi Postal"), a->txtCodiPostal());
    labelled(2, 1, QStringLiteral("Població"), a->txtPoblacio());
    labelled(2, 2, QStringLiteral("Província"), m_txtProvincia, 2);
    labelled(2, 4, QStringLiteral("Telèfon"), a->txtTelefon(), 2);
    site->setColumnStretch(1, 1);
    // Fixed widths keep the short fields narrow, while column 1, the address, takes the stretch.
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

// Only the customer id and the holder's NIF are set in the holder members; the others keep what
// HolderBlock::Members gives them by default.
QList<ControlBinding> InspeccionForm::headBindings() {
    ProjectRecord& r = RegProyecto;
    HolderBlock::Members holder;
    holder.IdCliente = &gIdCliente;
    holder.NifTitular = &r.NifTitular;
    return {
        Bind::date(dateBox(), r.Fecha),
        // Choosing the stored holder shows its current data, which the stored
        // values then replace.
        m_holder->storedBinding(holder),
        m_address->binding(siteMembers()),
    };
}

// The correction term is stored trimmed; each option group maps its buttons, in order, onto one
// record flag each.
QList<ControlBinding> InspeccionForm::tailBindings() {
    InspeccionRecord& i = RegInspeccion;
    return {
        Bind::text(m_txtObservs, RegProyecto.Observs),
        Bind::widgets({acceptButton(), cancelButton()}),
        Bind::trimmed(m_txtTerminiCorreccio, i.InspeCorreccion),
        Bind::options(m_result, {&i.InspeFavorable, &i.InspeDefectos}),
        Bind::options(m_state, {&i.InspeEnServicio, &i.InspeParcFuera, &i.InspeFueraServicio}),
    };
}

void InspeccionForm::fillLists() {
    // Both lists are filled even if the first fails; error is cleared in between so a second
    // failure reports only its own error.
    Db::Error error;
    if (!m_holder->fillLists(&error))
        noteFailure(error);
    error = {};
    if (!m_address->fillLists(&error))
        noteFailure(error);
}

// With no holder the province is cleared; otherwise it is read from the customer's row, and only a
// single match replaces the text, so no row or several rows leave the box as it was.
void InspeccionForm::showCustomerProvince() {
    if (!m_holder->hasHolder()) {
        m_txtProvincia->clear();
        return;
    }
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT provincia FROM Clientes WHERE IdCliente = ?"),
                  {m_holder->idTitular()});
    if (rows.count() == 1)
        m_txtProvincia->setText(rows.value(QStringLiteral("provincia")).toString());
}

void InspeccionForm::requireHead(const QLineEdit* power, const QString& powerMessage) {
    require([this] { return m_holder->hasHolder(); },
            QStringLiteral("Falta seleccionar el titular."));
    require([this] { return m_gas->anyChosen(); }, QStringLiteral("Falta marcar el tipus de gas."));
    require([this] { return m_use->anyChosen(); }, QStringLiteral("Falta marcar l'ús."));
    // A text that is no number would otherwise save the power the record
    // held before; a negative power is no power.
    require(
        [power] {
            // Empty text and the exact text "0" fail before parsing; otherwise the text must read
            // as a number not below 0, so "abc" and "-2" fail and "12.5" passes.
            double value = 0;
            const QString text = power->text();
            return !text.isEmpty() && text != QLatin1String("0") && readNumber(text, &value) &&
                   value >= 0;
        },
        powerMessage);
}

// Each check only needs some option chosen; the correction term beside "Amb defectes" is not
// checked here.
void InspeccionForm::requireResultAndState() {
    require([this] { return m_result->anyChosen(); },
            QStringLiteral("Falta marcar el resultat de la inspecció."));
    require([this] { return m_state->anyChosen(); },
            QStringLiteral("Falta marcar l'estat en què queda la instal·lació."));
}

void InspeccionForm::afterCopy() {
    AddressBlock::copyCodes(RegProyecto);
}
