/*
 * Builds the two buttons as children of the owner and appends them, pushed to the right by a
 * leading stretch, as a new horizontal row at the end of the given layout.
 */
#include "common/AcceptCancelRow.h"

#include <QBoxLayout>
#include <QPushButton>

AcceptCancelRow AcceptCancelRow::addTo(QBoxLayout* layout, QWidget* owner) {
    AcceptCancelRow row;
    row.cmdAcceptar = new QPushButton(QStringLiteral("Acceptar"), owner);
    row.cmdAcceptar->setObjectName(QStringLiteral("cmdAcceptar"));
    row.cmdCancelar = new QPushButton(QStringLiteral("Cancel·lar"), owner);
    row.cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(row.cmdAcceptar);
    botones->addWidget(row.cmdCancelar);
    layout->addLayout(botones);
    return row;
}
