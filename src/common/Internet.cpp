/*
 * Reads the Internet-check address and the portal host from the settings file in use, and answers
 * whether a connection to an address can be made. HayConexionInternet first rewrites the caller's
 * address through ConEsquemaHttp. A plain http address that names its host by number, with no
 * proxy variable set, is tested with one non-blocking socket of its own. Every other address goes
 * to curl in connect-only mode. Both paths wait at most kInternetCheckSeconds.
 */
#include "common/Internet.h"

#include "common/ProgramFolder.h"
#include "common/SystemRoutines.h"

#include <QDeadlineTimer>
#include <QUrl>

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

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
    // An address that starts with a scheme ("letter, then letters, digits,
    // '+', '.' or '-'", then "://") keeps it.
    const auto schemeChar = [](QChar c, bool first) {
        const char16_t u = c.unicode();
        const bool letter = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
        return letter ||
               (!first && ((u >= u'0' && u <= u'9') || u == u'+' || u == u'.' || u == u'-'));
    };
    qsizetype end = 0;
    while (end < address.size() && schemeChar(address[end], end == 0))
        ++end;
    if (end > 0 && QStringView(address).mid(end).startsWith(QLatin1String("://")))
        return address;
    return QStringLiteral("http://") + address;
}

namespace {

// A plain web address that names its host by number, with no proxy in the
// environment, is tested with one connection attempt of our own: the same
// test curl makes for it, without loading curl and the libraries it needs.
// Empty when curl has to decide (a name to resolve, a secure or proxied
// address).
std::optional<bool> conexionDirecta(const QString& address) {
    // curl would route through a proxy named here, so a direct socket would test another path;
    // curl decides.
    for (const char* proxy : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        if (qEnvironmentVariableIsSet(proxy))
            return std::nullopt;
    // A malformed address or any scheme but http (https needs its handshake) is left to curl.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QByteArray host = url.host().toLatin1();
    const int port = url.port(80);
    sockaddr_storage target{};
    socklen_t length = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&target);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&target);
    // inet_pton returns 1 only for numeric text. A host name such as "localhost" fails both
    // families and goes to curl.
    if (inet_pton(AF_INET, host.constData(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<quint16>(port));
        length = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, host.constData(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<quint16>(port));
        length = sizeof(sockaddr_in6);
    } else {
        return std::nullopt;
    }
    // Non-blocking, so connect returns at once with EINPROGRESS and the wait can be bounded by the
    // deadline below.
    const int fd = ::socket(target.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // A socket that cannot be made answers false here; it does not fall back to curl.
    if (fd < 0)
        return false;
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&target), length) == 0;
    if (!connected && errno == EINPROGRESS) {
        const QDeadlineTimer deadline(kInternetCheckSeconds * 1000);
        pollfd waiting{fd, POLLOUT, 0};
        int ready = 0;
        // A poll cut short by a signal is retried with the remaining time, so the whole wait stays
        // within 5000 ms.
        do {
            ready = ::poll(&waiting, 1, static_cast<int>(deadline.remainingTime()));
        } while (ready < 0 && errno == EINTR && !deadline.hasExpired());
        int error = 0;
        socklen_t size = sizeof(error);
        // A writable socket alone is not success: SO_ERROR holds the connect result, so a refused
        // connection gives false. A poll that timed out returns 0, which gives false too.
        connected =
            ready == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    ::close(fd);
    return connected;
}

} // namespace

bool HayConexionInternet(QString& address) {
    address = ConEsquemaHttp(address);
    if (address == QStringLiteral("http://"))
        return false;
    // The condition tests only for a value, so a direct answer of false is returned and curl is
    // not tried.
    if (const std::optional<bool> direct = conexionDirecta(address))
        return *direct;
    // Runs once per process, the first time curl is needed. A failed start is kept and answers
    // false from then on.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!curlReady)
        return false;
    // The handle is freed on every return below.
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
    // Keeps curl's timeouts from using signals in the process.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    return curl_easy_perform(curl.get()) == CURLE_OK;
}

bool HayConexionInternet() {
    QString address = DireccionComprobacionInternet();
    return HayConexionInternet(address);
}
