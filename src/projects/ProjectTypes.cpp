/*
 * Narrows the certificate type table to the types whose projectList flag is set, and maps a type's
 * variant to the mark the list shows and its stored text.
 */
#include "projects/ProjectTypes.h"

namespace ProjectTypes {

const Info* find(int tipo) {
    const CertificateType* type = CertificateTypes::find(tipo);
    // Unknown types and those without projectList both give nullptr.
    return type && type->projectList ? type : nullptr;
}

QList<int> servedTypes() {
    QList<int> types;
    for (const CertificateType* type : CertificateTypes::all())
        if (type->projectList)
            types << type->tipo;
    return types;
}

QString keyColumn(const Info& info) {
    return info.keyColumn;
}

Marker marker(const Info& info) {
    switch (info.variant) {
    case CertificateType::Variant::Nova:
        return Marker::Nova;
    case CertificateType::Variant::Receptora5:
        return Marker::Receptora5;
    default:
        return Marker::None;
    }
}

QString markerText(Marker marker) {
    switch (marker) {
    case Marker::Nova:
        return QStringLiteral("nova");
    case Marker::Receptora5:
        return QStringLiteral("Receptora5");
    case Marker::None:
        break;
    }
    // None, and any value outside the enum, gives the empty string.
    return {};
}

} // namespace ProjectTypes
