#pragma once

#include "certificates/shared/DataForm.h"

class OptionGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The data form of the anomaly-correction certificate (type 13, table
// CorreccionAnomalias, numbered by the database). No technician and no
// company snapshot: the holder is a customer, the rest is typed.
class frmCorreccionAnomalias : public DataForm {
    Q_OBJECT
public:
    frmCorreccionAnomalias();

    static const QString kCaption;

protected:
    void fillLists() override;
    void prepareNew() override;

private:
    void buildHolder(class QVBoxLayout* page);
    void buildCharacteristics(QVBoxLayout* page);
    void buildAnomalies(QVBoxLayout* page);
    void buildDeclarations(QVBoxLayout* page);
    void bindControls();
    void addChecks();

    void cboTitular_Click();
    void cmdAddTitular_Click();

    QComboBox* m_cboTitular;
    QComboBox* m_cboIdTitular;
    QPushButton* m_cmdAddTitular;
    QLineEdit* m_txtNifDniCif;
    QLineEdit* m_txtPolissa;
    QLineEdit* m_txtCUPS;
    QLineEdit* m_txtEmpDistri;
    QLineEdit* m_txtEmpComer;
    OptionGroup* m_gas;
    OptionGroup* m_carac;
    OptionGroup* m_tipo;
    QLineEdit* m_txtAnomaliaPrincipal;
    QLineEdit* m_txtCodiAnomalia1;
    QPlainTextEdit* m_txtDescripcioAnomalia1;
    QLineEdit* m_txtAnomaliaSecundaria;
    QLineEdit* m_txtCodiAnomalia2;
    QPlainTextEdit* m_txtDescripcioAnomalia2;
    QCheckBox* m_chkCorregido;
    QCheckBox* m_chkVerificado;
    QLineEdit* m_txtDataExp;
    QLineEdit* m_txtEmes;

    // The chosen holder, as the holder step read it from Clientes.
    std::int32_t m_IdTitular = -1;
    QString m_Titular;
    QString m_Direccion;
    QString m_Telefono;
    QString m_Municipi;
    QString m_Provincia;
    QString m_Movil;
};
