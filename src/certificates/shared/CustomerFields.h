#pragma once

#include "database/Db.h"

#include <QString>
#include <QVariant>

// What the forms that take their holder from the customers share.
namespace CustomerFields {

// Shows the customer window and waits until it has gone; it is modal, so the
// form takes no input meanwhile.
void showWindow();

// A customer column as text; Null is "".
QString text(const Db::Rows& row, const QString& column);

// The name of a customer's street type: "Carrer" without one or when Vias
// does not hold exactly one row for it.
QString streetTypeName(const QVariant& tipusvia);

} // namespace CustomerFields
