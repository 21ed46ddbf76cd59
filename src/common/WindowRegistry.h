#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// The one table through which windows of one subsystem open the windows of
// another: certificate type x kind of window -> a factory. Each subsystem
// registers its windows in its own register function (see
// shell/Registrations.h); a window that is not registered yet is simply not
// there, and the callers disable what would open it.
namespace WindowRegistry {

enum class Kind {
    DataForm,    // the type's data form (create and modify read Accion/NumProyecto)
    ProjectList, // the type's project list (frmListaProyectos, or the sketch list)
    // The receiving inspection (type 8) shares the common inspection's form
    // above 5 bar: (8, DataForm) is frmInspeccion, (9, DataForm) is
    // frmInspeccionComuna, and a type-8 project above 5 bar opens (9, DataForm)
    // with TipoCertificado 8 and EsReceptora5 set before the call.
    // Windows that belong to no certificate type, registered under kAnyType:
    TechnicianChooser, // frmTecnicos, opened beside a new certificate's data form
    CustomerWindow,    // frmClientes
    CompanyWindow,     // frmEmpresa
};

// The type key of the windows that belong to no certificate type.
inline constexpr int kAnyType = -1;

// A factory creates the window, top-level and with WA_DeleteOnClose set, and
// shows it; it returns the window (nullptr when it could not be opened).
using Factory = std::function<QWidget*()>;

void add(int tipoCertificado, Kind kind, Factory factory);
bool has(int tipoCertificado, Kind kind);
// Opens the window; nullptr when none is registered.
QWidget* open(int tipoCertificado, Kind kind);
// The window that open() last returned for the entry, while it is still
// alive; nullptr otherwise. Lets a window find the one it works beside (the
// technician chooser finds the data form it holds back).
QWidget* current(int tipoCertificado, Kind kind);
// Removes every entry (tests).
void clear();

} // namespace WindowRegistry
