/*
 * Fills the ProjectCopies registry from the certificate type table, giving one copy line to each
 * type whose hasCopies() holds.
 */
#include "projects/ProjectCopyRoutines.h"

#include "certificates/shared/CertificateType.h"
#include "projects/ProjectCopies.h"

void registerProjectCopyRoutines() {
    for (const CertificateType* type : CertificateTypes::all()) {
        if (!type->hasCopies())
            continue;
        // A type whose key the database gives gets an empty numbered table, so its copies are
        // numbered by the database; a set copySave takes the place of the ordinary save.
        ProjectCopies::add(type->tipo,
                           {CertificateTypes::routineName(*type, QStringLiteral("CrearCopias")),
                            type->databaseKey ? QString() : type->firstTable, type->firstTable,
                            type->keyColumn, type->reset, type->load,
                            type->copySave ? type->copySave : type->save});
    }
}
