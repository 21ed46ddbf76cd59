#pragma once

#include <QDialog>

class QListWidget;

// The dialog "Compartir": the installed sibling programs; "Acceptar" copies
// the customer into the selected ones, "Exportar tots" into all of them.
class frmCompartir : public QDialog {
    Q_OBJECT
public:
    explicit frmCompartir(QWidget* parent = nullptr);

    QListWidget* lista() const { return ListView1; }

private:
    void cmdAcceptar_Click();
    void cmdTots_Click();

    QListWidget* ListView1 = nullptr;
};
