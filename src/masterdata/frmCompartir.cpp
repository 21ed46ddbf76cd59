/*
 * Builds a dialog around a multi-selection list and, on Acceptar, passes each selected row to
 * CompartirCliente by its position, then closes with accept(). Exportar tots selects every row
 * first and then takes the same path. The constructor leaves the list empty; lista() gives callers
 * the list to fill before the dialog runs.
 */
#include "masterdata/frmCompartir.h"

#include "masterdata/Compartir.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmCompartir::frmCompartir(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCompartir"));
    setWindowTitle(QStringLiteral("Compartir"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    ListView1 = new QListWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setMinimumSize(4200 / 15, 5000 / 15);
    layout->addWidget(ListView1, 1);

    auto* botones = new QHBoxLayout;
    auto* cmdTots = new QPushButton(QStringLiteral("Exportar tots"), this);
    cmdTots->setObjectName(QStringLiteral("cmdTots"));
    auto* cmdAcceptar = new QPushButton(QStringLiteral("Acceptar"), this);
    cmdAcceptar->setObjectName(QStringLiteral("cmdAcceptar"));
    botones->addWidget(cmdTots);
    botones->addStretch();
    botones->addWidget(cmdAcceptar);
    layout->addLayout(botones);
    setTabOrder(cmdAcceptar, cmdTots);
    cmdAcceptar->setDefault(true);

    connect(cmdAcceptar, &QPushButton::clicked, this, &frmCompartir::cmdAcceptar_Click);
    connect(cmdTots, &QPushButton::clicked, this, &frmCompartir::cmdTots_Click);
}

void frmCompartir::cmdAcceptar_Click() {
    const int filas = ListView1->count();
    // Positions are 1-based for CompartirCliente: the third row goes as 3, while item() takes 2.
    for (int i = 1; i <= filas; ++i)
        if (ListView1->item(i - 1)->isSelected())
            CompartirCliente(i, ListView1);
    accept();
}

void frmCompartir::cmdTots_Click() {
    for (int i = 0; i < ListView1->count(); ++i)
        ListView1->item(i)->setSelected(true);
    // Reuses Acceptar, so the dialog closes after sharing every row; with an empty list nothing is
    // shared and it still closes.
    cmdAcceptar_Click();
}
