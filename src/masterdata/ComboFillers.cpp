#include "masterdata/ComboFillers.h"

#include <QComboBox>

namespace {

bool report(const Db::Rows& rows, Db::Error* error) {
    if (rows.ok())
        return true;
    if (error)
        *error = rows.error();
    return false;
}

// A row without a name stops the filling, as the caller must hear of it.
bool missingName(const QVariant& value, const QString& column, Db::Error* error) {
    if (!value.isNull())
        return false;
    if (error)
        *error = {94, QStringLiteral("Ús no vàlid de Null (%1)").arg(column)};
    return true;
}

} // namespace

bool LlenarComboTitulares(QComboBox* titulares, QComboBox* ids, QSqlDatabase db, Db::Error* error) {
    titulares->clear();
    ids->clear();
    const Db::Rows rows =
        Db::query(db, QStringLiteral("SELECT * FROM Clientes ORDER BY Titular COLLATE VNOCASE"));
    if (!report(rows, error))
        return false;
    for (int i = 0; i < rows.count(); ++i) {
        // A customer without a name cannot be chosen as a holder (an empty
        // holder is no holder); it is left out rather than keeping every
        // other customer from the list.
        const QString titular = rows.value(i, QStringLiteral("Titular")).toString();
        if (titular.isEmpty())
            continue;
        titulares->addItem(titular);
        ids->addItem(rows.value(i, QStringLiteral("IdCliente")).toString());
    }
    titulares->setCurrentIndex(-1);
    ids->setCurrentIndex(-1);
    return true;
}

bool LlenarComboVias(QComboBox* vias, Db::Error* error) {
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT * FROM Vias ORDER BY Nombre COLLATE VNOCASE"));
    if (!report(rows, error))
        return false;
    const int first = vias->count();
    int carrer = -1;
    for (int i = 0; i < rows.count(); ++i) {
        const QVariant nombre = rows.value(i, QStringLiteral("Nombre"));
        if (missingName(nombre, QStringLiteral("Nombre"), error))
            return false;
        vias->addItem(nombre.toString());
        if (nombre.toString().toUpper() == QStringLiteral("CARRER"))
            carrer = first + i;
    }
    vias->setCurrentIndex(carrer);
    return true;
}
