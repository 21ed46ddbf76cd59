#pragma once

#include "certificates/shared/DataForm.h"

class OptionGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// frmCroquisInstalacion: the sketch sheet (type 0): the kind of installation,
// the holder (a customer, whose address fills the boxes), the address, the
// description and route, the picture file and the date. Opened for a new
// sheet by the type chooser and for a stored one (IdCroquis) by the sketch
// list; the technician chooser opens beside it both times.
class frmCroquisInstalacion : public DataForm {
    Q_OBJECT
public:
    frmCroquisInstalacion();

    static const QString kCaption;
    // The open-file dialog's filter of picture files.
    static QString filtroImatges();

public slots:
    void cmdImatge_Click();
    void cmdTreuImatge_Click();

protected:
    void fillLists() override;

private:
    void buildHeader(QVBoxLayout* page);
    void buildKind(QVBoxLayout* frame);
    void buildHolder(QVBoxLayout* frame);
    void buildPicture(QVBoxLayout* frame);
    void bindControls();

    void cboTitular_Click();
    // The holder typed is a customer of the list (chosen when its name was
    // typed whole); otherwise says so and returns false.
    bool holderIsCustomer();

    OptionGroup* m_tipo;
    QComboBox* m_cboTitular;
    QComboBox* m_cboIdTitular;
    QLineEdit* m_txtDireccion;
    QLineEdit* m_txtNumero;
    QLineEdit* m_txtPiso;
    QLineEdit* m_txtPuerta;
    QLineEdit* m_txtCp;
    QLineEdit* m_txtPoblacion;
    QPlainTextEdit* m_txtDesc;
    QLineEdit* m_txtImatge;
    QPushButton* m_cmdImatge;
    QPushButton* m_cmdTreuImatge;
};
