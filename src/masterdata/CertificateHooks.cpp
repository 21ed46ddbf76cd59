/*
 * Keeps what the certificate types register in function-local statics: their customer uses, keyed
 * by type, and one waiting-form callback. Each getter returns whatever was registered before it is
 * called.
 */
#include "masterdata/CertificateHooks.h"

#include <algorithm>
#include <map>

namespace CertificateHooks {
namespace {

std::map<int, CustomerUse>& uses() {
    static std::map<int, CustomerUse> byType;
    return byType;
}

WaitingForm& installedWaitingForm() {
    static WaitingForm form;
    return form;
}

} // namespace

void addCustomerUse(CustomerUse use) {
    const int tipo = use.tipo;
    // The key is tipo, so registering the same type again replaces its earlier use.
    uses().insert_or_assign(tipo, std::move(use));
}

QList<CustomerUse> customerUses() {
    QList<CustomerUse> list;
    for (const auto& [tipo, use] : uses())
        list << use;
    // The map yields uses in ascending tipo order, and the stable sort keeps that order within
    // equal checkOrder. For example, types 3 and 1, both with 99, come out as 1 then 3.
    std::stable_sort(list.begin(), list.end(), [](const CustomerUse& a, const CustomerUse& b) {
        return a.checkOrder < b.checkOrder;
    });
    return list;
}

void setWaitingForm(WaitingForm form) {
    installedWaitingForm() = std::move(form);
}

QWidget* waitingForm() {
    const WaitingForm& form = installedWaitingForm();
    // If no callback was set, the empty function gives nullptr.
    return form ? form() : nullptr;
}

} // namespace CertificateHooks
