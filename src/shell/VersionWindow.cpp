/*
 * Builds the version window as one row of four labels: a bold, right-aligned caption before the
 * release date and another before "v " plus the version. It then fixes the window's size, and a
 * mouse press anywhere on it closes it.
 */
#include "shell/VersionWindow.h"

#include "common/FixedDialog.h"
#include "common/ProgramVersion.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// Each label is vertically centred whatever horizontal alignment the caller asks for.
QLabel* versionLabel(const QString& text, bool bold, Qt::Alignment alignment) {
    QLabel* label = tahomaLabel(text, 12, bold);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // Clicks on the labels reach the window, which closes.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

VersionWindow::VersionWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmVersion"));
    setWindowTitle(QStringLiteral("Versió del Vesk"));

    auto* data = versionLabel(DataVersio, false, Qt::AlignHCenter);
    data->setObjectName(QStringLiteral("lbData"));
    auto* versio = versionLabel(QStringLiteral("v ") + Versio, false, Qt::AlignHCenter);
    versio->setObjectName(QStringLiteral("lbVersio"));

    auto* row = new QHBoxLayout(this);
    row->addWidget(versionLabel(QStringLiteral("Data:"), true, Qt::AlignRight));
    row->addWidget(data);
    row->addWidget(versionLabel(QStringLiteral("Versió:"), true, Qt::AlignRight));
    row->addWidget(versio);
    makeFixedDialog(this);
}

// The base handler runs first; accept() then closes the dialog with an accepted result, whichever
// mouse button was pressed.
void VersionWindow::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    accept();
}
