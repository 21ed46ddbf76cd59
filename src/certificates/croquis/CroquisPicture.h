#pragma once

#include <QString>

#include <cstdint>

// The picture of a stored sketch, read from the row into RutaImatgeCroquis
// before the sketch is viewed, printed or exported.
namespace CroquisPicture {

// Empties RutaImatgeCroquis, reads the sketch's Imagen into it and tests it:
// true when the path is blank (a sheet without picture) or names a picture
// that the sheet can print (see SheetPicture::read); false otherwise, with
// the reason in `why`: "Ruta de la imatge incorrecta" and, on a second line,
// the file and what is wrong with it.
bool comprobar(std::int32_t idCroquis, QString* why = nullptr);

} // namespace CroquisPicture
