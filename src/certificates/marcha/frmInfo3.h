#pragma once

#include <QDialog>

// frmInfo3, "Informació": the fixed table of optimum combustion ranges that
// the commissioning form shows from the "Info" beside the combustion result.
// Nothing is read or written.
class frmInfo3 : public QDialog {
    Q_OBJECT
public:
    explicit frmInfo3(QWidget* parent = nullptr);
};
