#include "shell/TypeChooser.h"

#include "common/Globals.h"
#include "common/Messages.h"
#include "common/WindowRegistry.h"
#include "shell/FixedDialog.h"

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

struct TypeEntry {
    int tipo;
    const char* button;
    const char* caption;
    // Appended to the project list's caption before the operation tag.
    const char* listWords;
    bool technician; // frmTecnicos beside a new certificate's data form
};

// The twelve types in the order of the chooser's buttons.
const std::array<TypeEntry, 12> kTypes{{
    {TipoIndividual, "cmdIndividual", "Instal·lació Individual de Gas", " Individual", true},
    {TipoComuna, "cmdComuna", "Instal·lació Comuna de Gas", " Comuna", true},
    {TipoEscomesa, "cmdEscomesa", "Escomesa Interior de Gas", " Escomesa Interior", true},
    {TipoMarcha, "cmdMarxa", "Posada en Marxa d'Aparell de Gas", " Posada en Marxa", false},
    {TipoGLPPropio, "cmdGLPUsoPropio", "Envasos GLP per a ús Propi", " Envasos GLP per a Ús Propi",
     true},
    {TipoGLPDepositos, "cmdGLPDepositos", "Emmagatzematge GLP en Dipòsits",
     " Emmagatzematge GLP en Dipòsits", true},
    {TipoVehiclesEsbarjo, "cmdVehiclesEsbarjo", "Instal·lació en Vehicles d'Esbarjo",
     " Vehicles d'Esbarjo", true},
    {TipoCorreccionAnomalias, "cmdCorreccionAnomalias", "Correcció d'anomalies",
     " Correcció d'anomalies", false},
    {TipoInspeccionComuna, "cmdInspeccioComuna", "Instal·lació comuna",
     " - Informe Anomalies i Certificat d'Inspecció Periòdica - Instal·lació Comuna", true},
    {TipoInspeccion, "cmdInspeccioReceptora", "Instal·lació receptora",
     " Informe Anomalies i Certificat d'Inspecció Periòdica - Instal·lació Receptora", true},
    {TipoCroquis, "cmdImpresCroquis", "Imprès Croquis de la Instal·lació", "", true},
    {TipoRevisionGLPVehicles, "cmdVehiclesEsbarjoGLP", "Revisió GLP en Vehicles d'esbarjo",
     " GLP Vehicles d'Esbarjo", true},
}};

const TypeEntry* entryOf(int tipo) {
    for (const TypeEntry& entry : kTypes) {
        if (entry.tipo == tipo)
            return &entry;
    }
    return nullptr;
}

const QString kTitle = QStringLiteral("Certificats");
const QString kReceptoraTitle = QStringLiteral("Informe Anomalies Instal·lació Receptora");
const QString kReceptoraQuestion =
    QStringLiteral("La pressió máxima d'operació és superior a 5 bar?");
const QString kCaptionReceptora5 =
    QStringLiteral(" - INSTAL·LACIÓ RECEPTORA - PRESSIÓ MÀXIMA > 5 BAR");
const QString kCaptionReceptora = QStringLiteral(" - INSTAL·LACIÓ RECEPTORA");
const QString kCaptionComuna = QStringLiteral(" - INSTAL·LACIÓ COMUNA");

// A window that could not be opened, in the classic run-time error's words.
constexpr long kNotOpenedNumber = 5;
const QString kNotOpenedText = QStringLiteral("No se ha podido abrir la ventana");

// The data form of a new receiving inspection above 5 bar is the common
// inspection's form, which reads EsReceptora5 when it loads.
int dataFormKey(int tipo) {
    return tipo == TipoInspeccion && EsReceptora5 ? int(TipoInspeccionComuna) : tipo;
}

void appendCaption(QWidget* window, const QString& text) {
    if (window && !text.isEmpty())
        window->setWindowTitle(window->windowTitle() + text);
}

QFont typeFont() {
    return tahoma(14.25);
}

} // namespace

