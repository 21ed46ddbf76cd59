#include "certificates/shared/CertificateType.h"

#include "certificates/shared/ProjectSheets.h"
#include "common/Globals.h"
#include "common/WindowRegistry.h"
#include "masterdata/CertificateHooks.h"
#include "reports/ReportSheets.h"

#include <QApplication>

#include <map>

namespace CertificateTypes {
namespace {

std::map<int, CertificateType>& registry() {
    static std::map<int, CertificateType> types;
    return types;
}

// The data form the technician chooser holds back: the current type's, by
// the window table or, for a form opened otherwise, by its name. A receiving
// inspection above 5 bar works on the common inspection's form.
QWidget* waitingForm() {
    const CertificateType* type = find(TipoCertificado);
    const QString nombre = type ? type->openFormName() : QString();
    if (nombre.isEmpty())
        return nullptr;
    if (QWidget* abierta =
            WindowRegistry::current(type->openFormType(), WindowRegistry::Kind::DataForm))
        return abierta;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nombre && w->isVisible())
            return w;
    return nullptr;
}

void ensureRegistered() {
    static const bool done = [] {
        CertificateHooks::setWaitingForm(waitingForm);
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
    // The customer window refuses to delete a customer this type names.
    if (!type.customerColumn.isEmpty())
        CertificateHooks::addCustomerUse({tipo, type.firstTable, type.customerColumn,
                                          type.customerInUse, type.customerCheckOrder});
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
