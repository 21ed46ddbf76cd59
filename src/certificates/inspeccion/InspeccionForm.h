#pragma once

#include "certificates/shared/DataForm.h"

class AddressBlock;
class HolderBlock;
class OptionGroup;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

// What the two inspection forms (frmInspeccion and frmInspeccionComuna) have
// in common on top of the data-form pattern: holder and site with the
// province, gas and use, the result with its correction term and the state
// the installation is left in, the observations, and the accept steps and
// fill steps over them. Each form adds its own power, lists and save.
class InspeccionForm : public DataForm {
    Q_OBJECT
public:
    static const QString kCaption;

protected:
    // `tipo` names the description that gives the numbering, reset, load
    // and save.
    InspeccionForm(int tipo, const QString& objectName);

    enum Gas { kGN, kGLP };
    enum Use { kDomestic, kColectiu, kComercial, kIndustrial };

    // Layout pieces, top to bottom.
    void buildHeader(QVBoxLayout* page);
    void buildHolderAndSite(QVBoxLayout* page);
    // The gas and use options on one line, which the caller may extend.
    QHBoxLayout* buildCharacteristics(QVBoxLayout* page);
    void buildResultAndState(QVBoxLayout* page);
    void buildObservations(QVBoxLayout* page);
    // The date, holder and site (with the province) bound to the record, in
    // tab order; then the observations and, after the buttons, the result,
    // its correction term and the state.
    QList<ControlBinding> headBindings();
    QList<ControlBinding> tailBindings();

    void fillLists() override;
    // The street-type and town codes of the copied site.
    void afterCopy() override;

    // The checks of "Acceptar" in order: the holder, gas and use; the power
    // (refuses an empty power, "0", a text that is no number and a negative
    // one with `message`); then, after the form's own, the result and state.
    void requireHead(const QLineEdit* power, const QString& powerMessage);
    void requireResultAndState();

    HolderBlock* m_holder;
    AddressBlock* m_address;
    QLineEdit* m_txtProvincia;
    OptionGroup* m_gas;
    OptionGroup* m_use;
    OptionGroup* m_result;
    QLineEdit* m_txtTerminiCorreccio;
    OptionGroup* m_state;
    QPlainTextEdit* m_txtObservs;
    QLineEdit* m_txtNumCups;

private:
    void showCustomerProvince();
};
