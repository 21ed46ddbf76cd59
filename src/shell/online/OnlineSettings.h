#pragma once

#include <QString>

#include <array>

// The online endpoints of this run, filled once by AbrirCamino: index 0 is the
// primary endpoint, 1 the fallback (2 is never used).
using OnlineSlots = std::array<QString, 3>;

inline OnlineSlots RutaMYSQL;
inline OnlineSlots UsuarioMYSQL;
inline OnlineSlots PasswordMYSQL;
inline OnlineSlots BaseDatosMYSQL;
// The ODBC connection strings of the two database endpoints; empty when that
// endpoint is incomplete.
inline OnlineSlots ConexionesOnline;
inline OnlineSlots RutaFTP;
inline OnlineSlots RutaClientesFTP;
inline OnlineSlots RutaDescargasFTP;
inline OnlineSlots UsuarioFTP;
inline OnlineSlots PasswordFTP;

// The driver name under which the ODBC driver is registered; the connection
// strings name it.
inline const QString NombreDriverOdbc = QStringLiteral("KVLSQL ODBC 5.1 Driver");
