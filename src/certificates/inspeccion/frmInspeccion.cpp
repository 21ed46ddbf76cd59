/*
 * Builds and drives the form for inspecting a receiving installation, on top of InspeccionForm.
 * The constructor creates the appliance rows and the five check lists over RegInspeccion's arrays
 * and lays out the page section by section. It then binds every control to RegProyecto or
 * RegInspeccion in tab order and registers the checks run before saving; only after that does it
 * load the record. fillLists prepares the appliance type lists before the base lists, and
 * afterFill empties Label2. "Sumar kW" multiplies quantity by kW over the first four lines and
 * writes the total into the nominal power box, the same box the required-power check looks at.
 */
#include "certificates/inspeccion/frmInspeccion.h"

#include "certificates/inspeccion/InspeccionPower.h"
#include "certificates/inspeccion/ProyectoInspeccion.h"
#include "certificates/inspeccion/RegInspeccion.h"
#include "certificates/shared/ApplianceRows.h"
#include "certificates/shared/CheckList.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/RegProyecto.h"
#include "certificates/shared/TypingLimit.h"
#include "common/Globals.h"
#include "common/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FormControls;

namespace {

// Lines taking part in "Sumar kW" and in the "no appliance" question.
constexpr int kSummedLines = 4;

} // namespace

frmInspeccion::frmInspeccion() : InspeccionForm(TipoInspeccion, QStringLiteral("frmInspeccion")) {
    m_rows = new ApplianceRows(this);
    InspeccionRecord& i = RegInspeccion;
    // Each list is tied to its RegInspeccion array by reference, and the count given to codes sets
    // how many boxes it shows.
    m_chkAP = new CheckList(this, QStringLiteral("chkAP"), CheckList::codes("IPa", 9), i.AnomaPrc);
    // Eight boxes: the ninth element keeps its value.
    m_chkASA =
        new CheckList(this, QStringLiteral("chkASA"), CheckList::codes("ISa", 8), i.AnomaSecA);
    m_chkASB =
        new CheckList(this, QStringLiteral("chkASB"), CheckList::codes("ISb", 10), i.AnomaSecB);
    m_chkAFP =
        new CheckList(this, QStringLiteral("chkAFP"), CheckList::codes("AP", 4), i.AnomaFuncPrc);
    m_chkAFS =
        new CheckList(this, QStringLiteral("chkAFS"), CheckList::codes("AS", 8), i.AnomaFuncSec);
    // With the fixed-size constraint the window follows the size of its contents and can't be
    // resized by hand.
    auto* page = new QVBoxLayout(this);
    page->setSizeConstraint(QLayout::SetFixedSize);
    page->setSpacing(3);
    buildHeader(page);
    buildHolderAndSite(page);
    // The characteristics row is returned so the CUPS label and box can be appended to its end.
    QHBoxLayout* characteristics = buildCharacteristics(page);
    characteristics->addSpacing(12);
    characteristics->addWidget(label(this, QStringLiteral("CUPS:")));
    characteristics->addWidget(m_txtNumCups, 1);
    buildAppliances(page);
    buildCheckLists(page);
    buildResultAndState(page);
    buildObservations(page);
    // Binding comes after every widget exists and before load, so load has the full list of
    // controls to show the record through.
    bindControls();
    // The nominal power box is required, and the message points the user to Sumar kW, which fills
    // it.
    requireHead(m_txtPotenciaNominal,
                QStringLiteral("Falta indicar la potència. Prem-hi Sumar kW per realitzar el "
                               "càlcul."));
    // Registered as a check, so a form with no appliances needs an explicit yes before it goes on.
    check([this] { return appliancesOrConfirmed(); });
    requireResultAndState();
    load();
}

