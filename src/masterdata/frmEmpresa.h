#pragma once

#include "database/Db.h"

#include <QHash>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

// The company window "Empresa": the company's row and five technician slots,
// one tab each. Modeless; the main window is disabled while it is open.
class frmEmpresa : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlots = 5;

    explicit frmEmpresa(QWidget* parent = nullptr);
    ~frmEmpresa() override;

    // The category codes and the items that show them.
    static QString textoCategoria(const QString& codigo);
    static QString codigoCategoria(const QString& texto);
    // The registry number as stored: a whole number padded to nine digits.
    static QString formatoRegistro(const QString& texto);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The eight controls of one technician slot.
    struct Tecnico {
        QLineEdit* txtApellidos;
        QLineEdit* txtNombre;
        QLineEdit* txtDni;
        QLineEdit* txtCarnet;
        QComboBox* cboCatTecnico;
        QLineEdit* txtExpedit;
        QLineEdit* txtIdentificadorSoldador;
        QLineEdit* txtExpeditSoldador;
        QList<QWidget*> controles() const;
    };

    void construir();
    QWidget* construirEmpresa();
    QWidget* construirTecnicos();
    QLineEdit* nuevoCampo(const QString& name, int maxLength, bool centred, QWidget* parent);
    QLineEdit* campo(const char* name) const;

    void Form_Load();
    void cargarEmpresa();
    void cmdTecnico_Click(int index);
    void LlenarTecnico(int slot, const QStringList& valores);
    void LimpiarTecnico(int slot);
    void mostrarSolo(int slot);
    void ordenTabulacion();
    void txtCp_Change();
    void cmdAcceptar_Click();

    bool comprobarEmpresa();
    bool comprobarTecnicos();
    bool preguntarIdentificador(const QString& limpio, const QString& nif, const QString& cif,
                                const QString& otro);
    bool enUso(int slot) const;
    // Writes Empresa and the five Tecnicos rows in one transaction.
    bool grabar();
    bool grabarEmpresa(Db::Error* error);
    bool grabarTecnico(int slot, Db::Error* error);

    QHash<QString, QLineEdit*> m_campos;
    QComboBox* cboCategoria = nullptr;
    QComboBox* cboVia = nullptr;
    QPushButton* cmdTecnico[kSlots] = {};
    Tecnico m_tecnicos[kSlots] = {};
};
