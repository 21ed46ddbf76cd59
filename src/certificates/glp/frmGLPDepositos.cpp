/*
 * Builds the tank-storage LPG data form. Its Certificat tab holds the shared head, the test and
 * document check boxes and the observations; its Característiques tab holds the tank, pipe,
 * extinguisher and fire-protection grids. grid() creates each grid's boxes into a form list and
 * collects its number cells in m_numberCells. texts() and numbers() pair such a list with a RegGLP
 * array, and gridBinding() turns those pairs into one ControlBinding whose fill and copy run
 * column by column. The constructor builds the tabs, then bindControls() registers every binding
 * in tab order, addChecks() adds the Acceptar checks, and load() runs last.
 */
#include "common/Globals.h"
#include "certificates/glp/frmGLPDepositos.h"

#include "certificates/glp/LpgFormParts.h"
#include "certificates/glp/LpgHeadBlock.h"
#include "certificates/glp/ProyectoGLPDepositos.h"
#include "certificates/glp/RegGLP.h"
#include "certificates/shared/AddressBlock.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Regional.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <limits>
#include <type_traits>

using namespace FormControls;
using LpgFormParts::heading;

namespace {

// Text cells stay out of the number list. Decimal cells get decimalBox and Digits cells a plain
// lineEdit; both are entered in m_numberCells with the matching NumberEntry kind.
enum class Cell { Text, Decimal, Digits };

// Extinguisher counts are 16-bit in the record.
constexpr double kMaxCount = std::numeric_limits<std::int16_t>::max();

// A sunken horizontal line that separates sections of the characteristics tab.
QFrame* rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// One box of a grid column: the column's name, its row as "Index".
QLineEdit* cell(QWidget* parent, const QString& name, int index, int limit, Cell kind) {
    // All boxes of a column share one object name; the Index property, set to the row, tells them
    // apart, as with the chkPruebas and chkDocs check boxes.
    QLineEdit* box = kind == Cell::Decimal ? LpgFormParts::decimalBox(parent, name, limit)
                                           : lineEdit(parent, name, limit);
    box->setProperty("Index", index);
    return box;
}

// A grid cell's number: what reads as a number with the decimal comma, any
// other text (the empty one included) 0.
double cellNumber(const QLineEdit* box) {
    // When the read is refused, the ternary returns 0 whatever readNumber left in value, so a
    // non-numeric cell copies as 0 just like an empty one.
    double value = 0;
    return readNumber(box->text(), &value) ? value : 0.0;
}

// A grid cell shows nothing for 0.
QString cellText(double value) {
    // Paired with cellNumber this round-trips: a 0 member fills as an empty box, and an empty box
    // copies back as 0, so an unused row stays blank.
    return value == 0 ? QString() : numberText(value);
}

// A grid column bound to its members: fill and copy.
struct Cells {
    // The lambdas hold references to one of the form's box lists and to a RegGLP array, so both
    // must outlive the binding. boxes lets gridBinding reach row r of the column.
    const QList<QLineEdit*>* boxes;
    std::function<void()> fill;
    std::function<void()> copy;
};

// N, the array size, must not exceed the list's length; grid() gives each column kTanks or kLines
// boxes, the same sizes as Tanks<> and Lines<>. Text is copied as typed, untrimmed.
template <std::size_t N> Cells texts(const QList<QLineEdit*>& boxes, std::array<QString, N>& members) {
    return {&boxes,
            [&boxes, &members] {
                for (std::size_t i = 0; i < N; ++i)
                    boxes.at(static_cast<int>(i))->setText(members[i]);
            },
            [&boxes, &members] {
                for (std::size_t i = 0; i < N; ++i)
                    members[i] = boxes.at(static_cast<int>(i))->text();
            }};
}

// Fill shows 0 as an empty box through cellText. Copy reads each box with cellNumber, so text that
// is not a number stores 0; double members take the read value directly.
template <typename T, std::size_t N>
Cells numbers(const QList<QLineEdit*>& boxes, std::array<T, N>& members) {
    return {&boxes,
            [&boxes, &members] {
                for (std::size_t i = 0; i < N; ++i)
                    boxes.at(static_cast<int>(i))->setText(cellText(double(members[i])));
            },
            [&boxes, &members] {
                for (std::size_t i = 0; i < N; ++i) {
                    const double value = cellNumber(boxes.at(static_cast<int>(i)));
                    // Whole numbers (extinguishers): rounded, a half to the even number.
                    if constexpr (std::is_integral_v<T>)
                        members[i] = static_cast<T>(Regional::cint(value));
                    else
                        members[i] = value;
                }
            }};
}

// A grid of columns, its boxes row by row in tab order.
ControlBinding gridBinding(int rows, const QList<Cells>& columns) {
    // Controls are gathered row by row, so tabbing runs along a row before moving to the next. For
    // the tank grid, 5 rows of 9 columns give 45 controls, and the first 9 are row 0. The lambdas
    // capture columns by value, but the lists and arrays inside still refer to the form and to
    // RegGLP.
    QList<QWidget*> controls;
    for (int r = 0; r < rows; ++r)
        for (const Cells& column : columns)
            controls << column.boxes->at(r);
    return Bind::custom(
        controls,
        [columns] {
            for (const Cells& column : columns)
                column.fill();
        },
        [columns] {
            for (const Cells& column : columns)
                column.copy();
        });
}

// One grid column. boxes is the form list that grid() appends to, and heading labels both the
// column and its number cells' entries. max defaults to the largest double, so only a column given
// a smaller max is capped.
struct Column {
    QList<QLineEdit*>* boxes;
    const char* name;
    const char* heading;
    int limit;
    Cell kind;
    int width;
    double max = std::numeric_limits<double>::max(); // of a number cell
};

// A boxed grid: a heading row, then one row of boxes per element. Its number
// cells are added to `numbers` row by row, in tab order, named by their
// column's heading and row.
QFrame* grid(QWidget* parent, int rows, const QList<Column>& columns,
             QList<NumberEntry::Box>& numbers) {
    // The heading labels and boxes are created with parent as their parent and then placed in this
    // frame's grid layout.
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    auto* layout = new QGridLayout(frame);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setVerticalSpacing(1);
    // Columns are filled one at a time, so each column's list holds its boxes in row order and
    // boxes->at(r) is row r. Grid row 0 holds the headings, hence r + 1.
    for (int c = 0; c < columns.size(); ++c) {
        const Column& col = columns.at(c);
        QLabel* head = label(parent, QString::fromUtf8(col.heading));
        head->setAlignment(Qt::AlignCenter);
        head->setWordWrap(true);
        layout->addWidget(head, 0, c);
        for (int r = 0; r < rows; ++r) {
            QLineEdit* box = cell(parent, QString::fromUtf8(col.name), r, col.limit, col.kind);
            box->setFixedWidth(col.width);
            col.boxes->append(box);
            layout->addWidget(box, r + 1, c);
        }
    }
    // A second pass, row by row, so m_numberCells follows tab order. simplified() folds the double
    // space of "Any  fabricació" into one before rowLabel adds the row. The tank grid adds five
    // number cells per row, 25 in all.
    for (int r = 0; r < rows; ++r)
        for (const Column& col : columns)
            if (col.kind != Cell::Text)
                numbers.append(
                    {col.boxes->at(r),
                     NumberEntry::rowLabel(QString::fromUtf8(col.heading).simplified(), r),
                     col.kind == Cell::Digits ? NumberEntry::Kind::Digits
                                              : NumberEntry::Kind::Decimal,
                     col.max});
    return frame;
}

} // namespace

