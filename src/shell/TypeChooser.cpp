/*
 * Lets the user pick the certificate, inspection, sketch or vehicle review that the current Accion
 * acts on. The constructor builds one button per kOrder type from the type table, and
 * actualizarBotones enables each one through disponible. A click runs ejecutarTipo, which stores
 * TipoCertificado and then either creates (crear opens the type's data form and, when the type
 * asks for one, the technician chooser) or opens the type's project list with a suffix on its
 * title (abrirLista). Both paths end in descargar, so each chooser serves one choice.
 */
#include "shell/TypeChooser.h"

#include "certificates/shared/CertificateType.h"
#include "common/FixedDialog.h"
#include "common/Globals.h"
#include "common/Messages.h"
#include "common/WindowRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <array>

namespace {

using WindowRegistry::Kind;

// The types in the order of the chooser's buttons: eight certificates, two
// inspections, then the sketch and the vehicle review.
const std::array<int, 12> kOrder{{TipoIndividual, TipoComuna, TipoEscomesa, TipoMarcha,
                                  TipoGLPPropio, TipoGLPDepositos, TipoVehiclesEsbarjo,
                                  TipoCorreccionAnomalias, TipoInspeccionComuna, TipoInspeccion,
                                  TipoCroquis, TipoRevisionGLPVehicles}};

// Only types listed in kOrder have an entry here: any other type yields null, even one the type
// table knows, so disponible answers false and palabrasTipo answers empty for it.
const CertificateType* entryOf(int tipo) {
    for (const int t : kOrder) {
        if (t == tipo)
            return CertificateTypes::find(tipo);
    }
    return nullptr;
}

// Serves as both the chooser's caption and the caption of the not-opened error.
const QString kTitle = QStringLiteral("Certificats");

// A window that could not be opened, in the classic run-time error's words.
constexpr long kNotOpenedNumber = 5;
const QString kNotOpenedText = QStringLiteral("No s'ha pogut obrir la finestra");

QFont typeFont() {
    return tahoma(14.25);
}

} // namespace

TypeChooser::TypeChooser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrincipal"));
    // Closing from the title bar deletes the chooser. The main window holds it through a QPointer,
    // which goes null once the chooser is deleted.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Non-modal, so the main window stays usable while the chooser is up.
    setModal(false);

    auto* certificats = new QGroupBox(QStringLiteral("Certificats"), this);
    certificats->setObjectName(QStringLiteral("FraCertificats"));
    auto* informes = new QGroupBox(QStringLiteral("Informes d'Anomalies - Inspeccions"), this);
    informes->setObjectName(QStringLiteral("FraInformes"));
    auto* otros = new QGroupBox(this);
    otros->setObjectName(QStringLiteral("FraOtros"));
    for (QGroupBox* frame : {certificats, informes, otros})
        frame->setFont(typeFont());

    auto* certificatsGrid = new QGridLayout(certificats);
    auto* informesColumn = new QVBoxLayout(informes);
    auto* otrosColumn = new QVBoxLayout(otros);
    // Every kOrder type must be in the type table, because find's result is dereferenced without a
    // check.
    for (int i = 0; i < int(kOrder.size()); ++i) {
        const int tipo = kOrder[i];
        const CertificateType* entry = CertificateTypes::find(tipo);
        auto* button = new QPushButton(entry->chooserCaption);
        button->setObjectName(entry->chooserButton);
        button->setFont(typeFont());
        button->setMinimumSize(300, 40);
        // Each lambda captures its own tipo, so the button runs that type directly, without going
        // through the cmd*_Click handlers.
        connect(button, &QPushButton::clicked, this, [this, tipo] { ejecutarTipo(tipo); });
        // The first eight buttons fill a four-row grid column by column: i = 5 lands in row 1,
        // column 1. Buttons 8 and 9 go to the inspections column, and 10 and 11 go to the unnamed
        // frame.
        if (i < 8)
            certificatsGrid->addWidget(button, i % 4, i / 4);
        else if (i < 10)
            informesColumn->addWidget(button);
        else
            otrosColumn->addWidget(button);
    }

    auto* cancelar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                     QStringLiteral("Cancel·lar"), this);
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cancelar->setFont(tahoma(12, true));
    // Like the type buttons it keeps Qt's auto-default: the button in focus
    // answers Enter, and the chooser opens with Cancel·lar in focus.
    connect(cancelar, &QPushButton::clicked, this, &TypeChooser::cmdCancelar_Click);

    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("Image1"));

    auto* lower = new QHBoxLayout;
    lower->addWidget(informes);
    lower->addWidget(otros);
    auto* bottom = new QHBoxLayout;
    // The banner takes all the stretch, which pushes Cancel·lar to the bottom right.
    bottom->addWidget(banner, 1);
    bottom->addWidget(cancelar, 0, Qt::AlignBottom | Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(certificats);
    layout->addLayout(lower);
    layout->addLayout(bottom);
    // The dialog's size is fixed to its layout's size hint, which matches the fixed-size window
    // hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Cancel·lar comes first in the tab order, so it has the focus.
    setTabOrder(cancelar,
                findChild<QPushButton*>(CertificateTypes::find(kOrder[0])->chooserButton));
    cancelar->setFocus();
    // The buttons reflect the Accion current at construction; if Accion changes later, this must
    // be called again.
    actualizarBotones();
}

// For any action but creation, a type is available when its project list is registered. For
// creation, every form type of the entry needs a data form, and an entry that wants a technician
// also needs the any-type technician chooser.
bool TypeChooser::disponible(int tipo, int accion) {
    const CertificateType* entry = entryOf(tipo);
    if (!entry)
        return false;
    if (accion != AccionCrear)
        return WindowRegistry::has(tipo, Kind::ProjectList);
    for (const int formType : entry->allFormTypes()) {
        if (!WindowRegistry::has(formType, Kind::DataForm))
            return false;
    }
    return !entry->technicianOnCreate ||
           WindowRegistry::has(WindowRegistry::kAnyType, Kind::TechnicianChooser);
}

