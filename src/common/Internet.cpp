#include "common/Internet.h"

#include "common/ProgramFolder.h"
#include "common/SystemRoutines.h"

#include <QRegularExpression>

#include <curl/curl.h>

#include <memory>

QString FitxerINIActual() {
    return FitxerINI.isEmpty() ? ProgramFolder::file(QStringLiteral("vesk.ini")) : FitxerINI;
}

QString DireccionComprobacionInternet() {
    using namespace InternetSettings;
    return LeerINI(FitxerINIActual(), QLatin1String(kSection), QLatin1String(kCheckKey),
                   QLatin1String(kDefaultCheckAddress))
        .trimmed();
}

QString HostPortalDeclaraciones() {
    using namespace InternetSettings;
    return LeerINI(FitxerINIActual(), QLatin1String(kSection), QLatin1String(kPortalKey),
                   QLatin1String(kDefaultPortalHost))
        .trimmed();
}

QString ConEsquemaHttp(const QString& address) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (scheme.match(address).hasMatch())
        return address;
    return QStringLiteral("http://") + address;
}

bool HayConexionInternet(QString& address) {
    address = ConEsquemaHttp(address);
    if (address == QStringLiteral("http://"))
        return false;
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!curlReady)
        return false;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   &curl_easy_cleanup);
    if (!curl)
        return false;
    const QByteArray url = address.toUtf8();
    // A connection (and, for a secure address, its handshake) is the test;
    // nothing is sent or fetched.
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, static_cast<long>(kInternetCheckSeconds));
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, static_cast<long>(kInternetCheckSeconds));
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    return curl_easy_perform(curl.get()) == CURLE_OK;
}

bool HayConexionInternet() {
    QString address = DireccionComprobacionInternet();
    return HayConexionInternet(address);
}
