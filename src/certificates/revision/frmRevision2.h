#pragma once

#include "certificates/revision/RevisionForm.h"

class QComboBox;
class QLineEdit;

// The periodic review form of the distributor variant (Revision.Tipo other
// than 1): gas type and UNE standards, the distribution company and the
// accredited person who carried out the review.
class frmRevision2 : public RevisionForm {
    Q_OBJECT
public:
    frmRevision2();

protected:
    void fillLists() override;
    void afterCopy() override;
    int savedVariant() const override;

private:
    void bindControls();
    void buildDistributor(QVBoxLayout* page);
    void cmdCopiarEmpresa_Click();
    void txtPostalDist_Change();

    QPushButton* m_cmdCopiarEmpresa;
    QLineEdit* m_txtNomDist;
    QLineEdit* m_txtNifDist;
    QComboBox* m_cboViaDist;
    QLineEdit* m_txtAdrecaDist;
    QLineEdit* m_txtNumDist;
    QLineEdit* m_txtEscDist;
    QLineEdit* m_txtPisDist;
    QLineEdit* m_txtPtaDist;
    QLineEdit* m_txtPostalDist;
    QLineEdit* m_txtPoblacioDist;
    QLineEdit* m_txtNumAcredita;
    QComboBox* m_cboCatAcredita;
    QLineEdit* m_txtExpedAcredita;
};
