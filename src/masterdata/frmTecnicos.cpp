#include "masterdata/frmTecnicos.h"

#include "common/AcceptCancelRow.h"
#include "common/Combos.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/Messages.h"
#include "common/TransientWindows.h"
#include "common/WindowPlacement.h"
#include "masterdata/CertificateHooks.h"
#include "masterdata/DatosTecnico.h"
#include "masterdata/ErrorReport.h"
#include "masterdata/TextRules.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using TextRules::recortar;

namespace {

const QString kTitulo = QStringLiteral("Tècnics");

} // namespace

QWidget* frmTecnicos::ventanaPendiente() {
    return CertificateHooks::waitingForm();
}

frmTecnicos::frmTecnicos(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmTecnicos"));
    setWindowTitle(kTitulo);
    // Left through its two buttons only; a fixed border.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Seleccioni el Tècnic :"), this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont negrita = label->font();
    negrita.setBold(true);
    label->setFont(negrita);
    layout->addWidget(label);
    cboTecnico = new QComboBox(this);
    cboTecnico->setObjectName(QStringLiteral("cboTecnico"));
    cboTecnico->setMinimumWidth(4410 / 15);
    // The choice is made from the list: typed characters are discarded, so
    // they cannot jump to another technician.
    Combos::refuseTypedCharacters(cboTecnico);
    layout->addWidget(cboTecnico);
    const auto [cmdAcceptar, cmdCancelar] = AcceptCancelRow::addTo(layout, this);
    m_cmdAcceptar = cmdAcceptar;
    setTabOrder(cmdAcceptar, cboTecnico);
    setTabOrder(cboTecnico, cmdCancelar);
    cboTecnico->setFocus();
    connect(cmdAcceptar, &QPushButton::clicked, this, &frmTecnicos::cmdAcceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmTecnicos::cmdCancelar_Click);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Form_Load();
    // Centred over the form it chooses for (greyed while it waits), so the
    // two are seen together; on the screen without one. A click on the
    // greyed form does not hide it.
    WindowPlacement::centreWhenShown(this, m_pendiente.data());
    TransientWindows::keepAbove(this, m_pendiente.data());
}

void frmTecnicos::Form_Load() {
    ErrorReport report(kTitulo);
    const Db::Rows rows = Db::query(QStringLiteral("SELECT * FROM Tecnicos ORDER BY IdTecnico"));
    report.note(rows);
    int elegido = -1;
    const QString actual = RegTecnico.NombreTecnico.toUpper();
    for (int i = 0; i < rows.count(); ++i) {
        const QString texto =
            recortar(rows.value(i, QStringLiteral("nombre")).toString()).toUpper() +
            QLatin1Char(' ') +
            recortar(rows.value(i, QStringLiteral("apellidos")).toString()).toUpper();
        cboTecnico->addItem(texto);
        m_ids << rows.value(i, QStringLiteral("IdTecnico")).toInt();
        if (texto == actual)
            elegido = i;
    }
    cboTecnico->setCurrentIndex(rows.count() > 0 ? 0 : -1);
    if (elegido >= 0) {
        cboTecnico->setCurrentIndex(elegido);
        IdTecnico = m_ids.at(elegido);
    }
    m_pendiente = ventanaPendiente();
    if (m_pendiente)
        m_pendiente->setEnabled(false);
    report.show();
}

void frmTecnicos::cmdAcceptar_Click() {
    const int index = cboTecnico->currentIndex();
    if (index < 0 || index >= m_ids.size()) {
        MsgBox(QStringLiteral("Falta seleccionar el Tècnic"), MsgStyle::vbCritical,
               QStringLiteral("Error"));
        return;
    }
    IdTecnico = m_ids.at(index);
    CargarDatosTecnico(IdTecnico);
    if (m_pendiente)
        m_pendiente->setEnabled(true);
    m_respondido = true;
    close();
}

void frmTecnicos::cmdCancelar_Click() {
    abandonar();
    close();
}

void frmTecnicos::abandonar() {
    if (m_respondido)
        return;
    m_respondido = true;
    HabilitarVentanaPrincipal(true);
    // The form goes without its own closing question: nothing was entered yet
    // that the user chose to keep.
    if (m_pendiente) {
        m_pendiente->hide();
        m_pendiente->deleteLater();
    }
}

void frmTecnicos::keyPressEvent(QKeyEvent* event) {
    // A button takes Return itself; what comes here was typed in the list
    // (its open list keeps the key to choose an entry).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        m_cmdAcceptar->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmTecnicos::closeEvent(QCloseEvent* event) {
    // Closed otherwise than by its buttons: Cancel·lar, so that neither the
    // form nor the main window is left disabled.
    abandonar();
    QWidget::closeEvent(event);
}
