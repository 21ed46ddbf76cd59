/*
 * Builds a dialog with a constant table of operating-pressure ranges and their test pressure and
 * duration, a note on the standards and gauges, and a close button. The table is filled from kRows
 * in order and given the height of its header and rows. The layout's fixed-size constraint then
 * sizes the window to its contents. MostrarComparativaPressions runs it modally and ignores the
 * result.
 */
#include "reports/InfoWindow.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// One table row: the texts of its three cells in column order, as UTF-8 literals.
struct Row {
    const char* mop;
    const char* pressure;
    const char* time;
};

// The ranges of maximum operating pressure and the test pressures that the
// forms' pressure lists offer, with the test times of the installation
// standards the certificates cite.
constexpr Row kRows[] = {
    {"MOP ≤ 0,022 bar", "0,05 bar", "10 min"},
    {"0,022 < MOP ≤ 0,05 bar", "0,065 bar", "15 min"},
    {"0,05 < MOP ≤ 0,4 bar", "0,56 bar", "30 min"},
    {"0,4 < MOP ≤ 1 bar", "1,1 bar", "1 h"},
    {"1 < MOP ≤ 2 bar", "4 bar", "1 h"},
    {"2 < MOP ≤ 4 bar", "5 bar", "1 h"},
    {"4 < MOP ≤ 5 bar", "7,1 bar", "1 h"},
};

} // namespace

InfoWindow::InfoWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Informació"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* title = new QLabel(QStringLiteral("Comparativa de Pressions"), this);
    QFont big = title->font();
    big.setPointSizeF(14);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    // The row count follows kRows, so a range added to the array needs no other change here.
    auto* table = new QTableWidget(int(std::size(kRows)), 3, this);
    table->setObjectName(QStringLiteral("tblPressions"));
    table->setHorizontalHeaderLabels({QStringLiteral("Pressió màxima d'operació"),
                                      QStringLiteral("Pressió de prova"),
                                      QStringLiteral("Durada de la prova")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    for (int r = 0; r < int(std::size(kRows)); ++r) {
        // Listing the cells in column order lets c pick both the text and its alignment, and
        // fromUtf8 keeps characters such as ≤ intact.
        const char* cells[] = {kRows[r].mop, kRows[r].pressure, kRows[r].time};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(QString::fromUtf8(cells[c]));
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            table->setItem(r, c, item);
        }
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    // Worked: with seven rows the table's height is the header's height, plus the seven row
    // heights, plus 4 pixels of slack.
    int height = table->horizontalHeader()->height() + 4;
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    table->setFixedHeight(height);
    table->setMinimumWidth(520);
    layout->addWidget(table);

    auto* notes = new QLabel(
        QStringLiteral("Proves de resistència mecànica i estanquitat, segons UNE 60670 (usos "
                       "domèstics, col·lectius o comercials) i UNE 60620 (alta pressió).\n"
                       "• Fins a 0,1 bar: manòmetre de columna de líquid o electrònic de "
                       "resolució d'1 mbar o millor.\n"
                       "• Per sobre de 0,1 bar: manòmetre de classe 1 o millor, d'escala "
                       "adequada a la pressió de prova.\n"
                       "La durada es compta un cop estabilitzada la temperatura. Vegeu la norma "
                       "vigent per als trams de més de 10 m i per a les proves amb aire o gas "
                       "inert."),
        this);
    notes->setObjectName(QStringLiteral("lblNotes"));
    notes->setWordWrap(true);
    layout->addWidget(notes);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("Tancar"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("cmdTancar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // With SetFixedSize the dialog takes its layout's size hint and cannot be resized, so the
    // table's fixed height and 520-pixel minimum width decide the window's size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void MostrarComparativaPressions(QWidget* parent) {
    InfoWindow window(parent);
    window.exec();
}
