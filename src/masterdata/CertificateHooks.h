#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// What the customer and technician windows need to know of certificates,
// handed to them by the certificate types when those register: this floor
// knows no certificate.
namespace CertificateHooks {

// A certificate table that names a customer by its id.
struct CustomerUse {
    int tipo = 0;        // the certificate type that adds it
    QString table;       // the type's first table
    QString column;      // the column holding IdCliente
    QString inUse;       // the message's end after "El Client <NAME>"
    int checkOrder = 99; // lower first; ties by type
};

// Adds the type's use, or replaces the one it added before.
void addCustomerUse(CustomerUse use);
// Every use, in check order.
QList<CustomerUse> customerUses();

// Whoever opens the technician chooser beside a data form answers which form
// waits greyed behind it (nullptr for none); the chooser gives it back on
// Acceptar and closes it on Cancel·lar.
using WaitingForm = std::function<QWidget*()>;
void setWaitingForm(WaitingForm form);
QWidget* waitingForm();

} // namespace CertificateHooks
