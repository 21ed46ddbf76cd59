#pragma once

#include "certificates/shared/ControlBinding.h"
#include "database/Db.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class AddressBlock;
class HolderBlock;
class OptionGroup;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// What the two LPG data forms share above their own sections: the works
// options (Nova, Modificació, Ampliació, Revisió), the holder and
// representative, the installation address and the province box, bound to
// the record, and their checks.
class LpgHeadBlock : public QObject {
    Q_OBJECT
public:
    explicit LpgHeadBlock(QWidget* form);

    OptionGroup* works() const { return m_works; }
    HolderBlock* holder() const { return m_holder; }
    AddressBlock* address() const { return m_address; }
    QLineEdit* txtProvincia() const { return m_txtProvincia; }

    // The layout rows: works, number and date; holder and representative;
    // the address.
    void addHeader(QVBoxLayout* page, QLineEdit* date, QLabel* number);
    void addHolder(QVBoxLayout* page);
    void addSite(QVBoxLayout* page);

    bool fillLists(Db::Error* error);

    // The first checks of "Acceptar", in order: the holder, the works.
    QList<std::pair<std::function<bool()>, QString>> checks() const;
    // The controls in tab order, from the works options to the telephone,
    // each with the members it shows.
    QList<ControlBinding> bindings(QLineEdit* date);

private:
    void holderChosen();

    QWidget* m_form;
    OptionGroup* m_works;
    AddressBlock* m_address;
    HolderBlock* m_holder;
    QLineEdit* m_txtProvincia;
};
