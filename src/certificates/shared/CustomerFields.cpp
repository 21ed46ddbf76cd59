/*
 * Helps forms that take their holder from the customers: opens the customer window modally, reads
 * columns as text, and names a street type from Vias.
 */
#include "certificates/shared/CustomerFields.h"

#include "common/WindowRegistry.h"

void CustomerFields::showWindow() {
    WindowRegistry::openModal(WindowRegistry::kAnyType, WindowRegistry::Kind::CustomerWindow);
}

QString CustomerFields::text(const Db::Rows& row, const QString& column) {
    const QVariant value = row.value(column);
    return value.isNull() ? QStringLiteral("") : value.toString();
}

QString CustomerFields::streetTypeName(const QVariant& tipusvia) {
    if (tipusvia.isNull())
        return QStringLiteral("Carrer");
    const Db::Rows vias =
        Db::query(QStringLiteral("SELECT Nombre FROM Vias WHERE Id = ? COLLATE VNOCASE"),
                  {tipusvia.toString().trimmed()});
    // No match and duplicate matches alike fall back to "Carrer".
    return vias.count() == 1 ? vias.value(QStringLiteral("Nombre")).toString().trimmed()
                             : QStringLiteral("Carrer");
}
