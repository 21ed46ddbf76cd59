/*
 * Hands out the next project number as one more than the largest key in a table, and saves a new
 * project under that number, with the read and the save inside one write transaction. Errors are
 * shown through MostrarError, and 0 is returned for them.
 */
#include "database/Numbering.h"

#include "common/Messages.h"
#include "database/Db.h"

#include <limits>

namespace {

const QString kTitle = QStringLiteral("Funciones - ObtenerNumProyecto");

// Overflow of the next number, in the classic run-time error's words.
constexpr long kOverflowNumber = 6;

} // namespace

std::int32_t ObtenerNumProyecto(const QString& table, const QString& keyColumn) {
    const Db::Rows rows = Db::query(QStringLiteral("SELECT MAX(t.%1) AS m FROM %2 AS t")
                                        .arg(Db::ident(keyColumn), Db::ident(table)));
    if (!rows.ok()) {
        MostrarError(kTitle, rows.error().number, rows.error().description);
        return 0;
    }
    const QVariant highest = rows.value(QStringLiteral("m"));
    // An empty table gives a NULL MAX, so the first number is 1.
    if (highest.isNull())
        return 1;
    bool isNumber = false;
    const qlonglong value = highest.toLongLong(&isNumber);
    // Equal to the largest int32 is refused too, because adding 1 would overflow: 2147483646 gives
    // 2147483647, and 2147483647 fails.
    if (!isNumber || value >= std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min()) {
        MostrarError(kTitle, kOverflowNumber, QStringLiteral("Desbordament"));
        return 0;
    }
    return static_cast<std::int32_t>(value + 1);
}

std::int32_t GrabarProyectoNuevo(const QString& table, const QString& keyColumn,
                                 const std::function<bool(std::int32_t&)>& save,
                                 const QString& errorTitle) {
    Db::Transaction write(Db::Transaction::Lock::Write);
    Db::Error failure = write.error();
    if (write.isActive()) {
        std::int32_t number = ObtenerNumProyecto(table, keyColumn);
        // A 0 here has already shown its error in ObtenerNumProyecto.
        if (number <= 0 || !save(number))
            return 0;
        if (write.commit(&failure))
            return number;
    }
    // Reached when the transaction could not begin or its commit failed.
    failure = Db::explainFailure(failure, QStringLiteral("no s'ha desat el projecte"));
    MostrarError(errorTitle, failure.number, failure.description);
    return 0;
}
