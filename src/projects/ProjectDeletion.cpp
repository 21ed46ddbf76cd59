/*
 * Builds the delete confirmation text for a project and deletes the project's rows from each of
 * its type's delete tables, all inside one Db::Transaction.
 */
#include "projects/ProjectDeletion.h"

#include "projects/ProjectTypes.h"

namespace ProjectDeletion {

QString question(int tipo, std::int32_t numProyecto) {
    const ProjectTypes::Info* info = ProjectTypes::find(tipo);
    // An unknown type gives an empty question.
    return info ? info->deleteQuestion + QString::number(numProyecto) : QString();
}

bool remove(int tipo, std::int32_t numProyecto, Db::Error* error) {
    // Every type's projects, the sketches of their own list included.
    const CertificateType* info = CertificateTypes::find(tipo);
    if (!info) {
        if (error)
            *error = {-1, QStringLiteral("Tipus de certificat desconegut: %1").arg(tipo)};
        return false;
    }
    const QString key = Db::ident(ProjectTypes::keyColumn(*info));
    Db::Error failure;
    Db::Transaction transaction;
    // A transaction that did not start leaves ok false, so every DELETE and the commit below are
    // skipped and its own error is reported.
    bool ok = transaction.isActive();
    if (!ok)
        failure = transaction.error();
    for (const QString& table : info->deleteTables) {
        const QString sql =
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Db::ident(table), key);
        // Once a statement fails, ok stays false, the remaining tables are skipped and the commit
        // is never run.
        ok = ok && Db::exec(sql, {numProyecto}, &failure);
    }
    ok = ok && transaction.commit(&failure);
    if (!ok && error)
        *error = Db::explainFailure(
            failure, QStringLiteral("no s'ha eliminat el projecte %1").arg(numProyecto));
    return ok;
}

} // namespace ProjectDeletion
