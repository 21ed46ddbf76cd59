#pragma once

#include "certificates/shared/DataForm.h"

class AddressBlock;
class ApplianceRows;
class HolderBlock;
class OptionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The data form of the individual installation certificate (type 1, tables
// Individual and Individual2). What it adds to the shared pattern: its
// controls, its checks in order, the appliance rows with the simultaneous
// power, and the filling from a stored project.
class frmIndividual : public DataForm {
    Q_OBJECT
public:
    frmIndividual();

    static const QString kCaption;

protected:
    void fillLists() override;
    void prepareNew() override;
    void afterFill() override;
    void afterCopy() override;

private:
    void buildHeader(class QVBoxLayout* page);
    void buildHolder(QVBoxLayout* page);
    void buildLocation(QVBoxLayout* page);
    void buildCharacteristics(QVBoxLayout* page);
    void buildAppliances(QVBoxLayout* page);
    void buildStatements(QVBoxLayout* page);
    void buildDocuments(QVBoxLayout* page);
    void buildBottom(QVBoxLayout* page);
    void bindControls();
    void addChecks();
    void connectInfoButtons();

    void cmdSumar_Click();

    HolderBlock* m_holder;
    AddressBlock* m_address;
    ApplianceRows* m_rows;
    OptionGroup* m_works;
    OptionGroup* m_gas;
    OptionGroup* m_use;
    OptionGroup* m_supply;
    QLineEdit* m_txtCabal;
    QLineEdit* m_txtNumTipusEnvasos;
    QLabel* m_label2;
    QPushButton* m_cmdSumar;
    QLineEdit* m_txtPotenciaNominal;
    QCheckBox* m_chkUne60620;
    QCheckBox* m_chkUne60670;
    QComboBox* m_cboResistencia;
    QLineEdit* m_txtHoresProves;
    QLineEdit* m_txtPressioEntrada;
    QLineEdit* m_txtPressioSortida;
    QLineEdit* m_txtHoresPressio;
    QCheckBox* m_chkCroquis;
    QCheckBox* m_chkAltra;
    QCheckBox* m_chkCertificat;
    QPlainTextEdit* m_txtObservs;
    QPushButton* m_cmdInfo1;
    QPushButton* m_cmdInfo2;
    QPushButton* m_cmdInfo3;
    QPushButton* m_cmdInfo4;
};
