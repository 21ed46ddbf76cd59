#pragma once

#include "certificates/shared/DataForm.h"

class LpgHeadBlock;
class QLineEdit;
class QPlainTextEdit;

// The data form of the own-use LPG cylinder certificate (type 10, table
// GLPPropio): the shared LPG head, the maximum operating pressure, the number
// of cylinders and their unit capacity, and the observations.
class frmGLPUsoPropio : public DataForm {
    Q_OBJECT
public:
    frmGLPUsoPropio();

    static const QString kCaption;

protected:
    void fillLists() override;
    void afterCopy() override;

private:
    LpgHeadBlock* m_head;
    QLineEdit* m_txtPresionMaxima;
    QLineEdit* m_txtNumeroEnvases;
    QLineEdit* m_txtCapacidadEnvases;
    QPlainTextEdit* m_txtObservs;
};
