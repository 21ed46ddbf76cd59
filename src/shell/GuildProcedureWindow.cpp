/*
 * Lays out a fixed dialog: a centred title above a boxed list of bold labels taken in order from
 * kSteps. Note lines get 9-point text indented 40, and the other lines get 11.25-point text
 * indented 10.
 */
#include "shell/GuildProcedureWindow.h"

#include "common/FixedDialog.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The indent is in pixels. The default 0 keeps the title and the "Passos a seguir" heading flush.
QLabel* boldLabel(const QString& text, double points, int indent = 0) {
    QLabel* label = tahomaLabel(text, points, true);
    label->setIndent(indent);
    return label;
}

struct Line {
    const char* text;
    bool note; // the lines in brackets: smaller and indented further
};

// Shown in array order. The last entry continues the line before it through its own leading
// blanks.
const Line kSteps[] = {
    {"1 - Imprimir el Certificat corresponent (3 opcions) :", false},
    {"Opció 1 - Amb Signatura Digital", false},
    {"- Prémer el botó <Signatura Digital> ", false},
    {"- Seleccionar el Certificat Digital i prémer el botó <Imprimir>", false},
    {"(La documentació en format PDF es generarà dins la carpeta BUTLLETINS del programa "
     "Vesk+)",
     true},
    {"Opció 2 - Sense Signatura Digital", false},
    {"- Prémer el botó <PDF>", false},
    {"(La documentació en format PDF es generarà dins la carpeta seleccionada per l'usuari)", true},
    {"Opció 3 - Prémer el botó <Impressora> per imprimir en paper", false},
    {"2 - Fer signar la Declaració Responsable al titular de la instal·lació", false},
    {"3 - Escanejar o fotografiar la Declaració Responsable ja signada", false},
    {"4 - Enviar Certificat i Declaració Responsable signada pel titular al correu electrònic",
     false},
    {"     que us facilitarà el vostre gremi o bé portar-los personalment", false},
};

} // namespace

GuildProcedureWindow::GuildProcedureWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTramiteGremios"));
    setWindowTitle(QStringLiteral("Informació"));

    auto* box = new QFrame;
    box->setFrameShape(QFrame::Box);
    auto* steps = new QVBoxLayout(box);
    steps->addWidget(boldLabel(QStringLiteral("Passos a seguir:"), 12));
    for (const Line& line : kSteps) {
        QLabel* label =
            boldLabel(QString::fromUtf8(line.text), line.note ? 9 : 11.25, line.note ? 40 : 10);
        // Keep the leading blanks of the continued line.
        label->setTextFormat(Qt::PlainText);
        steps->addWidget(label);
    }

    auto* title =
        boldLabel(QStringLiteral("Presentació Declaració Responsable des dels Gremis"), 15.75);
    // Only the title is centred; the steps keep the default left alignment.
    title->setAlignment(Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(box);
    makeFixedDialog(this);
}
