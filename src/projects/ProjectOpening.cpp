#include "projects/ProjectOpening.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/shared/StoredVariant.h"
#include "common/Globals.h"
#include "common/WindowRegistry.h"

#include <QLabel>
#include <QWidget>

namespace {

// The caption and holder label of a form opened for modification.
void dressForm(QWidget* form, const CertificateType& type) {
    if (type.modifyCaption)
        form->setWindowTitle(type.modifyCaption(form->windowTitle()));
    if (!type.newBuildingHolder)
        return;
    if (auto* label = form->findChild<QLabel*>(QStringLiteral("lbTitular")))
        label->setText(EsNova ? QStringLiteral("Titular-Promotor de la nova edificació")
                              : QStringLiteral("Titular"));
}

} // namespace

QWidget* AbrirProyectoParaModificar(int tipo, std::int32_t numProyecto, Db::Error* error) {
    Db::Error failure;
    const CertificateType* type = CertificateTypes::find(tipo);
    LeerVarianteProyecto(tipo, numProyecto, &failure);
    QWidget* form =
        type ? WindowRegistry::open(type->openFormType(), WindowRegistry::Kind::DataForm,
                                    [type](QWidget* window) { dressForm(window, *type); })
             : nullptr;
    if (!form)
        failure = {-1, QStringLiteral("La finestra de dades d'aquest tipus de certificat no "
                                      "està disponible")};
    if (form && type->technicianOnModify)
        WindowRegistry::open(WindowRegistry::kAnyType, WindowRegistry::Kind::TechnicianChooser);
    if (failure.isSet() && error)
        *error = failure;
    return form;
}
