#pragma once

#include "certificates/inspeccion/InspeccionForm.h"

class CheckList;
class QFrame;
class QLabel;

// The inspection form of a common installation (type 9, table
// InspeccionComuna) and, while EsReceptora5 is set when it opens, of a
// receiving installation above 5 bar (type 8, tables Inspeccion and
// Inspeccion2): natural gas imposed, the CUPS shown, the codes P1 and S1..S9.
// The power is typed; one principal and nine secondary codes.
class frmInspeccionComuna : public InspeccionForm {
    Q_OBJECT
public:
    frmInspeccionComuna();

private:
    void buildCheckLists(class QVBoxLayout* page);
    void bindControls();
    void applyLayout();

    // Read once when the form opens: the layout, number, load and save.
    const bool m_receptora5;
    QLineEdit* m_txtPotenciaNominal;
    CheckList* m_chkAP;
    CheckList* m_chkASA;
    QLabel* m_label22;
};
