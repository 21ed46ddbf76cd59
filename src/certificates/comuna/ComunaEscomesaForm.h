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
// sketch, the observations; their first seven checks; and the filling of
// those controls from a stored project. Each form adds its declarations,
// documents and last checks.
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
    // The type's controls from the statements on, in tab order.
    virtual QList<QWidget*> ownTabChain() const = 0;
    virtual QStringList resistanceItems() const = 0;
    // Checks after the total, in order, each copying into the record.
    virtual bool checkTests() = 0;
    // Shows the type's own members.
    virtual void showTests() = 0;
    // The stored street type is shown after the holder's (which the holder
    // click chooses); the common installation keeps the holder's.
    virtual bool showsStoredStreetType() const = 0;
    virtual void recordLoad(std::int32_t numProyecto) = 0;

    void fillLists() override;
    void openStored(std::int32_t numProyecto) override;
    bool checkAndCopy() override;
    void prepareNew() override;

    // Steps of the type's checks.
    void copyCountsAndRest();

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
    void setTabOrderChain();

    void LlenarFormulario();
    bool checkWorksAndHolder();
    bool checkCharacteristics();
};
