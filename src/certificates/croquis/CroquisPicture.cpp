#include "certificates/croquis/CroquisPicture.h"

#include "certificates/croquis/RegCroquis.h"
#include "database/Db.h"
#include "reports/SheetPicture.h"

namespace CroquisPicture {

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
    const QString path = SheetPicture::file(RutaImatgeCroquis);
    if (path.isEmpty())
        return true;
    // The picture is read and checked as the sheet will read it: a file that
    // holds none, or one cut short, damaged or too large to print, would
    // leave an empty box as if the sketch had no picture; it fails like a
    // missing one, saying what is wrong with it.
    const SheetPicture::Picture picture = SheetPicture::read(path);
    if (picture.ok())
        return true;
    if (why)
        *why = SheetPicture::failure(path, picture.reason);
    return false;
}

} // namespace CroquisPicture