const QString frmGLPDepositos::kCaption =
    QStringLiteral("CERTIFICAT INSTAL·LACIÓ EMMAGATZEMATGE GLP EN DIPÒSITS");

// m_head must exist before buildCertificate() uses it, and bindControls() and addChecks() need
// every box already built, so the tabs come first. load() runs once the bindings and checks are in
// place. SetFixedSize keeps the window at its layout's size hint.
frmGLPDepositos::frmGLPDepositos() : DataForm(TipoGLPDepositos, QStringLiteral("frmGLPDepositos"), kCaption) {
    m_head = new LpgHeadBlock(this);
    auto* page = new QVBoxLayout(this);
    page->setSizeConstraint(QLayout::SetFixedSize);
    page->setContentsMargins(6, 6, 6, 6);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    m_tabs->addTab(buildCertificate(), QStringLiteral("Certificat"));
    m_tabs->addTab(buildCharacteristics(), QStringLiteral("Característiques"));
    page->addWidget(m_tabs);
    auto* buttons = new QHBoxLayout;
    page->addLayout(buttons);
    buttons->addStretch();
    buttons->addWidget(acceptButton());
    buttons->addWidget(cancelButton());
    bindControls();
    addChecks();
    load();
}

QWidget* frmGLPDepositos::buildCertificate() {
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* page = new QVBoxLayout(frame);
    page->setSpacing(3);
    m_head->addHeader(page, dateBox(), numberLabel());
    m_head->addHolder(page);
    m_head->addSite(page);

    page->addWidget(heading(this, QStringLiteral("Proves realitzades")));
    auto* tests = new QGridLayout;
    page->addLayout(tests);
    // Six captions for the six Pruebas elements; each box's Index property matches the array index
    // that bindControls() binds it to.
    const char* testCaptions[] = {"No cal prova hidrostàtica del dipòsit",
                                  "Prova hidrostàtica del dipòsit",
                                  "Prova de pressió de canalitzacions en fase líquida",
                                  "Prova de pressió de vàlvules de seguretat",
                                  "Altres:",
                                  "Altres:"};
    for (int i = 0; i < 6; ++i) {
        QCheckBox* box =
            checkBox(this, QStringLiteral("chkPruebas"), QString::fromUtf8(testCaptions[i]));
        box->setProperty("Index", i);
        m_chkPruebas << box;
    }
    m_txtOtras1 = lineEdit(this, QStringLiteral("txtOtras1"), 100);
    m_txtOtras2 = lineEdit(this, QStringLiteral("txtOtras2"), 100);
    // Rows 2 and 3 pair each "Altres:" box, elements 4 and 5, with the text box bound to
    // PruebasOtras1 and PruebasOtras2.
    tests->addWidget(m_chkPruebas[0], 0, 0);
    tests->addWidget(m_chkPruebas[1], 0, 1, 1, 2);
    tests->addWidget(m_chkPruebas[2], 1, 0);
    tests->addWidget(m_chkPruebas[3], 1, 1, 1, 2);
    tests->addWidget(m_chkPruebas[4], 2, 0);
    tests->addWidget(m_txtOtras1, 2, 1, 1, 2);
    tests->addWidget(m_chkPruebas[5], 3, 0);
    tests->addWidget(m_txtOtras2, 3, 1, 1, 2);

    page->addWidget(heading(this, QStringLiteral("Documentació")));
    auto* docs = new QGridLayout;
    page->addLayout(docs);
    // Seven captions for Docs; element 2, "Certificats:", sits next to txtCertificados on row 1.
    const char* docCaptions[] = {
        "Certificat de dipòsit",
        "Certificat de vaporitzador",
        "Certificats:",
        "Annex sobre l'estat de la instal·lació de protecció contra la corrosió",
        "Annex sobre l'estat d'emplenament de la fossa",
        "Actes de proves i assaigs",
        "Certificat capacitat coberta"};
    for (int i = 0; i < 7; ++i) {
        QCheckBox* box =
            checkBox(this, QStringLiteral("chkDocs"), QString::fromUtf8(docCaptions[i]));
        box->setProperty("Index", i);
        m_chkDocs << box;
    }
    m_txtCertificados = lineEdit(this, QStringLiteral("txtCertificados"), 100);
    docs->addWidget(m_chkDocs[0], 0, 0);
    docs->addWidget(m_chkDocs[1], 0, 1);
    docs->addWidget(m_chkDocs[2], 1, 0);
    docs->addWidget(m_txtCertificados, 1, 1);
    docs->addWidget(m_chkDocs[3], 2, 0);
    docs->addWidget(m_chkDocs[4], 2, 1);
    docs->addWidget(m_chkDocs[5], 3, 0);
    docs->addWidget(m_chkDocs[6], 3, 1);

    page->addWidget(heading(this, QStringLiteral("Observacions")));
    // Bound to RegProyecto.Observs, not to a RegGLP member.
    m_txtObservs = memo(this, QStringLiteral("txtObservs"), 200);
    m_txtObservs->setFixedHeight(46);
    page->addWidget(m_txtObservs);
    return frame;
}

