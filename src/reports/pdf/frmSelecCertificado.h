#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

// Chooses the certificate that signs the batch, and the company and town
// texts of the signature. "Firmar" fills the signing values (Firma.h);
// "Cancel·lar" empties them; the close box leaves them as they are.
class frmSelecCertificado : public QDialog {
    Q_OBJECT
public:
    explicit frmSelecCertificado(QWidget* parent = nullptr);

    // Shows the window modally; when loading failed (the message has been
    // shown) it returns at once without a choice.
    int exec() override;

private:
    void buildLayout();
    bool Form_Load();
    void cmdFirmar_Click();
    void cmdCancelar_Click();
    // Asks for the key's password when it has one; false when the user gave
    // none or a wrong one.
    bool obtenirContrasenya(const QString& identifier, const QString& subject);

    QTreeWidget* ListView1 = nullptr;
    QLineEdit* txtAsunto = nullptr;
    QLineEdit* txtLugar = nullptr;
    QPushButton* cmdFirmar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    bool m_loaded = false;
};
