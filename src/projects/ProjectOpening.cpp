#include "projects/ProjectOpening.h"

#include "common/Globals.h"
#include "common/WindowRegistry.h"
#include "projects/ProjectFlags.h"

#include <QLabel>
#include <QWidget>

namespace {

const QString kNovaSuffix = QStringLiteral(" - NOVA EDIFICACIÓ");

// The caption a data form shows when opened for modification: a full text
// replaces the form's own caption, a suffix is appended to it.
struct Caption {
    QString text;
    bool isSuffix = false;
};

Caption captionFor(int tipo) {
    switch (tipo) {
    case TipoIndividual:
        return {QStringLiteral("CERTIFICAT D'INSTAL·LACIÓ INDIVIDUAL DE GAS") +
                (EsNova ? kNovaSuffix : QString())};
    case TipoComuna:
        return {QStringLiteral("CERTIFICAT D'INSTAL·LACIÓ COMUNA DE GAS") +
                (EsNova ? kNovaSuffix : QString())};
    case TipoEscomesa:
        return {QStringLiteral("CERTIFICAT D'ESCOMESA INTERIOR DE GAS") +
                (EsNova ? kNovaSuffix : QString())};
    case TipoRevisionPeriodica:
        return {QStringLiteral("CERTIFICAT DE REVISIÓ PERIÒDICA DE GAS")};
    case TipoMarcha:
        return {QStringLiteral("CERTIFICAT DE POSADA EN MARXA D'APARELL DE GAS")};
    case TipoInspeccion:
        return {EsReceptora5 ? QStringLiteral(" - INSTAL·LACIÓ RECEPTORA - PRESSIÓ MÀXIMA > 5 BAR")
                             : QStringLiteral(" - INSTAL·LACIÓ RECEPTORA"),
                true};
    case TipoInspeccionComuna:
        return {QStringLiteral(" - INSTAL·LACIÓ COMUNA"), true};
    case TipoGLPPropio:
        return {QStringLiteral("CERTIFICAT INSTAL·LACIÓ ENVASOS GLP PER A ÚS PROPI")};
    case TipoGLPDepositos:
        return {QStringLiteral("CERTIFICAT INSTAL·LACIÓ EMMAGATZEMATGE GLP EN DIPÒSITS")};
    default:
        return {QString(), true}; // the form keeps its own caption
    }
}

bool isNewBuildingType(int tipo) {
    return tipo == TipoIndividual || tipo == TipoComuna || tipo == TipoEscomesa;
}

void dressForm(QWidget* form, int tipo) {
    const Caption caption = captionFor(tipo);
    form->setWindowTitle(caption.isSuffix ? form->windowTitle() + caption.text : caption.text);
    if (!isNewBuildingType(tipo))
        return;
    if (auto* label = form->findChild<QLabel*>(QStringLiteral("lbTitular")))
        label->setText(EsNova ? QStringLiteral("Titular-Promotor de la nova edificació")
                              : QStringLiteral("Titular"));
}

} // namespace

QWidget* AbrirProyectoParaModificar(int tipo, std::int32_t numProyecto, Db::Error* error) {
    Db::Error failure;
    LeerVarianteProyecto(tipo, numProyecto, &failure);
    // A receiving inspection above 5 bar opens in the common inspection's
    // form; the review's factory chooses its layout by TipoRevision.
    const int formType = tipo == TipoInspeccion && EsReceptora5 ? TipoInspeccionComuna : tipo;
    QWidget* form = WindowRegistry::open(formType, WindowRegistry::Kind::DataForm);
    if (form)
        dressForm(form, tipo);
    else
        failure = {-1, QStringLiteral("La finestra de dades d'aquest tipus de certificat no "
                                      "està disponible")};
    if (form && tipo != TipoCorreccionAnomalias)
        WindowRegistry::open(WindowRegistry::kAnyType, WindowRegistry::Kind::TechnicianChooser);
    if (failure.isSet() && error)
        *error = failure;
    return form;
}
