/*
 * Opens stored projects for modification and tells whether a project's row is still stored.
 * AbrirProyectoParaModificar reads the stored variant before anything opens, then opens the type's
 * data form through the window registry, dresses it and may add the technician chooser.
 * ProyectoExiste runs a one-row query on the type's first table, and ProyectoNoDisponible turns
 * its answer into the skip line of a batch.
 */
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
    // Without modifyCaption the form keeps its own title; with it, the new title is built from the
    // current one.
    if (type.modifyCaption)
        form->setWindowTitle(type.modifyCaption(form->windowTitle()));
    if (!type.newBuildingHolder)
        return;
    // A form without a label named lbTitular is left as it is; EsNova picks which of the two texts
    // it gets.
    if (auto* label = form->findChild<QLabel*>(QStringLiteral("lbTitular")))
        label->setText(EsNova ? QStringLiteral("Titular-Promotor de la nova edificació")
                              : QStringLiteral("Titular"));
}

} // namespace

QWidget* AbrirProyectoParaModificar(int tipo, std::int32_t numProyecto, Db::Error* error) {
    Db::Error failure;
    const CertificateType* type = CertificateTypes::find(tipo);
    // The stored variant decides which form opens and how; unread, no form
    // opens, so that no blank form can be saved over the project.
    if (!LeerVarianteProyecto(tipo, numProyecto, &failure)) {
        if (error)
            *error = failure;
        return nullptr;
    }
    QWidget* form =
        type ? WindowRegistry::open(type->openFormType(), WindowRegistry::Kind::DataForm,
                                    [type](QWidget* window) { dressForm(window, *type); })
             : nullptr;
    if (!form)
        failure = {-1, QStringLiteral("La finestra de dades d'aquest tipus de certificat no "
                                      "està disponible")};
    // The chooser opens only over a form that did open, for any type, whatever type the form is.
    if (form && type->technicianOnModify)
        WindowRegistry::open(WindowRegistry::kAnyType, WindowRegistry::Kind::TechnicianChooser);
    if (failure.isSet() && error)
        *error = failure;
    return form;
}

std::optional<bool> ProyectoExiste(int tipo, std::int32_t numProyecto, Db::Error* error) {
    const CertificateType* type = CertificateTypes::find(tipo);
    // An unknown type gives nothing with the error set, not false, so it is reported as a failure
    // and not as a project gone.
    if (!type) {
        if (error)
            *error = {-1, QStringLiteral("Tipus de certificat desconegut: %1").arg(tipo)};
        return std::nullopt;
    }
    return ProyectoExiste(type->firstTable, type->keyColumn, numProyecto, error);
}

std::optional<bool> ProyectoExiste(const QString& firstTable, const QString& keyColumn,
                                   std::int32_t numProyecto, Db::Error* error) {
    const Db::Rows rows = Db::query(QStringLiteral("SELECT 1 FROM ") + Db::ident(firstTable) +
                                        QStringLiteral(" WHERE ") + Db::ident(keyColumn) +
                                        QStringLiteral(" = ? LIMIT 1"),
                                    {numProyecto});
    if (!rows.ok()) {
        if (error)
            *error = rows.error();
        return std::nullopt;
    }
    // A readable table without the number gives false; LIMIT 1 stops at the first match.
    return !rows.isEmpty();
}

std::optional<QString> ProyectoNoDisponible(int tipo, std::int32_t numProyecto) {
    Db::Error error;
    const std::optional<bool> stored = ProyectoExiste(tipo, numProyecto, &error);
    if (stored && *stored)
        return std::nullopt;
    // Reached with error unset when the row is absent (the gone text) and with error set when it
    // could not be read or the type is unknown (its reason).
    return LineaProyectoNoDisponible(numProyecto, error);
}

QString LineaProyectoNoDisponible(std::int32_t numProyecto, const Db::Error& failure) {
    return QString::number(numProyecto) + QStringLiteral(": ") +
           (failure.isSet() ? Db::failureReason(failure)
                            : QStringLiteral("el projecte ja no existeix: l'ha esborrat un altre "
                                             "programa."));
}