void frmInspeccion::buildAppliances(QVBoxLayout* page) {
    QLabel* caption = label(this, QStringLiteral("Tipus d'aparells"), true);
    page->addWidget(caption);
    auto* line = new QHBoxLayout;
    page->addLayout(line);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(1);
    line->addLayout(grid);
    const QStringList headings = {QStringLiteral("Quantitat"), QStringLiteral("Tipus (*)"),
                                  QStringLiteral("Potència (Kcal)"),
                                  QStringLiteral("Potència (kW)"), QStringLiteral("Marca/Model")};
    for (int c = 0; c < headings.size(); ++c)
        grid->addWidget(label(this, headings.at(c)), 0, c, Qt::AlignCenter);
    // Each appliance row goes into grid row 1 + i, under the headings in row 0, with one cell per
    // heading.
    for (int i = 0; i < m_rows->rowCount(); ++i) {
        // The inspection has no installed-or-planned column.
        m_rows->instalatprevist(i)->hide();
        // Brand and model: 30 characters here.
        m_rows->contrasenya(i)->setValidator(new TypingLimit(30, m_rows->contrasenya(i)));
        const QList<QWidget*> cells = {m_rows->quantitat(i), m_rows->tipus(i),
                                       m_rows->potenciaKcal(i), m_rows->potencia(i),
                                       m_rows->contrasenya(i)};
        for (int c = 0; c < cells.size(); ++c)
            grid->addWidget(cells.at(c), 1 + i, c);
        m_rows->quantitat(i)->setFixedWidth(60);
        m_rows->tipus(i)->setMinimumWidth(70);
        m_rows->contrasenya(i)->setMinimumWidth(200);
    }

    auto* side = new QVBoxLayout;
    line->addSpacing(10);
    line->addLayout(side);
    QLabel* legend = label(this, QStringLiteral("(*) Codis tipus aparells"));
    QFont italic = legend->font();
    italic.setItalic(true);
    legend->setFont(italic);
    side->addWidget(legend);
    auto* codes = new QHBoxLayout;
    side->addLayout(codes);
    for (const char* column : {"AC - Acumulador\nAG - Aparell de gas\nCL - Escalfador\nCM - "
                               "Caldera mixta\nCO - Cuina forn",
                               "CT - Caldera\nEI - Escalfador infraroigs\nEN - Placa de focs\nGA "
                               "- Generador aire\nRM - Radiador mural",
                               "SE - Assecadora\nTU - Tipus únic\nVI - Vitroceràmica\nZZ - Cuina "
                               "industrial"}) {
        QLabel* text = label(this, QString::fromUtf8(column));
        text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        codes->addWidget(text);
    }
    side->addStretch();
    m_label2 = label(this, QString(), false, QStringLiteral("Label2"));
    side->addWidget(m_label2);
    auto* sum = new QHBoxLayout;
    side->addLayout(sum);
    sum->addWidget(label(this, QStringLiteral("Potència (kW)")));
    m_cmdSumar = button(this, QStringLiteral("cmdSumar"), QStringLiteral("Sumar kW"));
    QFont bold = m_cmdSumar->font();
    bold.setBold(true);
    m_cmdSumar->setFont(bold);
    sum->addWidget(m_cmdSumar);
    // Starts at "0" so the box isn't empty before the first sum or load.
    m_txtPotenciaNominal = lineEdit(this, QStringLiteral("txtPotenciaNominal"), 0, Qt::AlignRight);
    m_txtPotenciaNominal->setText(QStringLiteral("0"));
    QFont power = bold;
    power.setPointSizeF(9.75);
    m_txtPotenciaNominal->setFont(power);
    m_txtPotenciaNominal->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));
    sum->addWidget(m_txtPotenciaNominal);
    connect(m_cmdSumar, &QPushButton::clicked, this, &frmInspeccion::cmdSumar_Click);
}

void frmInspeccion::buildCheckLists(QVBoxLayout* page) {
    // Each list in a group gets its own line, with a stretch on the right so the boxes stay
    // left-aligned.
    auto addList = [&](const QString& caption, std::initializer_list<CheckList*> lists) {
        page->addWidget(label(this, caption, true));
        for (CheckList* list : lists) {
            auto* row = new QHBoxLayout;
            page->addLayout(row);
            list->addTo(row);
            row->addStretch();
        }
    };
    addList(QStringLiteral("Anomalies principals"), {m_chkAP});
    addList(QStringLiteral("Anomalies secundàries"), {m_chkASA, m_chkASB});
    page->addWidget(label(this, QStringLiteral("Anomalies funcionament"), true));
    // The two running-anomaly lists share one line, 20 pixels apart.
    auto* row = new QHBoxLayout;
    page->addLayout(row);
    m_chkAFP->addTo(row);
    row->addSpacing(20);
    m_chkAFS->addTo(row);
    row->addStretch();
}