QWidget* frmGLPDepositos::buildCharacteristics() {
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto* page = new QVBoxLayout(frame);
    page->setSpacing(3);

    // Columns 0 to 4 hold the category, the capacity with its m3 unit and the supplier. Column 5
    // holds the two row captions, and columns 6 to 9 the use boxes on row 0 and the location boxes
    // on row 1. Column 1 takes the extra width.
    auto* top = new QGridLayout;
    page->addLayout(top);
    m_txtCategoriaDepositos = lineEdit(this, QStringLiteral("txtCategoriaDepositos"), 50);
    m_txtCapacidadTotal = LpgFormParts::decimalBox(this, QStringLiteral("txtCapacidadTotal"), 10);
    m_txtCapacidadTotal->setFixedWidth(80);
    m_txtSuministrador = lineEdit(this, QStringLiteral("txtSuministrador"), 50);
    const QList<QPair<QString, QString>> uses = {
        {QStringLiteral("chkUsoIndividual"), QStringLiteral("Individual")},
        {QStringLiteral("chkUsoColectivo"), QStringLiteral("Col·lectiu")},
        {QStringLiteral("chkUsoComercial"), QStringLiteral("Comercial")},
        {QStringLiteral("chkUsoIndustrial"), QStringLiteral("Industrial")}};
    const QList<QPair<QString, QString>> locations = {
        {QStringLiteral("chkEmpEnterrado"), QStringLiteral("Soterrat")},
        {QStringLiteral("chkEmpSuperficie"), QStringLiteral("Superfície")},
        {QStringLiteral("chkEmpPatio"), QStringLiteral("Pati")},
        {QStringLiteral("chkEmpTerrado"), QStringLiteral("Terrat")}};
    top->addWidget(label(this, QStringLiteral("Categoria dipòsits")), 0, 0);
    top->addWidget(m_txtCategoriaDepositos, 0, 1);
    top->addWidget(label(this, QStringLiteral("Capacitat total")), 0, 2);
    top->addWidget(m_txtCapacidadTotal, 0, 3);
    top->addWidget(label(this, QStringLiteral("m3")), 0, 4);
    top->addWidget(label(this, QStringLiteral("Subministrador")), 1, 0);
    top->addWidget(m_txtSuministrador, 1, 1, 1, 4);
    top->addWidget(label(this, QStringLiteral("Ús o destinació")), 0, 5);
    top->addWidget(label(this, QStringLiteral("Emplaçament")), 1, 5);
    // m_uses and m_locations keep the order of the two lists, which bindControls() relies on:
    // index 0 is Individual and Soterrat, index 3 is Industrial and Terrat.
    for (int i = 0; i < 4; ++i) {
        m_uses << checkBox(this, uses[i].first, uses[i].second);
        m_locations << checkBox(this, locations[i].first, locations[i].second);
        top->addWidget(m_uses.last(), 0, 6 + i);
        top->addWidget(m_locations.last(), 1, 6 + i);
    }
    top->setColumnStretch(1, 1);
    page->addWidget(rule(this));

    auto* report = new QHBoxLayout;
    page->addLayout(report);
    m_txtFirmaMemoria = lineEdit(this, QStringLiteral("txtFirmaMemoria"), 100);
    report->addWidget(label(this, QStringLiteral("Memòria Tècnica signada per:")));
    report->addWidget(m_txtFirmaMemoria, 1);
    page->addWidget(rule(this));

    page->addWidget(heading(this, QStringLiteral("Relació de dipòsits")));
    // The three grid builders append to m_numberCells in call order, so the refusal check sees the
    // tanks first, then the pipes, then the extinguishers and the other systems.
    page->addWidget(buildTanks(this));
    page->addWidget(heading(this, QStringLiteral("Canalitzacions")));
    page->addWidget(buildLines(this));
    page->addWidget(buildFireProtection(this));
    page->addWidget(label(this, QStringLiteral("Notes"), true));
    m_txtNotas = memo(this, QStringLiteral("txtNotas"), 200);
    m_txtNotas->setFixedHeight(40);
    page->addWidget(m_txtNotas);
    page->addStretch();
    return frame;
}

