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

// A factory creates the window, top-level, and leaves it hidden; it returns
// the window (nullptr when it could not be made).
using Factory = std::function<QWidget*()>;
// What the opener sets on the window before it shows (its caption).
using Preparation = std::function<void(QWidget*)>;

void add(int tipoCertificado, Kind kind, Factory factory);
bool has(int tipoCertificado, Kind kind);
// Makes the window, lets `prepare` finish it and shows it, once: a window
// that is hidden and shown again as the window manager takes it in can be
// left unmapped. It is deleted when it closes. nullptr when none is
// registered or it could not be made.
QWidget* open(int tipoCertificado, Kind kind, const Preparation& prepare = {});
// Opens the window application-modal (set before it shows) and returns once
// it has gone; false when it could not be opened.
bool openModal(int tipoCertificado, Kind kind);
// The window that open() last returned for the entry, while it is still
// alive; nullptr otherwise. Lets a window find the one it works beside (the
// technician chooser finds the data form it holds back).
QWidget* current(int tipoCertificado, Kind kind);
// Removes every entry (tests).
void clear();

} // namespace WindowRegistry
