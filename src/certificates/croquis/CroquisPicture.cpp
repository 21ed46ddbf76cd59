#include "certificates/croquis/CroquisPicture.h"

#include "certificates/croquis/RegCroquis.h"
#include "database/Db.h"

#include <QImageReader>

namespace CroquisPicture {

QString incorrectPathMessage() {
    return QStringLiteral("Ruta de la imatge incorrecta");
}

bool comprobar(std::int32_t idCroquis, QString* why) {
    RutaImatgeCroquis.clear();
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT Imagen FROM Croquis WHERE IdProyecto = ?"), {idCroquis});
    if (!rows.ok()) {
        if (why)
            *why = rows.error().description;
        return false;
    }
    if (rows.count() > 0 && !rows.value(QStringLiteral("Imagen")).isNull())
        RutaImatgeCroquis = rows.value(QStringLiteral("Imagen")).toString();
    const QString path = RutaImatgeCroquis.trimmed();
    // A file that is there but holds no picture would print an empty box as
    // if the sketch had none: it fails like a missing one.
    if (path.isEmpty() || QImageReader(path).canRead())
        return true;
    if (why)
        *why = incorrectPathMessage();
    return false;
}

} // namespace CroquisPicture
