#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QPushButton;

// The technician chooser "Tècnics", opened beside a certificate's data form
// that is being created or modified. While it is open the data form is
// disabled; "Acceptar" loads the chosen technician and gives the form back,
// "Cancel·lar" closes the form without saving. It is left through those two
// buttons only: any other close (the window manager's close box, Alt+F4) is
// its Cancel·lar. It stays above the form it holds back. The keyboard starts
// in its list: the arrows choose the technician there, and Return or Enter in
// the list is Acceptar.
class frmTecnicos : public QWidget {
    Q_OBJECT
public:
    explicit frmTecnicos(QWidget* parent = nullptr);

    // The data form that waits behind the chooser, as whoever opened it
    // answers (see CertificateHooks); nullptr when none is open.
    static QWidget* ventanaPendiente();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void cmdAcceptar_Click();
    void cmdCancelar_Click();
    // Cancel·lar's work, once: the main window enabled, the form closed.
    void abandonar();

    QComboBox* cboTecnico = nullptr;
    QPushButton* m_cmdAcceptar = nullptr;
    QList<int> m_ids;
    QPointer<QWidget> m_pendiente;
    bool m_respondido = false; // Acceptar or Cancel·lar has been answered
};
