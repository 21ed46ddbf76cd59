#pragma once

#include <QDialog>

// The information window (frmInformacion): the periodic inspections that the
// regulations require, as a ruled table. Closed with its close box.
class InformationWindow : public QDialog {
    Q_OBJECT
public:
    explicit InformationWindow(QWidget* parent = nullptr);
};
