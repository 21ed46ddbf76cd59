// The program's definitions of the few libcurl functions it calls, loading
// libcurl (and the two dozen libraries it needs) the first time one of them
// is called: only the FTP client and a check of a secure or proxied address
// use it, so a start does not pay for loading it. Without the library every
// call fails as curl itself fails: no handle, or CURLE_FAILED_INIT.
// The typed wrappers of curl's header would stand for the definitions below.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <QLibrary>

#include <cstdarg>

namespace {

struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    bool ok = false;
};

const Curl& curl() {
    static const Curl loaded = [] {
        Curl c;
        QLibrary library(QStringLiteral("curl"), 4);
        if (!library.load()) {
            qWarning("%s", qUtf8Printable(library.errorString()));
            return c;
        }
        c.globalInit = reinterpret_cast<decltype(c.globalInit)>(library.resolve("curl_global_init"));
        c.easyInit = reinterpret_cast<decltype(c.easyInit)>(library.resolve("curl_easy_init"));
        c.easySetopt = reinterpret_cast<decltype(c.easySetopt)>(library.resolve("curl_easy_setopt"));
        c.easyPerform =
            reinterpret_cast<decltype(c.easyPerform)>(library.resolve("curl_easy_perform"));
        c.easyCleanup =
            reinterpret_cast<decltype(c.easyCleanup)>(library.resolve("curl_easy_cleanup"));
        c.easyGetinfo =
            reinterpret_cast<decltype(c.easyGetinfo)>(library.resolve("curl_easy_getinfo"));
        c.ok = c.globalInit && c.easyInit && c.easySetopt && c.easyPerform && c.easyCleanup &&
               c.easyGetinfo;
        return c;
    }();
    return loaded;
}

} // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    return curl().ok ? curl().globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    return curl().ok ? curl().easyInit() : nullptr;
}

// Every option takes one argument, whose type its number tells (as curl's
// own headers sort them): a long, a pointer (data, callback or blob) or a
// curl_off_t.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    if (!curl().ok)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = curl().easySetopt(handle, option, va_arg(args, long));
    } else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB) {
        result = curl().easySetopt(handle, option, va_arg(args, curl_off_t));
    } else {
        result = curl().easySetopt(handle, option, va_arg(args, void*));
    }
    va_end(args);
    return result;
}

CURLcode curl_easy_perform(CURL* handle) {
    return curl().ok ? curl().easyPerform(handle) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL* handle) {
    if (curl().ok)
        curl().easyCleanup(handle);
}

// Every piece of information is written through one pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    if (!curl().ok)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* target = va_arg(args, void*);
    va_end(args);
    return curl().easyGetinfo(handle, info, target);
}

} // extern "C"
