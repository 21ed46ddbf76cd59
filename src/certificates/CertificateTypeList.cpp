/*
 * Registers each certificate type in the type table, one call per type. It then puts the data form
 * of every registered type that has one into the window table.
 */
#include "certificates/CertificateTypeList.h"

#include "certificates/shared/CertificateType.h"
#include "common/WindowRegistry.h"

// Each type's register function lives in its own folder.
void registerCroquisType();
void registerIndividualType();
void registerComunaType();
void registerEscomesaType();
void registerRevisionType();
void registerMarchaType();
void registerInspeccionType();
void registerInspeccionComunaType();
void registerGLPPropioType();
void registerGLPDepositosType();
void registerVehiclesEsbarjoType();
void registerCorreccionAnomaliasType();
void registerRevisionGLPVehiclesType();

// One line per certificate type.
void registerCertificateTypes() {
    registerCroquisType();
    registerIndividualType();
    registerComunaType();
    registerEscomesaType();
    registerRevisionType();
    registerMarchaType();
    registerInspeccionType();
    registerInspeccionComunaType();
    registerGLPPropioType();
    registerGLPDepositosType();
    registerVehiclesEsbarjoType();
    registerCorreccionAnomaliasType();
    registerRevisionGLPVehiclesType();
}

// Walks CertificateTypes::all(), so it must run after registerCertificateTypes: a type added later
// gets no form here. A type whose form factory is empty is skipped.
void registerCertificateForms() {
    for (const CertificateType* type : CertificateTypes::all())
        if (type->form)
            WindowRegistry::add(type->tipo, WindowRegistry::Kind::DataForm, type->form);
}
