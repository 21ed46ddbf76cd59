/*
 * Builds the head shared by the LPG forms: the works options, the holder block and the address
 * block that the holder fills. The order of use is: construct it, which builds the blocks and
 * wires the province to the holder; lay it out with addHeader, addHolder and addSite; fill its
 * lists; then hand its checks and bindings to the form. The province box is shared with the
 * address block, and holderChosen writes to it from the Clientes row of the chosen holder. The
 * block is a child of the form, so it lives and dies with it.
 */
#include "certificates/glp/LpgHeadBlock.h"

#include "certificates/glp/LpgFormParts.h"
#include "certificates/glp/RegGLP.h"
#include "certificates/shared/AddressBlock.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/HolderBlock.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "common/Messages.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FormControls;

using LpgFormParts::heading;

// m_holder and m_txtProvincia both read m_address, so m_address must be declared, and therefore
// built, before them.
LpgHeadBlock::LpgHeadBlock(QWidget* form)
    : QObject(form), m_form(form),
      m_works(
          new OptionGroup(form, {{QStringLiteral("optNueva"), QStringLiteral("Nova")},
                                 {QStringLiteral("optModificacion"), QStringLiteral("Modificació")},
                                 {QStringLiteral("optAmpliacion"), QStringLiteral("Ampliació")},
                                 {QStringLiteral("optRevision"), QStringLiteral("Revisió ")}})),
      m_address(new AddressBlock(form, QString(), true)),
      m_holder(new HolderBlock(form, m_address)), m_txtProvincia(m_address->txtProvincia()) {
    // The four options use the same 9.75 pt size as the headings.
    QFont larger = m_works->font();
    larger.setPointSizeF(9.75);
    m_works->setFont(larger);
    // The LPG forms have no block box; it stays out of sight.
    m_address->txtBloc()->hide();
    // Connected after the holder block's own handler, so the province comes
    // from the same customer row once the other boxes are filled.
    connect(m_holder->cboTitular(), &QComboBox::currentIndexChanged, this,
            &LpgHeadBlock::holderChosen);
    // "+" chooses the holder again with its signals held back: the province
    // follows it the same way.
    connect(m_holder->cmdAddTitular(), &QPushButton::clicked, this, &LpgHeadBlock::holderChosen);
}

// Lays out one line: the works options, a stretch, then the number and date on the right. The
// number label is made bold, centred and at least 60 wide; the date box is centred and 100 wide.
void LpgHeadBlock::addHeader(QVBoxLayout* page, QLineEdit* date, QLabel* number) {
    auto* line = new QHBoxLayout;
    page->addLayout(line);
    line->addWidget(m_works);
    line->addStretch();
    line->addWidget(heading(m_form, QStringLiteral("Projecte Nº")));
    QFont bold = number->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    number->setFont(bold);
    number->setMinimumWidth(60);
    number->setAlignment(Qt::AlignCenter);
    line->addWidget(number);
    line->addWidget(heading(m_form, QStringLiteral("DATA")));
    date->setAlignment(Qt::AlignCenter);
    QFont dateFont = date->font();
    dateFont.setPointSizeF(9.75);
    date->setFont(dateFont);
    date->setFixedWidth(100);
    line->addWidget(date);
}

void LpgHeadBlock::addHolder(QVBoxLayout* page) {
    QLabel* titular = m_holder->lbTitular();
    QFont f = titular->font();
    f.setPointSizeF(9.75);
    titular->setFont(f);
    m_holder->layOut(page, titular, heading(m_form, QStringLiteral("Representant")));
}

void LpgHeadBlock::addSite(QVBoxLayout* page) {
    page->addWidget(heading(m_form, QStringLiteral("Emplaçament")));
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    AddressBlock* a = m_address;
    addLabelled(grid, 0, 0, m_form, QStringLiteral("Tipus de via"), a->cboVia());
    addLabelled(grid, 0, 1, m_form, QStringLiteral("Adreça"), a->txtAdreca(), 2);
    addLabelled(grid, 0, 3, m_form, QStringLiteral("Núm."), a->txtNum());
    // A single label spans columns 4 to 6 above the stair, floor and door boxes, and its spaces
    // set the words over each box.
    grid->addWidget(label(m_form, QStringLiteral("Escala        Pis        Porta")), 0, 4, 1, 3);
    grid->addWidget(a->txtEsc(), 1, 4);
    grid->addWidget(a->txtPis(), 1, 5);
    grid->addWidget(a->txtPta(), 1, 6);
    addLabelled(grid, 2, 0, m_form, QStringLiteral("Codi Postal"), a->txtCodiPostal());
    addLabelled(grid, 2, 1, m_form, QStringLiteral("Població"), a->txtPoblacio());
    // Province spans two columns and phone spans three, which fills the row out to column 6.
    addLabelled(grid, 2, 2, m_form, QStringLiteral("Província"), m_txtProvincia, 2);
    addLabelled(grid, 2, 4, m_form, QStringLiteral("Telèfon"), a->txtTelefon(), 3);
    for (QLineEdit* small : {a->txtNum(), a->txtEsc(), a->txtPis(), a->txtPta()})
        small->setMaximumWidth(60);
    a->txtCodiPostal()->setMaximumWidth(80);
    // The address and town columns take the extra width at a 2:1 ratio.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
}

bool LpgHeadBlock::fillLists(Db::Error* error) {
    // The && stops at the first failure: if the holder lists fail, the address lists are not
    // filled and error holds the holder's failure.
    return m_holder->fillLists(error) && m_address->fillLists(error);
}

void LpgHeadBlock::holderChosen() {
    if (!m_holder->hasHolder()) {
        // With no holder the province is cleared instead of keeping the last customer's value.
        m_txtProvincia->clear();
        return;
    }
    const Db::Rows customer =
        Db::query(QStringLiteral("SELECT provincia FROM Clientes WHERE IdCliente = ?"),
                  {m_holder->idTitular()});
    // The box is set only when exactly one customer row matches; with no match it keeps its text.
    if (customer.count() == 1)
        m_txtProvincia->setText(customer.value(QStringLiteral("provincia")).toString());
}

QList<std::pair<std::function<bool()>, QString>> LpgHeadBlock::checks() const {
    // Each pair is a condition run later, plus its message. The lambdas capture this, so the list
    // must not outlive the block.
    return {
        {[this] { return m_holder->hasHolder(); }, QStringLiteral("Falta seleccionar el titular.")},
        {[this] { return m_works->anyChosen(); },
         QStringLiteral(
             "Falta marcar alguna de les opcions: Nova, Modificació, Ampliació, Revisió.")}};
}

QList<ControlBinding> LpgHeadBlock::bindings(QLineEdit* date) {
    ProjectRecord& r = RegProyecto;
    GLPRecord& g = RegGLP;
    // Not the customer's province and town.
    HolderBlock::Members holder = HolderBlock::Members::of(r);
    holder.Provincia = holder.Municipio = nullptr;
    // The block box stays out of sight and out of the record.
    AddressBlock::Members site = AddressBlock::Members::of(r);
    site.Bloque = nullptr;
    site.Provincia = &r.Provincia;
    // The four flags follow the options in their order: new, modification, extension, inspection.
    return {
        Bind::options(m_works, {&g.Nueva, &g.Modificacion, &g.Ampliacion, &g.Revision}),
        Bind::date(date, r.Fecha),
        // Choosing the holder fills its current data; the stored values follow.
        m_holder->storedBinding(holder),
        m_address->binding(site),
    };
}
