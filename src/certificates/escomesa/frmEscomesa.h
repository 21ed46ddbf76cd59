#pragma once

#include "certificates/comuna/ComunaEscomesaForm.h"

// The data form of the service-line certificate (type 3, tables Escomesa and
// Escomesa2). What it adds to the shared form of the common installation and
// the service line: the test duration, the technical documents and their
// checks.
class frmEscomesa : public ComunaEscomesaForm {
    Q_OBJECT
public:
    frmEscomesa();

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
    QLineEdit* m_txtDurada;
    QCheckBox* m_chkTecnica;
    QPushButton* m_cmdInfo3;
};
