#pragma once

#include "certificates/inspeccion/InspeccionForm.h"

class ApplianceRows;
class CheckList;
class QLabel;
class QPushButton;

// The inspection of a receiving installation up to 5 bar (type 8, tables
// Inspeccion and Inspeccion2): the common inspection part, the CUPS, nine
// appliance lines with "Sumar kW" over the first four, and the five coded
// check lists.
class frmInspeccion : public InspeccionForm {
    Q_OBJECT
public:
    frmInspeccion();

protected:
    void fillLists() override;
    void afterFill() override;

private:
    void buildAppliances(class QVBoxLayout* page);
    void buildCheckLists(QVBoxLayout* page);
    void bindControls();

    void cmdSumar_Click();
    // "No hi ha cap aparell, vol continuar?" when the first four lines are
    // empty.
    bool appliancesOrConfirmed();

    ApplianceRows* m_rows;
    QPushButton* m_cmdSumar;
    QLineEdit* m_txtPotenciaNominal;
    QLabel* m_label2;
    CheckList* m_chkAP;
    CheckList* m_chkASA;
    CheckList* m_chkASB;
    CheckList* m_chkAFP;
    CheckList* m_chkAFS;
};
