#pragma once

#include <QString>

class QDialog;
class QListWidget;

// The customer being copied into a sibling program's customer table.
struct DatosCompartir {
    QString TitularCliente;
    QString DniCliente;
    QString ViaCliente;
    QString DireccionCliente;
    QString NumeroCliente;
    QString EscaleraCliente;
    QString PisoCliente;
    QString PuertaCliente;
    QString PoblacionCliente;
    QString ProvinciaCliente;
    QString CodigoPostalCliente;
    QString TelefonoCliente;
    QString MovilCliente;
    QString FaxCliente;
    QString EmailCliente;
};

inline DatosCompartir RegCompartir;

// Lists the installed sibling programs in the dialog's list, one row each
// (text: family, "-", installation folder; data: the entry's key). Returns
// whether a row was added; with none the user is told and the dialog closed.
bool CargarProgramasInstalados(QListWidget* lista, QDialog* ventana);

// Loads the current customer (gIdCliente) into RegCompartir. On failure the
// user is told, the dialog closed and false returned.
bool SeleccionarCliente(QDialog* ventana);

// Copies RegCompartir into the program of list row `indice` (counted from 1).
void CompartirCliente(int indice, QListWidget* lista);

// Appends RegCompartir to the Clientes table of the database file `fichero`
// in the folder `carpeta`, under that table's next number, and tells the user
// how it went. Returns whether the row was stored.
bool GuardarClienteEnPrograma(const QString& carpeta, const QString& fichero);
