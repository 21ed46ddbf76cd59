#pragma once

#include "database/Db.h"

#include <QList>
#include <QObject>
#include <QString>

class AddressBlock;
class HolderBlock;
class OptionGroup;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// What the two LPG data forms share above their own sections: the works
// options (Nova, Modificació, Ampliació, Revisió), the holder and
// representative, the installation address and the province box, with their
// copy into the record and their fill from it.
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

    // The first checks of "Acceptar", in order, copying as they go: holder,
    // date (a text that reads as a date is stored as dd/mm/yyyy, any other
    // as typed), works, then the holder's id, the address and its street-type
    // and town codes. Returns the failed check's message, or "".
    QString checkAndCopyHead(const QString& typedDate);
    // Observs, Provincia, DescVia and the representative.
    void copyRest(const QString& observs);

    // Shows the record: works, holder, street type and the stored boxes.
    void show();

    // The controls in tab order, from the works options to the telephone.
    QList<QWidget*> tabChain(QWidget* date) const;

private:
    void holderChosen();

    QWidget* m_form;
    OptionGroup* m_works;
    AddressBlock* m_address;
    HolderBlock* m_holder;
    QLineEdit* m_txtProvincia;
};
