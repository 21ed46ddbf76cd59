#pragma once

#include <QDialog>

class QPushButton;

// The certificate-type chooser (frmPrincipal). Its twelve type handlers set
// TipoCertificado and open the type's data form (create) or its project list
// (every other operation), each reached through the window table, and then
// unload the chooser. The main window's menu items call the handlers on a
// chooser that is never shown; its toolbar shows the chooser instead.
class TypeChooser : public QDialog {
    Q_OBJECT
public:
    explicit TypeChooser(QWidget* parent = nullptr);

    // Whether the windows that a type's handler opens for an operation are
    // registered; entries whose windows are missing are disabled.
    static bool disponible(int tipoCertificado, int accion);

    // The caption's type words for a type's project list, and the operation
    // tag; both as appended to the list's caption.
    static QString palabrasTipo(int tipoCertificado);
    static QString etiquetaOperacion(int accion);

    // Runs the handler of a type (the twelve click handlers below call it).
    void ejecutarTipo(int tipoCertificado);

    // Enables each type button by what is registered for the current Accion.
    void actualizarBotones();

    QPushButton* botonTipo(int tipoCertificado) const;

public slots:
    void cmdIndividual_Click();
    void cmdComuna_Click();
    void cmdEscomesa_Click();
    void cmdMarxa_Click();
    void cmdInspeccioReceptora_Click();
    void cmdInspeccioComuna_Click();
    void cmdGLPUsoPropio_Click();
    void cmdGLPDepositos_Click();
    void cmdVehiclesEsbarjo_Click();
    void cmdCorreccionAnomalias_Click();
    void cmdVehiclesEsbarjoGLP_Click();
    void cmdImpresCroquis_Click();
    void cmdCancelar_Click();

private:
    void crear(int tipoCertificado);
    void abrirLista(int tipoCertificado, int accion);
    void descargar();
};