QString TypeChooser::palabrasTipo(int tipo) {
    const CertificateType* entry = entryOf(tipo);
    return entry ? entry->listWords : QString();
}

// Gives the suffix added to a project list's title. AccionCrear and any unknown action give an
// empty string.
QString TypeChooser::etiquetaOperacion(int accion) {
    switch (accion) {
    case AccionModificar:
        return QStringLiteral(" -MODIFICAR-");
    case AccionEliminar:
        return QStringLiteral(" -ELIMINAR-");
    case AccionVisualizar:
        return QStringLiteral(" -VISUALITZAR-");
    case AccionImprimir:
        return QStringLiteral(" -IMPRIMIR-");
    case AccionCopiar:
        return QStringLiteral(" -COPIAR-");
    default:
        return QString();
    }
}

void TypeChooser::actualizarBotones() {
    for (const int tipo : kOrder) {
        if (QPushButton* button = botonTipo(tipo))
            button->setEnabled(disponible(tipo, Accion));
    }
}

// Looks the button up by the object name the constructor gave it; the result is null for a type
// outside kOrder.
QPushButton* TypeChooser::botonTipo(int tipo) const {
    const CertificateType* entry = entryOf(tipo);
    return entry ? findChild<QPushButton*>(entry->chooserButton) : nullptr;
}

void TypeChooser::ejecutarTipo(int tipo) {
    const int accion = Accion;
    const CertificateType* entry = entryOf(tipo);
    if (!entry)
        return;
    TipoCertificado = tipo;
    // TotsElsProjectes is only ever set to true here, never cleared.
    if (entry->projectList)
        TotsElsProjectes = true;
    if (accion == AccionCrear)
        crear(tipo);
    else
        abrirLista(tipo, accion);
}

void TypeChooser::crear(int tipo) {
    const CertificateType* entry = entryOf(tipo);
    // A failing beforeCreate vetoes the creation, and the chooser then stays open.
    if (entry->beforeCreate && !entry->beforeCreate())
        return;
    // Nothing is reported on this branch: what opens, opens, and the chooser
    // closes all the same.
    QWidget* form =
        WindowRegistry::open(entry->openFormType(), Kind::DataForm, [entry](QWidget* window) {
            if (entry->createCaption)
                window->setWindowTitle(entry->createCaption(window->windowTitle()));
        });
    // The technician chooser follows only when the data form actually opened.
    if (form && entry->technicianOnCreate)
        WindowRegistry::open(WindowRegistry::kAnyType, Kind::TechnicianChooser);
    descargar();
}

// The caller must pass a kOrder type, because entryOf's result is dereferenced on the copy branch.
// For AccionModificar the suffix is listWords followed by " -MODIFICAR-". For AccionCopiar it is
// just " -COPIAR-", and only when the entry has copyCaptionTag.
void TypeChooser::abrirLista(int tipo, int accion) {
    QString extra;
    if (accion != AccionCopiar)
        extra = palabrasTipo(tipo) + etiquetaOperacion(accion);
    else if (entryOf(tipo)->copyCaptionTag)
        extra = etiquetaOperacion(accion);
    const QWidget* list = WindowRegistry::open(tipo, Kind::ProjectList, [&extra](QWidget* window) {
        window->setWindowTitle(window->windowTitle() + extra);
    });
    // The chooser closes whether or not the list opened; any error shows after the chooser is
    // hidden.
    descargar();
    if (!list)
        MostrarError(kTitle, kNotOpenedNumber, kNotOpenedText);
}

void TypeChooser::descargar() {
    hide();
    // deleteLater defers the deletion to the event loop, so the chooser outlives the click handler
    // that calls descargar.
    deleteLater();
}

void TypeChooser::cmdCancelar_Click() {
    descargar();
}

// Fixed-type handlers. The button names do not always match their types: cmdVehiclesEsbarjoGLP
// runs TipoRevisionGLPVehicles and cmdImpresCroquis runs TipoCroquis.
void TypeChooser::cmdIndividual_Click() {
    ejecutarTipo(TipoIndividual);
}
void TypeChooser::cmdComuna_Click() {
    ejecutarTipo(TipoComuna);
}
void TypeChooser::cmdEscomesa_Click() {
    ejecutarTipo(TipoEscomesa);
}
void TypeChooser::cmdMarxa_Click() {
    ejecutarTipo(TipoMarcha);
}
void TypeChooser::cmdInspeccioReceptora_Click() {
    ejecutarTipo(TipoInspeccion);
}
void TypeChooser::cmdInspeccioComuna_Click() {
    ejecutarTipo(TipoInspeccionComuna);
}
void TypeChooser::cmdGLPUsoPropio_Click() {
    ejecutarTipo(TipoGLPPropio);
}
void TypeChooser::cmdGLPDepositos_Click() {
    ejecutarTipo(TipoGLPDepositos);
}
void TypeChooser::cmdVehiclesEsbarjo_Click() {
    ejecutarTipo(TipoVehiclesEsbarjo);
}
void TypeChooser::cmdCorreccionAnomalias_Click() {
    ejecutarTipo(TipoCorreccionAnomalias);
}
void TypeChooser::cmdVehiclesEsbarjoGLP_Click() {
    ejecutarTipo(TipoRevisionGLPVehicles);
}
void TypeChooser::cmdImpresCroquis_Click() {
    ejecutarTipo(TipoCroquis);
}
