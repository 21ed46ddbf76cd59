#pragma once

#include "certificates/comuna/ComunaEscomesaForm.h"

// The data form of the common-installation certificate (type 2, tables Comuna
// and Comuna2). What it adds to the shared form of the common installation
// and the service line: the standards, the tests of the regulation set, the
// plan and the right of way, and their checks.
class frmComuna : public ComunaEscomesaForm {
    Q_OBJECT
public:
    frmComuna();

    static const QString kCaption;

protected:
    void resetRecord() override;
    bool saveRecord(std::int32_t& numProyecto) override;
    void buildStatements(QVBoxLayout* page) override;
    void buildDocuments(QVBoxLayout* page) override;
    QList<ControlBinding> ownBindings() override;
    QStringList resistanceItems() const override;
    void addOwnChecks() override;

private:
    void connectInfoButtons();

    QCheckBox* m_chkUne60620;
    QCheckBox* m_chkUne60670;
    QLineEdit* m_txtHoresProves;
    QLineEdit* m_txtPressioEntrada;
    QLineEdit* m_txtHoresPressio;
    QCheckBox* m_chkServitud;
    QCheckBox* m_chkPlanol;
    QPushButton* m_cmdInfo1;
    QPushButton* m_cmdInfo3;
};