// Five rows of nine columns. Volum, both years and both pressures are number cells, and the two
// years are Digits.
QWidget* frmGLPDepositos::buildTanks(QWidget* parent) {
    return grid(
        parent, GLPRecord::kTanks,
        {{&m_txtVolumen, "txtVolumen", "Volum (m3)", 10, Cell::Decimal, 76},
         {&m_txtNumSerie, "txtNumSerie", "Núm. sèrie", 20, Cell::Text, 100},
         {&m_txtPlacaInstalacion, "txtPlacaInstalacion", "Placa instal·lació/CE", 20, Cell::Text,
          100},
         {&m_txtAnyoInstalacion, "txtAnyoInstalacion", "Any instal·lació", 4, Cell::Digits, 44},
         {&m_txtFabricante, "txtFabricante", "Fabricant", 20, Cell::Text, 100},
         {&m_txtNumFabricacion, "txtNumFabricacion", "Núm. fabricació", 20, Cell::Text, 100},
         {&m_txtAnyoFabricacion, "txtAnyoFabricacion", "Any  fabricació", 4, Cell::Digits, 44},
         {&m_txtPresionDisenyo, "txtPresionDisenyo", "Pressió disseny (bar)", 10, Cell::Decimal,
          76},
         {&m_txtPresionPrueba, "txtPresionPrueba", "Pressió prova (bar)", 10, Cell::Decimal, 76}},
        m_numberCells);
}

