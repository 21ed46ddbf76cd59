/*
 * Builds the fixed "Informació" dialog: a bold title, a bordered table and two footnotes. The
 * constructor writes a heading row in which each fuel spans two columns. It then adds one grid row
 * per kRanges entry, with quantity and unit in columns 0 and 1 and fuel f in columns 2 + 2f and 3
 * + 2f. makeFixedDialog is called only after the whole layout exists.
 */
#include "certificates/marcha/frmInfo3.h"

#include "common/FixedDialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// One row of the table: the quantity, its unit and, for each fuel (diesel,
// fuel oil, natural gas, LPG), a lower and an upper value. A single value
// spans both halves of its fuel.
struct Range {
    const char* quantity;
    const char* unit;
    std::array<std::array<const char*, 2>, 4> values;
};

// An entry with an empty quantity continues the one above it, as the excess-air row in % and the
// advisable opacity row do. An all-empty pair, such as the fuel-oil [CO] range, gives one empty
// cell across both columns.
const std::array<Range, 11> kRanges = {{
    {"VALOR CALORÍFIC", "Kcal/l", {{{"9250", ""}, {"9900", ""}, {"8530", ""}, {"6350", ""}}}},
    {"RANGS [CO]", "ppm", {{{"< 1000", ""}, {"", ""}, {"< 500", ""}, {"< 500", ""}}}},
    {"RANGS [CO2]", "%", {{{"11", "13"}, {"12", "13"}, {"10", "11"}, {"9", "11,5"}}}},
    {"RANGS [O2]", "%", {{{"3,5", "5"}, {"3,7", "5,1"}, {"3,5", "5"}, {"3,5", "5"}}}},
    {"EXCÉS AIRE", "n", {{{"1,16", "1,3"}, {"1,2", "1,3"}, {"1,2", "1,3"}, {"1,2", "1,3"}}}},
    {"", "%", {{{"20", "30"}, {"", ""}, {"20", "30"}, {"20", "30"}}}},
    {"TEMP. FUMS", "ºC", {{{"< 240", ""}, {"", ""}, {"< 240", ""}, {"< 240", ""}}}},
    {"OPACITAT", "NORMA", {{{"< 2", ""}, {"", ""}, {"< 2", ""}, {"< 2", ""}}}},
    {"", "ACONSELLABLE", {{{"< 1", ""}, {"", ""}, {"< 1", ""}, {"< 1", ""}}}},
    {"RENDIMENT",
     "",
     {{{">= FABRICANT", ""}, {"", ""}, {">= FABRICANT", ""}, {">= FABRICANT", ""}}}},
    {"DEPRESSIÓ *", "mmcda", {{{"1", "3"}, {"", ""}, {"1", "3"}, {"1", "3"}}}},
}};

// Every cell is a boxed, centred label at size 8.25. Bold is used for the headings and quantities.
QLabel* cell(const QString& text, bool bold = false) {
    QLabel* label = tahomaLabel(text, 8.25, bold);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    label->setMargin(3);
    return label;
}

} // namespace

frmInfo3::frmInfo3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInfo3"));
    setWindowTitle(QStringLiteral("Informació"));
    auto* page = new QVBoxLayout(this);
    page->addWidget(tahomaLabel(QStringLiteral("Rangs òptims d'operació"), 11, true), 0,
                    Qt::AlignHCenter);
    auto* grid = new QGridLayout;
    // Zero spacing makes the boxed labels touch, so their frames draw the table's rules.
    grid->setSpacing(0);
    page->addLayout(grid);
    grid->addWidget(cell(QStringLiteral("COMBUSTIBLE"), true), 0, 0, 1, 2);
    const QStringList fuels = {QStringLiteral("DIESEL"), QStringLiteral("COMBUSTOLI"),
                               QStringLiteral("GAS NATURAL"), QStringLiteral("GAS L.P.")};
    for (int f = 0; f < fuels.size(); ++f)
        grid->addWidget(cell(fuels.at(f), true), 0, 2 + 2 * f, 1, 2);
    int row = 1;
    for (const Range& range : kRanges) {
        grid->addWidget(cell(QString::fromUtf8(range.quantity), true), row, 0);
        grid->addWidget(cell(QString::fromUtf8(range.unit)), row, 1);
        for (int f = 0; f < 4; ++f) {
            const auto& [low, high] = range.values.at(static_cast<std::size_t>(f));
            // An empty upper string means a single value spanning both of its fuel's columns.
            // Diesel's "9250" therefore covers columns 2 and 3.
            if (*high == '\0') {
                grid->addWidget(cell(QString::fromUtf8(low)), row, 2 + 2 * f, 1, 2);
            } else {
                grid->addWidget(cell(QString::fromUtf8(low)), row, 2 + 2 * f);
                grid->addWidget(cell(QString::fromUtf8(high)), row, 3 + 2 * f);
            }
        }
        ++row;
    }
    page->addWidget(tahomaLabel(QStringLiteral("* Mesurada en la base de la xemeneia"), 8.25));
    page->addWidget(
        tahomaLabel(QStringLiteral("[CO] NO DILUÏT = [CO] MESURAT * EXCÉS D'AIRE CORREGIT"), 8.25));
    makeFixedDialog(this);
}
