#pragma once

#include "certificates/revision/RevisionForm.h"

// The periodic review form of variant 1 (Revision.Tipo 1): gas type, supply
// by cylinders or in bulk, and the UNE standards. It keeps no distributor.
class frmRevision : public RevisionForm {
    Q_OBJECT
public:
    frmRevision();

protected:
    void afterCopy() override;
    int savedVariant() const override { return 1; }

private:
    OptionGroup* m_supply;
};