QWidget* frmGLPDepositos::buildLines(QWidget* parent) {
    // Only the two lengths are number cells; the other seven columns are free text of up to 20
    // characters.
    return grid(
        parent, GLPRecord::kLines,
        {{&m_txtLongAerea, "txtLongAerea", "Longitud aèria (m)", 10, Cell::Decimal, 76},
         {&m_txtLongEnterrada, "txtLongEnterrada", "Longitud enterrada (m)", 10, Cell::Decimal, 76},
         {&m_txtMaterial, "txtMaterial", "Material canalització", 20, Cell::Text, 90},
         {&m_txtTipoBoca, "txtTipoBoca", "Tipus boca càrrega", 20, Cell::Text, 90},
         {&m_txtProtCatodica, "txtProtCatodica", "Protecció corrosió: Catòdica", 20, Cell::Text,
          90},
         {&m_txtProtAdicional, "txtProtAdicional", "Protecció corrosió: Addicional", 20, Cell::Text,
          90},
         {&m_txtRegValvula, "txtRegValvula", "Regulació vàlvula seguretat", 20, Cell::Text, 90},
         {&m_txtResistTierra, "txtResistTierra", "Resistència presa terra", 20, Cell::Text, 90},
         {&m_txtRetimbrado, "txtRetimbrado", "Últim retimbrat", 20, Cell::Text, 90}},
        m_numberCells);
}

// Extinguishers go on the left and other fire-protection systems on the right, each a three-row
// grid. Quantitat is the only column given a max, kMaxCount, the limit of the int16_t counts its
// values are cast into.
QWidget* frmGLPDepositos::buildFireProtection(QWidget* parent) {
    auto* side = new QWidget(parent);
    auto* line = new QHBoxLayout(side);
    line->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(label(parent, QStringLiteral("Extintors"), true));
    left->addWidget(grid(parent, GLPRecord::kLines,
                         {{&m_txtCantidadExtintores, "txtCantidadExtintores", "Quantitat", 4,
                           Cell::Digits, 60, kMaxCount},
                          {&m_txtTipoExtintores, "txtTipoExtintores", "Tipus", 20, Cell::Text, 120},
                          {&m_txtCapacidadExtintores, "txtCapacidadExtintores",
                           "Capacitat total (Kg)", 10, Cell::Decimal, 76}},
                         m_numberCells));
    auto* right = new QVBoxLayout;
    right->addWidget(label(parent, QStringLiteral("Altres sistemes contraincendis"), true));
    right->addWidget(grid(
        parent, GLPRecord::kLines,
        {{&m_txtOtrosDCI, "txtOtrosDCI", "DCI", 20, Cell::Text, 120},
         {&m_txtOtrosCaudal, "txtOtrosCaudal", "Cabal (m3/h)", 10, Cell::Decimal, 76},
         {&m_txtOtrosAutonomia, "txtOtrosAutonomia", "Autonomia (m3/h)", 10, Cell::Decimal, 76}},
        m_numberCells));
    line->addLayout(left);
    line->addLayout(right);
    line->addStretch();
    return side;
}

