#include "certificates/shared/CertificateType.h"

#include "certificates/shared/ProjectSheets.h"
#include "reports/ReportSheets.h"

#include <map>

namespace CertificateTypes {
namespace {

std::map<int, CertificateType>& registry() {
    static std::map<int, CertificateType> types;
    return types;
}

void ensureRegistered() {
    static const bool done = [] {
        registerCertificateTypes();
        return true;
    }();
    (void)done;
}

} // namespace

void add(CertificateType type) {
    const int tipo = type.tipo;
    // The report windows open by name: the type's sheets, and the
    // declaration's when the type has one, join the table of report windows.
    ReportSheets::add(type.reportWindows);
    if (type.hasDeclaration())
        ReportSheets::add(ProjectSheets::declarationSheets());
    registry().insert_or_assign(tipo, std::move(type));
}

const CertificateType* find(int tipo) {
    ensureRegistered();
    const auto it = registry().find(tipo);
    return it == registry().end() ? nullptr : &it->second;
}

QList<const CertificateType*> all() {
    ensureRegistered();
    QList<const CertificateType*> types;
    for (const auto& [tipo, type] : registry())
        types << &type;
    return types;
}

QString routineName(const CertificateType& type, const QString& prefix) {
    return prefix + type.name;
}

} // namespace CertificateTypes
