#pragma once

#include <QString>

// Settings of vesk.ini that name Internet addresses; the installation sets
// them, the defaults below keep a fresh installation off the network.
//   [INTERNET] Comprovacio  the Internet-check address (default http://127.0.0.1)
//   [INTERNET] Portal       host of the declaration portal (default
//                           canalempresa.gencat.cat)
namespace InternetSettings {
inline constexpr char kSection[] = "INTERNET";
inline constexpr char kCheckKey[] = "Comprovacio";
inline constexpr char kPortalKey[] = "Portal";
inline constexpr char kDefaultCheckAddress[] = "http://127.0.0.1";
inline constexpr char kDefaultPortalHost[] = "canalempresa.gencat.cat";
} // namespace InternetSettings

// The settings file in use: FitxerINI once the start-up set it, otherwise the
// program folder's vesk.ini.
QString FitxerINIActual();

// The Internet-check address every caller of HayConexionInternet passes.
QString DireccionComprobacionInternet();

// The declaration portal's host name.
QString HostPortalDeclaraciones();

// Puts "http://" in front of an address that names no scheme; an address with
// a scheme ("http://", "HTTPS://", ...) is left as it is.
QString ConEsquemaHttp(const QString& address);

// True when a connection to the address can be made within a few seconds.
// The address gets "http://" in front when it names no scheme (in the
// caller's variable, as callers may show it).
bool HayConexionInternet(QString& address);
bool HayConexionInternet();

// Seconds a connection attempt may take before the check answers False.
inline constexpr int kInternetCheckSeconds = 5;