// The controls in tab order, each with the members it shows.
void frmGLPDepositos::bindControls() {
    // The order of bind() calls is the tab order. Test box 4 is followed by txtOtras1, box 5 by
    // txtOtras2 and document box 2 by txtCertificados, so each text box comes right after its
    // check box.
    GLPRecord& g = RegGLP;
    bind(m_head->bindings(dateBox()));
    for (int i = 0; i < m_chkPruebas.size(); ++i) {
        bind(Bind::check(m_chkPruebas[i], g.Pruebas[static_cast<std::size_t>(i)]));
        if (i == 4)
            bind(Bind::trimmed(m_txtOtras1, g.PruebasOtras1));
        if (i == 5)
            bind(Bind::trimmed(m_txtOtras2, g.PruebasOtras2));
    }
    for (int i = 0; i < m_chkDocs.size(); ++i) {
        bind(Bind::check(m_chkDocs[i], g.Docs[static_cast<std::size_t>(i)]));
        if (i == 2)
            bind(Bind::trimmed(m_txtCertificados, g.Certificados));
    }
    // Each gridBinding lists the same columns, in the same order, as the grid built for it, so
    // tabbing across a row follows the columns from left to right.
    bind({
        Bind::text(m_txtObservs, RegProyecto.Observs),
        Bind::trimmed(m_txtCategoriaDepositos, g.CategoriaDepositos),
        Bind::number(m_txtCapacidadTotal, g.CapacidadTotal, QStringLiteral("Capacitat total")),
        Bind::check(m_uses[0], g.UsoIndividual),
        Bind::check(m_uses[1], g.UsoColectivo),
        Bind::check(m_uses[2], g.UsoComercial),
        Bind::check(m_uses[3], g.UsoIndustrial),
        Bind::trimmed(m_txtSuministrador, g.Suministrador),
        Bind::check(m_locations[0], g.EmpEnterrado),
        Bind::check(m_locations[1], g.EmpSuperficie),
        Bind::check(m_locations[2], g.EmpPatio),
        Bind::check(m_locations[3], g.EmpTerrado),
        Bind::text(m_txtFirmaMemoria, g.FirmaMemoria),
        gridBinding(GLPRecord::kTanks,
                    {numbers(m_txtVolumen, g.Volumen), texts(m_txtNumSerie, g.NumSerie),
                     texts(m_txtPlacaInstalacion, g.PlacaInstalacion),
                     texts(m_txtAnyoInstalacion, g.AnyoInstalacion),
                     texts(m_txtFabricante, g.Fabricante),
                     texts(m_txtNumFabricacion, g.NumFabricacion),
                     texts(m_txtAnyoFabricacion, g.AnyoFabricacion),
                     numbers(m_txtPresionDisenyo, g.PresionDisenyo),
                     numbers(m_txtPresionPrueba, g.PresionPrueba)}),
        gridBinding(
            GLPRecord::kLines,
            {numbers(m_txtLongAerea, g.LongitudAerea),
             numbers(m_txtLongEnterrada, g.LongitudEnterrada), texts(m_txtMaterial, g.Material),
             texts(m_txtTipoBoca, g.TipoBoca), texts(m_txtProtCatodica, g.ProtCatodica),
             texts(m_txtProtAdicional, g.ProtAdicional), texts(m_txtRegValvula, g.RegulaValvula),
             texts(m_txtResistTierra, g.ResistTierra), texts(m_txtRetimbrado, g.Retimbrado)}),
        gridBinding(GLPRecord::kLines, {numbers(m_txtCantidadExtintores, g.CantidadExtintores),
                                        texts(m_txtTipoExtintores, g.TipoExtintores),
                                        numbers(m_txtCapacidadExtintores, g.CapacidadExtintores)}),
        gridBinding(GLPRecord::kLines,
                    {texts(m_txtOtrosDCI, g.OtrosDCI), numbers(m_txtOtrosCaudal, g.OtrosCaudal),
                     numbers(m_txtOtrosAutonomia, g.OtrosAutonomia)}),
        // The grids' number cells, row by row and grid by grid.
        Bind::custom({}, {}, {}, [this] { return NumberEntry::firstRefused(m_numberCells); }),
        Bind::text(m_txtNotas, g.Notas),
    });
}

// The checks of "Acceptar", in order.
void frmGLPDepositos::addChecks() {
    // The head's checks come first, then the capacity check. readNumber must succeed, so an empty
    // or non-numeric Capacitat total fails this check while "0" passes.
    for (const auto& [holds, message] : m_head->checks())
        require(holds, message);
    require(
        [this] {
            double value = 0;
            return readNumber(m_txtCapacidadTotal->text(), &value);
        },
        QStringLiteral("Falta indicar la capacitat total."));
}

void frmGLPDepositos::fillLists() {
    // A failure filling the head's lists is passed to noteFailure, and the capacity box is still
    // set to "0", which the capacity check accepts.
    Db::Error error;
    if (!m_head->fillLists(&error))
        noteFailure(error);
    m_txtCapacidadTotal->setText(QStringLiteral("0"));
}

void frmGLPDepositos::afterCopy() {
    // Passes RegProyecto to AddressBlock::copyCodes, the step this form adds after the copy.
    AddressBlock::copyCodes(RegProyecto);
}
