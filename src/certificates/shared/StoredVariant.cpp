/*
 * Sets the variant globals of a stored project by reading one column of its row in the type's
 * first table. LeerVarianteProyecto finds the type's description and uses its variant to choose
 * the global. It then reads through storedValue, which fetches one column by the type's key
 * column, or through hasMark, which compares Campo1 with a mark. A failed read is collected
 * locally and copied to the optional error pointer.
 */
#include "certificates/shared/StoredVariant.h"

#include "certificates/shared/CertificateType.h"
#include "common/Globals.h"

namespace {

// One column of the project's first-table row; Null when there is no row.
QVariant storedValue(const CertificateType& type, const QString& column, std::int32_t numProyecto,
                     Db::Error* error) {
    // Table and column names go through Db::ident, and only the project number is bound. For
    // example, column Tipo with table T and key K gives "SELECT Tipo FROM T WHERE K = ?".
    const Db::Rows rows = Db::query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(Db::ident(column), Db::ident(type.firstTable), Db::ident(type.keyColumn)),
        {numProyecto});
    // error is written with no null check, so callers must pass a valid pointer. Both callers here
    // pass &failure.
    if (!rows.ok()) {
        *error = rows.error();
        return {};
    }
    return rows.value(column);
}

bool hasMark(const CertificateType& type, const QString& mark, std::int32_t numProyecto,
             Db::Error* error) {
    const QVariant stored = storedValue(type, QStringLiteral("Campo1"), numProyecto, error);
    // For example, a stored "Nova" does not match the mark "nova".
    return !stored.isNull() && stored.toString() == mark;
}

} // namespace

bool LeerVarianteProyecto(int tipo, std::int32_t numProyecto, Db::Error* error) {
    const CertificateType* type = CertificateTypes::find(tipo);
    // An unknown type sets no global and still reports success.
    if (!type)
        return true;
    // failure stays unset unless a read fails, so the None and NotReceptora5 cases always return
    // true.
    Db::Error failure;
    switch (type->variant) {
    case CertificateType::Variant::Nova:
        // On a failed read storedValue returns a Null QVariant, so hasMark gives false and EsNova
        // ends up cleared.
        EsNova = hasMark(*type, QStringLiteral("nova"), numProyecto, &failure);
        break;
    case CertificateType::Variant::Receptora5:
        EsReceptora5 = hasMark(*type, QStringLiteral("Receptora5"), numProyecto, &failure);
        break;
    case CertificateType::Variant::NotReceptora5:
        EsReceptora5 = false;
        break;
    case CertificateType::Variant::TipoRevision:
        // A Null value, from no row or a failed read, converts to 0.
        TipoRevision = storedValue(*type, QStringLiteral("Tipo"), numProyecto, &failure).toInt();
        break;
    case CertificateType::Variant::None:
        break;
    }
    // Here error is optional, unlike in storedValue, so it is checked before it is written.
    if (failure.isSet() && error)
        *error = failure;
    return !failure.isSet();
}
