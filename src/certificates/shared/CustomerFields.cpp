#include "certificates/shared/CustomerFields.h"

#include "common/WindowRegistry.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

void CustomerFields::showWindow() {
    QPointer<QWidget> window =
        WindowRegistry::open(WindowRegistry::kAnyType, WindowRegistry::Kind::CustomerWindow);
    if (!window || !window->isVisible())
        return;
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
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
    return vias.count() == 1 ? vias.value(QStringLiteral("Nombre")).toString().trimmed()
                             : QStringLiteral("Carrer");
}
