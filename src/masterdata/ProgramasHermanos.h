#pragma once

#include <QList>
#include <QString>

// The maker's sibling programs whose customer tables can receive a customer.
namespace ProgramasHermanos {

// The publisher their uninstall entries carry.
QString editor();

// This program's own title: the sibling entries it excludes depend on it.
QString tituloPrograma();

struct Programa {
    QString displayName;      // as the uninstall entry names it, compared exactly
    QString familia;          // the row prefix in the list
    QString fichero;          // its database file, in its installation folder
    QString excluidoSiTitulo; // not listed when our title is this; empty: always listed
};

const QList<Programa>& tabla();

// The entry of a display name, or nullptr when it is not a sibling program.
const Programa* buscar(const QString& displayName);

// The database file of a family; empty for an unknown family.
QString ficheroDeFamilia(const QString& familia);

} // namespace ProgramasHermanos