// The controls in tab order, each with the members it shows.
void frmInspeccion::bindControls() {
    ProjectRecord& r = RegProyecto;
    InspeccionRecord& i = RegInspeccion;
    bind(headBindings());
    bind({
        Bind::options(m_gas, {&r.GN, &r.GLP}),
        Bind::options(m_use, {&r.Domestico, &r.Colectivo, &r.Comercial, &r.Industrial}),
        Bind::trimmed(m_txtNumCups, i.NumCups),
        // All nine lines, also after "yes" with the first four empty: what the
        // form shows is what is saved (a line 5 typed alone is kept, old lines
        // cleared on screen are cleared). The inspection has no installed-or-
        // planned column; the member belongs to other types.
        Bind::custom(
            m_rows->widgets(), [this, &r] { m_rows->show(r); },
            [this, &r] {
                // copyInto also writes InstaladoPrevisto. Saving and restoring it here leaves that
                // member as other certificate types set it, since this form hides the column.
                const auto instaladoPrevisto = r.InstaladoPrevisto;
                m_rows->copyInto(r);
                r.InstaladoPrevisto = instaladoPrevisto;
            },
            [this] { return m_rows->refusedNumber(); }),
        Bind::widgets({m_cmdSumar}),
        Bind::number(m_txtPotenciaNominal, r.PotenciaNominal, QStringLiteral("Potència (kW)")),
        m_chkAP->binding(),
        m_chkASA->binding(),
        m_chkASB->binding(),
        m_chkAFP->binding(),
        m_chkAFS->binding(),
    });
    bind(tailBindings());
}

void frmInspeccion::fillLists() {
    Db::Error error;
    // The type lists are sorted: the codes show in alphabetical order.
    m_rows->prepare(&error, ApplianceRows::TypeOrder::Alphabetical);
    noteFailure(error);
    InspeccionForm::fillLists();
}

void frmInspeccion::afterFill() {
    m_label2->clear();
}

void frmInspeccion::cmdSumar_Click() {
    // Holds one product per summed line, in line order. A line whose kW box is empty adds 0.
    QList<double> products;
    bool failed = false;
    for (int i = 0; i < kSummedLines; ++i) {
        double product = 0;
        const QString kw = m_rows->potencia(i)->text();
        if (!kw.isEmpty()) {
            double quantity = 0;
            double power = 0;
            // Both boxes must parse. If either fails, the line counts as 0 and failed is set, so
            // the total is still shown and the mismatch is reported after it. For example,
            // quantity 2 and power 1.5 give 3, while quantity "x" gives 0 plus the error 13 box.
            if (readNumber(m_rows->quantitat(i)->text(), &quantity) && readNumber(kw, &power))
                product = quantity * power;
            else
                failed = true;
        }
        // A negative line would let the empty fifth slot into the sum.
        if (product < 0) {
            MsgBox(QStringLiteral("La quantitat i la potència de la línia %1 no poden ser "
                                  "negatives.")
                       .arg(i + 1),
                   MsgStyle::vbOKOnly + MsgStyle::vbCritical, QStringLiteral("Error"));
            // Returns before anything is changed, so the nominal power and Label2 keep their
            // previous values.
            return;
        }
        products << product;
    }
    m_label2->clear();
    // InspeccionPower::suma turns the four products into the total, and numberText formats it for
    // the box.
    m_txtPotenciaNominal->setText(numberText(InspeccionPower::suma(products)));
    if (failed)
        MostrarError(windowTitle(), 13, QStringLiteral("No coinciden los tipos"));
}

bool frmInspeccion::appliancesOrConfirmed() {
    bool empty = true;
    // Only the quantity boxes count: a line with a type or power but no quantity is still treated
    // as empty.
    for (int i = 0; i < kSummedLines; ++i)
        empty = empty && m_rows->quantitat(i)->text().isEmpty();
    // The question is asked only when all four quantities are empty. No is the default button, so
    // only an explicit Yes lets the form continue.
    return !empty ||
           MsgBox(QStringLiteral("No hi ha cap aparell, vol continuar?"),
                  MsgStyle::vbYesNo + MsgStyle::vbInformation + MsgStyle::vbDefaultButton2,
                  QStringLiteral("Info")) == MsgAnswer::vbYes;
}
