#pragma once

#include "certificates/shared/DataForm.h"

class AddressBlock;
class AgentBlock;
class HolderBlock;
class MarchaRows;
class OptionGroup;
class QGridLayout;
class QPushButton;
class QVBoxLayout;

// The data form of the commissioning certificate (type 7, tables Marcha and
// Marcha2): kind of work, the commissioning agent (the company's data at
// first, the certificate's own afterwards), the holder and site, the gas type
// and eleven appliance rows with their combustion result.
class frmPuestaMarcha : public DataForm {
    Q_OBJECT
public:
    frmPuestaMarcha();

    static const QString kCaption;

protected:
    void fillLists() override;
    void resetRecord() override;
    void prepareNew() override;
    void afterCopy() override;
    bool saveRecord(std::int32_t& numProyecto) override;

private:
    void buildHeader(QVBoxLayout* page);
    void buildAgent(QVBoxLayout* page);
    void buildHolderAndSite(QVBoxLayout* page);
    void buildAppliances(QVBoxLayout* page);
    void bindControls();
    void addChecks();

    void cmdInfo1_Click();

    AgentBlock* m_agent;
    AddressBlock* m_site;
    HolderBlock* m_holder;
    MarchaRows* m_rows;
    OptionGroup* m_works;
    OptionGroup* m_gas;
    QPushButton* m_cmdInfo1;
};
