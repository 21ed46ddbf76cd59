/*
 * Builds a 5-by-3 grid of boxed, word-wrapped labels from kRows under an unframed title. Row 0 is
 * set as bold 12-point headings and the rest as 9.75-point text. The first column is aligned left
 * and the other two are centred.
 */
#include "shell/InformationWindow.h"

#include "common/FixedDialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Each cell draws its own box with a 4-pixel margin. With the grid's spacing at 0, neighbouring
// boxes meet and read as ruled lines.
QLabel* textLabel(const QString& text, double points, bool bold, Qt::Alignment alignment) {
    QLabel* label = tahomaLabel(text, points, bold);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setWordWrap(true);
    label->setFrameShape(QFrame::Box);
    label->setMargin(4);
    return label;
}

// Row 0 holds the headings, and each row lists its three cells in column order.
const char* const kRows[][3] = {
    {"Gasos combustibles", "Reglamentació", "Periodicitat"},
    {"Centres d'emmagatzematge i distribució d'envasos de GLP", "ITC ICG-02", "Cada 2 anys"},
    {"Dipòsits de GLP (Gasos liquats del petroli)", "ITC ICG-03", "Proves de pressió cada 15 anys"},
    {"Plantes satèl·lit de GNL (Gas natural liquat)", "ITC ICG-04",
     "Cada 5 anys / Prova de pressió pneumàtica cada 15 anys"},
    {"Estacions de servei per a vehicles a gas", "ITC ICG-05", "Cada 5 anys"},
};

} // namespace

InformationWindow::InformationWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInformacion"));
    setWindowTitle(QStringLiteral("Informació"));

    auto* table = new QGridLayout;
    table->setSpacing(0);
    // The bounds 5 and 3 are fixed here, so a row added to kRows shows only if this bound grows
    // too.
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            const bool heading = row == 0;
            const Qt::Alignment alignment = column == 0 ? Qt::AlignLeft : Qt::AlignHCenter;
            table->addWidget(textLabel(QString::fromUtf8(kRows[row][column]), heading ? 12 : 9.75,
                                       heading, alignment),
                             row, column);
        }
    }
    QLabel* title = textLabel(QStringLiteral("Inspecció periòdica reglamentària"), 15.75, true,
                              Qt::AlignHCenter);
    // The title reuses the cell helper for font and wrapping but drops the box.
    title->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(table);
    makeFixedDialog(this);
}
