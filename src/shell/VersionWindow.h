#pragma once

#include <QDialog>

// The version window (frmVersion): the release date and the version. A click
// anywhere on its background closes it.
class VersionWindow : public QDialog {
    Q_OBJECT
public:
    explicit VersionWindow(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
