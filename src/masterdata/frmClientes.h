#pragma once

#include "database/PagedQuery.h"

#include <QDialog>
#include <QHash>
#include <QPair>
#include <QVariantList>

class ClientesModel;
class IncompleteList;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ScreenFit;

// The customer window "Clients": a search box over the grid of customers
// (browse mode) and the fields of one customer (edit mode). Always modal.
class frmClientes : public QDialog {
    Q_OBJECT
public:
    explicit frmClientes(QWidget* parent = nullptr);
    ~frmClientes() override;

    // Runs the window modally, as the add-holder buttons of the certificate
    // forms do. Returns the id of the last customer saved while it was open,
    // or else the customer chosen in the grid when it closed; -1 for none.
    static int mostrar(QWidget* parent = nullptr);
    int idResultado() const;

    // The grid's query for a search text: the customers whose name or tax id
    // holds the text (neither: never listed), in id order.
    static PagedQuery::Statement consultaBusqueda(const QString& texto);

public slots:
    // Escape and the close box: in edit mode only after the user confirms.
    void reject() override;

private:
    void construir();
    QLineEdit* nuevoCampo(const char* name, int maxLength, bool centred);
    void ordenTabulacion();

    // Searches anew; a file another program holds is said beside the grid,
    // not in a box.
    void txtBusqueda_Change();
    // Fills the grid from the search text; the failure as the user is told it.
    Db::Error buscar();
    void MSHFlexGrid1_Click(const QModelIndex& index);
    bool cmdAfegir_Click();
    bool cmdModificar_Click();
    void cmdCopiar_Click();
    void cmdDescartar_Click();
    void cmdCompartir_Click();
    bool cmdAcceptar_Click();
    void cmdEliminar_Click();
    void txtCp_Change();
    void LimpiarCampos();
    void ModoEdicion(bool edicion);

    void habilitarBotonesFila(bool enabled);
    bool confirmarIdentificador(const QString& limpio);
    QString abreviaturaVia() const;
    bool guardarCliente(const QString& dni);
    bool clienteEnUso(const QString& nombre);

    QLineEdit* txtBusqueda = nullptr;
    QTableView* MSHFlexGrid1 = nullptr;
    ClientesModel* m_modelo = nullptr;
    IncompleteList* m_incompleta = nullptr;
    ScreenFit* m_fit = nullptr;
    QPushButton* cmdAfegir = nullptr;
    QPushButton* cmdModificar = nullptr;
    QPushButton* cmdEliminar = nullptr;
    QPushButton* cmdCopiar = nullptr;
    QPushButton* cmdCompartir = nullptr;
    QLabel* lbTitulo = nullptr;
    QFrame* Shape1 = nullptr;
    QComboBox* cboVia = nullptr;
    QHash<QString, QLineEdit*> m_campos;
    QPushButton* cmdAcceptar = nullptr;
    QPushButton* cmdDescartar = nullptr;
    QPushButton* cmdCancelar = nullptr;

    QString m_titularElegido; // the Titular column of the row last clicked
    int m_ultimoGuardado = -1;
};