TypeChooser::TypeChooser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrincipal"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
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
    for (int i = 0; i < int(kTypes.size()); ++i) {
        const TypeEntry& entry = kTypes[i];
        auto* button = new QPushButton(QString::fromUtf8(entry.caption));
        button->setObjectName(QLatin1String(entry.button));
        button->setFont(typeFont());
        button->setMinimumSize(300, 40);
        const int tipo = entry.tipo;
        connect(button, &QPushButton::clicked, this, [this, tipo] { ejecutarTipo(tipo); });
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
    cancelar->setAutoDefault(false);
    connect(cancelar, &QPushButton::clicked, this, &TypeChooser::cmdCancelar_Click);

    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("Image1"));

    auto* lower = new QHBoxLayout;
    lower->addWidget(informes);
    lower->addWidget(otros);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(banner, 1);
    bottom->addWidget(cancelar, 0, Qt::AlignBottom | Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(certificats);
    layout->addLayout(lower);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Cancel·lar comes first in the tab order, so it has the focus.
    setTabOrder(cancelar, findChild<QPushButton*>(QLatin1String(kTypes[0].button)));
    cancelar->setFocus();
    actualizarBotones();
}

bool TypeChooser::disponible(int tipo, int accion) {
    const TypeEntry* entry = entryOf(tipo);
    if (!entry)
        return false;
    if (accion != AccionCrear)
        return WindowRegistry::has(tipo, Kind::ProjectList);
    if (!WindowRegistry::has(tipo, Kind::DataForm))
        return false;
    if (tipo == TipoInspeccion && !WindowRegistry::has(TipoInspeccionComuna, Kind::DataForm))
        return false;
    return !entry->technician ||
           WindowRegistry::has(WindowRegistry::kAnyType, Kind::TechnicianChooser);
}

QString TypeChooser::palabrasTipo(int tipo) {
    const TypeEntry* entry = entryOf(tipo);
    return entry ? QString::fromUtf8(entry->listWords) : QString();
}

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
    for (const TypeEntry& entry : kTypes) {
        if (QPushButton* button = botonTipo(entry.tipo))
            button->setEnabled(disponible(entry.tipo, Accion));
    }
}

QPushButton* TypeChooser::botonTipo(int tipo) const {
    const TypeEntry* entry = entryOf(tipo);
    return entry ? findChild<QPushButton*>(QLatin1String(entry->button)) : nullptr;
}

void TypeChooser::ejecutarTipo(int tipo) {
    const int accion = Accion;
    if (!entryOf(tipo))
        return;
    TipoCertificado = tipo;
    if (tipo != TipoCroquis)
        TotsElsProjectes = true;
    if (accion == AccionCrear)
        crear(tipo);
    else
        abrirLista(tipo, accion);
}

void TypeChooser::crear(int tipo) {
    QString captionExtra;
    switch (tipo) {
    case TipoIndividual:
    case TipoComuna:
    case TipoEscomesa:
        EsNova = false;
        break;
    case TipoInspeccionComuna:
        EsReceptora5 = false;
        captionExtra = kCaptionComuna;
        break;
    case TipoInspeccion:
        if (!preguntarReceptora5())
            return;
        captionExtra = EsReceptora5 ? kCaptionReceptora5 : kCaptionReceptora;
        break;
    default:
        break;
    }
    // Nothing is reported on this branch: what opens, opens, and the chooser
    // closes all the same.
    QWidget* form = WindowRegistry::open(dataFormKey(tipo), Kind::DataForm);
    appendCaption(form, captionExtra);
    if (form && entryOf(tipo)->technician)
        WindowRegistry::open(WindowRegistry::kAnyType, Kind::TechnicianChooser);
    descargar();
}

void TypeChooser::abrirLista(int tipo, int accion) {
    QWidget* list = WindowRegistry::open(tipo, Kind::ProjectList);
    // The list's title says what it is for, copying included (a copy list
    // titled "Llista de Projectes" alone looks like any other).
    if (accion == AccionCopiar &&
        (tipo == TipoVehiclesEsbarjo || tipo == TipoRevisionGLPVehicles))
        appendCaption(list, etiquetaOperacion(accion));
    else
        appendCaption(list, palabrasTipo(tipo) + etiquetaOperacion(accion));
    descargar();
    if (!list)
        MostrarError(kTitle, kNotOpenedNumber, kNotOpenedText);
}

bool TypeChooser::preguntarReceptora5() {
    const int answer = MsgBox(kReceptoraQuestion, MsgStyle::vbYesNoCancel, kReceptoraTitle);
    if (answer == MsgAnswer::vbCancel)
        return false;
    EsReceptora5 = answer == MsgAnswer::vbYes;
    return true;
}

void TypeChooser::descargar() {
    hide();
    deleteLater();
}

void TypeChooser::cmdCancelar_Click() {
    descargar();
}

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
