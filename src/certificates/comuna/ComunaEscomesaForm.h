#pragma once

#include "certificates/shared/DataForm.h"

class AddressBlock;
class HolderBlock;
class OptionGroup;
class ReferenceBlock;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// What the common-installation and service-line forms share: the works
// options, holder and representative, site, gas, use and supply, the
// reference certificates with the design power, the test pressure, the
// sketch, the observations, bound to the record; and their first seven
// checks. Each form adds its declarations, documents and last checks.
class ComunaEscomesaForm : public DataForm {
    Q_OBJECT
protected:
    ComunaEscomesaForm(int tipo, const QString& objectName, const QString& caption,
                       bool digitsOnlyCounts);

    // Builds the whole form; the type's constructor calls it, then load().
    void build();

    // The type's own parts.
    virtual void buildStatements(QVBoxLayout* page) = 0;
    virtual void buildDocuments(QVBoxLayout* page) = 0;
    // The type's controls from the statements on, in tab order, each with
    // the members it shows.
    virtual QList<ControlBinding> ownBindings() = 0;
    virtual QStringList resistanceItems() const = 0;
    // The type's checks after the total, in order.
    virtual void addOwnChecks() = 0;

    void fillLists() override;
    void openStored(std::int32_t numProyecto) override;
    void afterCopy() override;
    void prepareNew() override;

    HolderBlock* m_holder;
    AddressBlock* m_address;
    ReferenceBlock* m_references;
    OptionGroup* m_works;
    OptionGroup* m_gas;
    OptionGroup* m_use;
    OptionGroup* m_supply;
    QComboBox* m_cboResistencia;
    QCheckBox* m_chkCroquis;
    QPlainTextEdit* m_txtObservs;
    QPushButton* m_cmdInfo4;

private:
    void buildHeader(QVBoxLayout* page);
    void buildHolder(QVBoxLayout* page);
    void buildLocation(QVBoxLayout* page);
    void buildCharacteristics(QVBoxLayout* page);
    void buildBottom(QVBoxLayout* page);
    void bindControls();
    void addChecks();
};
