#pragma once

#include "certificates/shared/DataForm.h"

#include <QList>

class LpgHeadBlock;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

// The data form of the LPG tank-storage certificate (type 11, tables
// GLPDepositos, GLPDepositos2 and GLPDepositos3) on two tabs: "Certificat"
// (the shared LPG head, tests, documents, observations) and
// "Característiques" (category, total capacity, use, supplier, location, the
// technical report's signer, five tanks, three rows of pipes and protection,
// extinguishers and other fire protection, notes).
class frmGLPDepositos : public DataForm {
    Q_OBJECT
public:
    frmGLPDepositos();

    static const QString kCaption;

protected:
    void fillLists() override;
    void afterCopy() override;

private:
    using Boxes = QList<QLineEdit*>;

    QWidget* buildCertificate();
    QWidget* buildCharacteristics();
    QWidget* buildTanks(QWidget* parent);
    QWidget* buildLines(QWidget* parent);
    QWidget* buildFireProtection(QWidget* parent);
    void bindControls();
    void addChecks();

    LpgHeadBlock* m_head;
    QTabWidget* m_tabs;
    QList<QCheckBox*> m_chkPruebas;
    QList<QCheckBox*> m_chkDocs;
    QLineEdit* m_txtOtras1;
    QLineEdit* m_txtOtras2;
    QLineEdit* m_txtCertificados;
    QPlainTextEdit* m_txtObservs;

    QLineEdit* m_txtCategoriaDepositos;
    QLineEdit* m_txtCapacidadTotal;
    QLineEdit* m_txtSuministrador;
    QLineEdit* m_txtFirmaMemoria;
    QList<QCheckBox*> m_uses;      // Individual, Col·lectiu, Comercial, Industrial
    QList<QCheckBox*> m_locations; // Soterrat, Superfície, Pati, Terrat

    // Tank grid columns, one box per tank.
    Boxes m_txtVolumen, m_txtNumSerie, m_txtPlacaInstalacion, m_txtAnyoInstalacion, m_txtFabricante,
        m_txtNumFabricacion, m_txtAnyoFabricacion, m_txtPresionDisenyo, m_txtPresionPrueba;
    // Line grid columns, one box per row.
    Boxes m_txtLongAerea, m_txtLongEnterrada, m_txtMaterial, m_txtTipoBoca, m_txtProtCatodica,
        m_txtProtAdicional, m_txtRegValvula, m_txtResistTierra, m_txtRetimbrado,
        m_txtCantidadExtintores, m_txtTipoExtintores, m_txtCapacidadExtintores, m_txtOtrosDCI,
        m_txtOtrosCaudal, m_txtOtrosAutonomia;
    QPlainTextEdit* m_txtNotas;
    // The grids' number cells, in tab order.
    QList<NumberEntry::Box> m_numberCells;
};
