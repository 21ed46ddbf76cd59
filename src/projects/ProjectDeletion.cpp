#include "projects/ProjectDeletion.h"

#include "projects/ProjectTypes.h"

namespace ProjectDeletion {

QString question(int tipo, std::int32_t numProyecto) {
    const ProjectTypes::Info* info = ProjectTypes::find(tipo);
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
    Db::Transaction transaction;
    for (const QString& table : info->deleteTables) {
        if (!Db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Db::ident(table), key),
                      {numProyecto}, error))
            return false;
    }
    return transaction.commit(error);
}

} // namespace ProjectDeletion
