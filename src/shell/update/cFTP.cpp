#include "shell/update/cFTP.h"

#include "common/AtomicFile.h"
#include "shell/online/ConfiguracioInstallacio.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUrl>

#include <curl/curl.h>

namespace {

constexpr long ServerResponseSeconds = 30;
// A transfer slower than one byte a second for this long counts as broken.
constexpr long StalledSeconds = 30;

bool curlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// What the write callback of a download needs.
struct Transfer {
    cFTP* owner;
    AtomicFile* file;
    qint64 total;
    qint64 received = 0;
    qint64 nextMark = cFTP::BlockSize;
};

size_t writeBlock(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const qint64 bytes = static_cast<qint64>(size * count);
    if (transfer->received + bytes > transfer->total)
        return 0; // more than the size the server announced: refuse it
    if (transfer->file->write(data, bytes) != bytes)
        return 0;
    transfer->received += bytes;
    // Progress goes by whole blocks; the owner's windows repaint between them.
    while (transfer->received >= transfer->nextMark) {
        emit transfer->owner->FileTransferProgress(transfer->nextMark, transfer->total);
        QCoreApplication::processEvents();
        transfer->nextMark += cFTP::BlockSize;
    }
    return size * count;
}

QString segmentsOf(const QString& path) {
    QStringList encoded;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(part));
    return encoded.join(QLatin1Char('/'));
}

} // namespace

struct cFTP::Curl {
    CURL* handle = nullptr;
    ~Curl() {
        if (handle)
            curl_easy_cleanup(handle);
    }
};

cFTP::cFTP(QObject* parent) : QObject(parent) {
    // Raised before the owner can connect to it, so nobody sees it; kept so
    // that the client tells every step of its life.
    estat(Estat::Inicialitzant);
}

cFTP::~cFTP() = default;

void cFTP::estat(Estat which) {
    static const char* const catala[] = {
        " Inicialitzant servei ...", " Connectant al servidor ...", " Preparant la descàrrega ...",
        " Comprovant mida ...",      " Iniciant la descàrrega ...", " Tancant connexió ..."};
    static const char* const castella[] = {
        " Inicializando servicio ...", " Conectando al servidor ...", " Preparando la descarga ...",
        " Comprobando tamaño ...",     " Iniciando la descarga ...",  " Cerrando conexión ..."};
    const auto index = static_cast<int>(which);
    if (Idioma == QLatin1String("cat"))
        emit EstatFTP(QString::fromUtf8(catala[index]));
    else if (Idioma == QLatin1String("esp"))
        emit EstatFTP(QString::fromUtf8(castella[index]));
}

QByteArray cFTP::urlOf(const QString& path, bool folder) const {
    QString server = m_server.trimmed();
    if (!server.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive))
        server.prepend(QLatin1String("ftp://"));
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    // A path from the server's root starts with an encoded "/"; any other is
    // relative to the folder the login leads to.
    QString url = server + QLatin1Char('/');
    if (path.startsWith(QLatin1Char('/')))
        url += QLatin1String("%2F");
    url += segmentsOf(path);
    if (folder && !url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url.toUtf8();
}

void cFTP::configureSession() {
    CURL* curl = m_curl->handle;
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "");
    curl_easy_setopt(curl, CURLOPT_USERNAME, m_user.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, m_password.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT,
                     static_cast<long>(ConfiguracioInstallacio::tempsEsperaOnline()));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, ServerResponseSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, StalledSeconds);
    // Passive mode (no PORT) and image (binary) transfers.
    curl_easy_setopt(curl, CURLOPT_FTPPORT, nullptr);
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     ConfiguracioInstallacio::permetFtpSenseXifrar()
                         ? static_cast<long>(CURLUSESSL_TRY)
                         : static_cast<long>(CURLUSESSL_ALL));
    const QString certificats = ConfiguracioInstallacio::certificatsFtp();
    if (!certificats.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, certificats.toUtf8().constData());
}

int cFTP::performNoBody(const QByteArray& url) {
    CURL* curl = m_curl->handle;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    m_lastCode = curl_easy_perform(curl);
    return m_lastCode;
}

void cFTP::CloseConnection() {
    estat(Estat::Tancant);
    m_curl.reset();
    m_folder.clear();
}

bool cFTP::OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword) {
    estat(Estat::Connectant);
    if (m_curl)
        m_curl.reset();
    m_folder.clear();
    if (!curlReady() || sServer.trimmed().isEmpty())
        return false;
    m_server = sServer;
    m_user = sUser;
    m_password = sPassword;
    m_curl = std::make_unique<Curl>();
    m_curl->handle = curl_easy_init();
    if (!m_curl->handle) {
        m_curl.reset();
        return false;
    }
    configureSession();
    // Logging in on the server's first folder proves the connection; the
    // control connection stays open for the operations that follow.
    if (performNoBody(urlOf(QString(), true)) != CURLE_OK) {
        m_curl.reset();
        return false;
    }
    return true;
}

bool cFTP::SetFTPDirectory(const QString& sDir) {
    estat(Estat::Preparant);
    if (!m_curl)
        return false;
    const QString target =
        sDir.startsWith(QLatin1Char('/')) ? sDir : m_folder + QLatin1Char('/') + sDir;
    if (performNoBody(urlOf(target, true)) != CURLE_OK)
        return false;
    m_folder = target;
    return true;
}

qint64 cFTP::GetFTPFileSize(const QString& sFile) {
    estat(Estat::Mida);
    if (!m_curl)
        return -2;
    const int code = performNoBody(urlOf(m_folder + QLatin1Char('/') + sFile, false));
    if (code == CURLE_REMOTE_FILE_NOT_FOUND)
        return -1;
    if (code != CURLE_OK)
        return -2;
    curl_off_t size = -1;
    if (curl_easy_getinfo(m_curl->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) != CURLE_OK ||
        size < 0)
        return -2;
    return static_cast<qint64>(size);
}

bool cFTP::FTPDownloadFile(QString& sLocal, QString& sRemote) {
    estat(Estat::Descarrega);
    sLocal = sLocal.trimmed();
    sRemote = sRemote.trimmed();
    if (sLocal.isEmpty() || sRemote.isEmpty())
        return false;
    const qint64 size = GetFTPFileSize(sRemote);
    // A file larger than any update is refused before a byte comes; the bytes
    // go straight to disk, never all into memory.
    if (size < 1 || size > ConfiguracioInstallacio::midaMaximaArxiu())
        return false;

    AtomicFile file(sLocal);
    if (!file.open())
        return false;
    Transfer transfer{this, &file, size};
    CURL* curl = m_curl->handle;
    const QByteArray url = urlOf(m_folder + QLatin1Char('/') + sRemote, false);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBlock);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    m_lastCode = curl_easy_perform(curl);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    if (m_lastCode != CURLE_OK || transfer.received != size) {
        file.discard();
        return false;
    }
    // The last, partial block; the final report always names the whole size.
    emit FileTransferProgress(size, size);
    QCoreApplication::processEvents();
    if (!file.commit())
        return false;
    CloseConnection();
    return true;
}
