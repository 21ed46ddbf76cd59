#include "shell/update/cFTP.h"

#include "common/AtomicFile.h"
#include "shell/online/ConfiguracioInstallacio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The window is told that the server is silent once it has been for this
// long, and then every second, until bytes come again or the wait ends.
constexpr qint64 SilenceShownSeconds = 2;
constexpr int SilenceCheckMs = 250;
// The progress is told about this many times over a transfer, and at least
// this often: every report repaints the owner's window, which costs as much
// as some hundred kilobytes take to arrive over a fast connection.
constexpr qint64 ProgressReports = 20;
constexpr qint64 ProgressIntervalMs = 100;
constexpr long DownloadBuffer = 512 * 1024;

bool curlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// What the write callback of a download needs. The progress goes by whole
// blocks: the first block, then every block of a small file and a step of
// whole blocks of a larger one. The bytes received so far are told as soon
// as the first come, and then whenever a step takes long to come: over a slow
// line the window shows the download moving long before a block is whole.
class Transfer {
public:
    Transfer(cFTP* owner, AtomicFile* file, qint64 total)
        : m_owner(owner), m_file(file), m_total(total),
          m_step(qMax<qint64>(1, total / ProgressReports / cFTP::BlockSize) * cFTP::BlockSize),
          m_nextMark(cFTP::BlockSize) {
        m_sinceReport.start();
    }

    qint64 received() const { return m_received; }
    qint64 total() const { return m_total; }
    bool tooLong() const { return m_tooLong; }

    size_t write(const char* data, qint64 bytes) {
        if (m_received + bytes > m_total) {
            m_tooLong = true; // more than the size the server announced
            return 0;
        }
        if (m_file->write(data, bytes) != bytes)
            return 0;
        m_received += bytes;
        bool told = false;
        while (m_received >= m_nextMark) {
            report(m_nextMark);
            m_nextMark = (m_nextMark / m_step + 1) * m_step;
            told = true;
        }
        if (!told && m_received > m_told &&
            (m_told == 0 || m_sinceReport.elapsed() >= ProgressIntervalMs))
            report(m_received);
        return static_cast<size_t>(bytes);
    }

private:
    // Each report repaints the owner's window.
    void report(qint64 mark) {
        emit m_owner->FileTransferProgress(mark, m_total);
        m_told = mark;
        m_sinceReport.restart();
    }

    cFTP* m_owner;
    AtomicFile* m_file;
    qint64 m_total;
    qint64 m_step;
    qint64 m_nextMark;
    qint64 m_received = 0;
    qint64 m_told = 0;
    bool m_tooLong = false;
    QElapsedTimer m_sinceReport;
};

size_t writeBlock(char* data, size_t size, size_t count, void* user) {
    return static_cast<Transfer*>(user)->write(data, static_cast<qint64>(size * count));
}

// How long the server has been silent in the exchange that runs: the
// exchange's thread notes every byte of the file that comes and gives up
// when none has come for the whole wait; the owner's thread reads it to tell
// the window.
class Silenci {
public:
    void start(qint64 limitMs) {
        m_limitMs = limitMs;
        m_received = 0;
        m_gaveUp = false;
        m_lastByteMs = 0;
        m_clock.start();
    }
    qint64 silentMs() const { return m_clock.elapsed() - m_lastByteMs.load(); }
    bool gaveUp() const { return m_gaveUp; }

    // True when the exchange must end: nothing came for the whole wait.
    bool tooLong(curl_off_t received) {
        if (received != m_received) {
            m_received = received;
            m_lastByteMs = m_clock.elapsed();
            return false;
        }
        m_gaveUp = silentMs() >= m_limitMs;
        return m_gaveUp;
    }

private:
    QElapsedTimer m_clock;
    std::atomic<qint64> m_lastByteMs{0};
    qint64 m_limitMs = 0;
    curl_off_t m_received = 0;
    bool m_gaveUp = false;
};

// What went wrong with the server, for a libcurl code.
QString motiuConnexio(int code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("no es troba el servidor");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("el servidor no accepta la connexió");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("el servidor no respon");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("el servidor no accepta l'usuari o la contrasenya");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("el servidor no ofereix una connexió xifrada");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("el certificat del servidor no és de confiança");
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("no es pot llegir el fitxer de certificats de la instal·lació");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("la connexió xifrada no s'ha pogut establir");
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QStringLiteral("el servidor no el té o no hi dona accés");
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
        return QStringLiteral("el servidor no obre la connexió de dades");
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("la connexió s'ha tallat");
    case CURLE_FAILED_INIT:
        return QStringLiteral("no es pot carregar la biblioteca de connexions (libcurl)");
    default:
        return QStringLiteral("error de connexió número %1").arg(code);
    }
}

// Why a download did not end whole: the local file's failure when there was
// one, else what the server or the connection did.
QString motiuDescarrega(const QString& remote, const QString& errorFitxer, const Transfer& transfer,
                        int code) {
    if (!errorFitxer.isEmpty())
        return errorFitxer;
    if (transfer.tooLong())
        return QStringLiteral("El servidor de les actualitzacions ha enviat el fitxer %1 més llarg "
                              "del que havia dit.")
            .arg(remote);
    const QString interrompuda =
        QStringLiteral("La descàrrega del fitxer %1 s'ha interromput: %2.");
    if (code != CURLE_OK)
        return interrompuda.arg(remote, motiuConnexio(code));
    const QLocale catala(QLocale::Catalan, QLocale::Spain);
    return interrompuda.arg(
        remote, QStringLiteral("se n'han rebut %1 bytes de %2")
                    .arg(catala.toString(transfer.received()), catala.toString(transfer.total())));
}

QString segmentsOf(const QString& path) {
    QStringList encoded;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(part));
    return encoded.join(QLatin1Char('/'));
}

} // namespace

struct cFTP::Curl {
    explicit Curl(const std::atomic<bool>& stop) : aturada(stop) {}
    ~Curl() {
        if (handle)
            curl_easy_cleanup(handle);
    }
    Curl(const Curl&) = delete;
    Curl& operator=(const Curl&) = delete;

    // libcurl calls this about once a second while the file's bytes are
    // awaited, and more often while they come; a silent control connection
    // is ended by the server response wait, which is as long. It also ends
    // a stopped exchange that the shut connections have not ended yet.
    static int progress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
        auto* self = static_cast<Curl*>(user);
        return self->aturada || self->silenci.tooLong(received) ? 1 : 0;
    }

    // The exchange's sockets are made and closed here, so that a stop can
    // shut them from the owner's thread: the exchange then wakes at once,
    // where the progress callback may come only a second later. No socket is
    // made once the client is stopped.
    static curl_socket_t obrir(void* user, curlsocktype, curl_sockaddr* address) {
        auto* self = static_cast<Curl*>(user);
        const std::lock_guard lock(self->socketsMutex);
        if (self->aturada)
            return CURL_SOCKET_BAD;
        const curl_socket_t fd =
            ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        if (fd != CURL_SOCKET_BAD)
            self->sockets.push_back(fd);
        return fd;
    }
    static int tancar(void* user, curl_socket_t fd) {
        auto* self = static_cast<Curl*>(user);
        const std::lock_guard lock(self->socketsMutex);
        std::erase(self->sockets, fd);
        return ::close(fd);
    }
    // Ends every connection of the exchange: libcurl finds them closed at its
    // next look. The descriptors stay libcurl's, which closes them.
    void tallar() {
        const std::lock_guard lock(socketsMutex);
        for (const curl_socket_t fd : sockets)
            ::shutdown(fd, SHUT_RDWR);
    }

    CURL* handle = nullptr;
    const std::atomic<bool>& aturada;
    Silenci silenci;
    qint64 waitMs = 0;
    std::mutex socketsMutex;
    std::vector<curl_socket_t> sockets;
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

void cFTP::esperant(qint64 seconds) {
    const qint64 limit = m_curl->waitMs / 1000;
    if (Idioma == QLatin1String("cat"))
        emit EstatFTP(QStringLiteral(" Esperant el servidor ... %1 s sense resposta (màxim %2 s)")
                          .arg(seconds)
                          .arg(limit));
    else if (Idioma == QLatin1String("esp"))
        emit EstatFTP(QStringLiteral(" Esperando al servidor ... %1 s sin respuesta (máximo %2 s)")
                          .arg(seconds)
                          .arg(limit));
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
    // One wait bounds every silence of the server: an answer of the
    // control connection, or the next bytes of the file.
    const int wait = ConfiguracioInstallacio::tempsEsperaActualitzacio();
    m_curl->waitMs = qint64(wait) * 1000;
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(wait));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Curl::progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, m_curl.get());
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &Curl::obrir);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, m_curl.get());
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &Curl::tancar);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, m_curl.get());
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
    return perform();
}

int cFTP::perform() {
    CURL* curl = m_curl->handle;
    Silenci& silenci = m_curl->silenci;
    silenci.start(m_curl->waitMs);
    QCoreApplication* app = QCoreApplication::instance();
    if (m_aturada) {
        m_lastCode = CURLE_ABORTED_BY_CALLBACK;
    } else if (!app || QThread::currentThread() != app->thread()) {
        m_lastCode = curl_easy_perform(curl);
    } else {
        // The exchange runs on a thread of its own while the windows go on
        // painting and answering; the window is told while the server is
        // silent. The transfer's reports reach it in order, all before the
        // exchange's end.
        int code = CURLE_OK;
        QEventLoop loop;
        const std::unique_ptr<QThread> exchange(
            QThread::create([curl, &code] { code = curl_easy_perform(curl); }));
        connect(exchange.get(), &QThread::finished, &loop, &QEventLoop::quit);
        QTimer watch;
        qint64 told = 0;
        connect(&watch, &QTimer::timeout, &loop, [&] {
            const qint64 seconds = silenci.silentMs() / 1000;
            if (seconds < SilenceShownSeconds) {
                told = 0;
            } else if (seconds != told) {
                told = seconds;
                esperant(seconds);
            }
        });
        exchange->start();
        watch.start(SilenceCheckMs);
        loop.exec();
        exchange->wait();
        m_lastCode = code;
    }
    // A stopped exchange failed for the stop, whatever it came to before.
    if (m_aturada)
        m_lastCode = CURLE_ABORTED_BY_CALLBACK;
    else if (m_lastCode == CURLE_ABORTED_BY_CALLBACK && silenci.gaveUp())
        m_lastCode = CURLE_OPERATION_TIMEDOUT;
    return m_lastCode;
}

bool cFTP::fallar(const QString& motiu) {
    m_motiu = m_aturada ? QStringLiteral("S'ha aturat la connexió amb el servidor de les "
                                         "actualitzacions.")
                        : motiu;
    return false;
}

void cFTP::aturar() {
    m_aturada = true;
    if (m_curl)
        m_curl->tallar();
}

QString cFTP::motiuMidaMaxima(qint64 mida) {
    const qint64 maxima = ConfiguracioInstallacio::midaMaximaArxiu();
    if (mida <= maxima)
        return {};
    const QLocale catala(QLocale::Catalan, QLocale::Spain);
    constexpr double MB = 1024.0 * 1024.0;
    return QStringLiteral("L'actualització és més gran que la mida màxima acceptada: fa %1 bytes "
                          "(%2 MB) i el màxim és %3 MB (%4 bytes).")
        .arg(catala.toString(mida), catala.toString(mida / MB, 'f', 2),
             catala.toString(maxima / MB, 'f', maxima % (1024 * 1024) == 0 ? 0 : 2),
             catala.toString(maxima));
}

void cFTP::CloseConnection() {
    estat(Estat::Tancant);
    m_curl.reset();
    m_folder.clear();
}

bool cFTP::OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword) {
    estat(Estat::Connectant);
    m_motiu.clear();
    if (m_curl)
        m_curl.reset();
    m_folder.clear();
    if (sServer.trimmed().isEmpty())
        return fallar(QStringLiteral("No hi ha cap servidor de les actualitzacions configurat."));
    const QString noConnecta = QStringLiteral("No s'ha pogut connectar amb el servidor de les "
                                              "actualitzacions: %1.");
    if (!curlReady())
        return fallar(noConnecta.arg(motiuConnexio(CURLE_FAILED_INIT)));
    m_server = sServer;
    m_user = sUser;
    m_password = sPassword;
    m_curl = std::make_unique<Curl>(m_aturada);
    m_curl->handle = curl_easy_init();
    if (!m_curl->handle) {
        m_curl.reset();
        return fallar(noConnecta.arg(motiuConnexio(CURLE_FAILED_INIT)));
    }
    configureSession();
    // Logging in on the server's first folder proves the connection; the
    // control connection stays open for the operations that follow.
    if (performNoBody(urlOf(QString(), true)) != CURLE_OK) {
        m_curl.reset();
        return fallar(noConnecta.arg(motiuConnexio(m_lastCode)));
    }
    return true;
}

bool cFTP::SetFTPDirectory(const QString& sDir) {
    estat(Estat::Preparant);
    m_motiu.clear();
    if (!m_curl)
        return fallar(QStringLiteral("No hi ha connexió amb el servidor de les actualitzacions."));
    const QString target =
        sDir.startsWith(QLatin1Char('/')) ? sDir : m_folder + QLatin1Char('/') + sDir;
    if (performNoBody(urlOf(target, true)) != CURLE_OK)
        return fallar(QStringLiteral("No es pot obrir la carpeta %1 del servidor de les "
                                     "actualitzacions: %2.")
                          .arg(sDir, motiuConnexio(m_lastCode)));
    m_folder = target;
    return true;
}

qint64 cFTP::GetFTPFileSize(const QString& sFile) {
    estat(Estat::Mida);
    m_motiu.clear();
    if (!m_curl) {
        fallar(QStringLiteral("No hi ha connexió amb el servidor de les actualitzacions."));
        return -2;
    }
    const int code = performNoBody(urlOf(m_folder + QLatin1Char('/') + sFile, false));
    if (code == CURLE_REMOTE_FILE_NOT_FOUND) {
        fallar(QStringLiteral("El servidor de les actualitzacions no té el fitxer %1.").arg(sFile));
        return -1;
    }
    const QString noMida =
        QStringLiteral("No es pot saber la mida del fitxer %1 del servidor de les "
                       "actualitzacions: %2.");
    if (code != CURLE_OK) {
        fallar(noMida.arg(sFile, motiuConnexio(code)));
        return -2;
    }
    curl_off_t size = -1;
    if (curl_easy_getinfo(m_curl->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) != CURLE_OK ||
        size < 0) {
        fallar(noMida.arg(sFile, QStringLiteral("el servidor no la diu")));
        return -2;
    }
    return static_cast<qint64>(size);
}

bool cFTP::FTPDownloadFile(QString& sLocal, QString& sRemote) {
    m_motiu.clear();
    m_massaGran = false;
    sLocal = sLocal.trimmed();
    sRemote = sRemote.trimmed();
    if (sLocal.isEmpty() || sRemote.isEmpty())
        return fallar(QStringLiteral("No s'ha dit quin fitxer cal baixar ni on."));
    // The connection that learns the size closes after it, while the server
    // answers: the download gets a connection of its own, and when the
    // server stops answering during it, that one is dropped without the
    // QUIT a dead server would let wait, and no other is left to close.
    // (On a connection it reuses, libcurl 7.88 also starts the data
    // connection only when its one-second wait for the control connection
    // runs out.)
    if (m_curl)
        curl_easy_setopt(m_curl->handle, CURLOPT_FORBID_REUSE, 1L);
    const qint64 size = GetFTPFileSize(sRemote);
    if (m_curl)
        curl_easy_setopt(m_curl->handle, CURLOPT_FORBID_REUSE, 0L);
    if (size < 0)
        return false;
    if (size == 0)
        return fallar(QStringLiteral("El fitxer %1 del servidor de les actualitzacions és buit.")
                          .arg(sRemote));
    // A file larger than any update is refused before a byte comes; the bytes
    // go straight to disk, never all into memory.
    const QString massaGran = motiuMidaMaxima(size);
    if (!massaGran.isEmpty()) {
        m_massaGran = true;
        return fallar(massaGran);
    }

    // Said once the size is known, as the first bytes are asked for: from
    // here on the status line tells the download.
    estat(Estat::Descarrega);
    // The update reads the file back at once and removes it: it need not
    // wait for the disk.
    AtomicFile file(sLocal);
    file.setScratch(true);
    if (!file.open())
        return fallar(file.errorText());
    Transfer transfer(this, &file, size);
    CURL* curl = m_curl->handle;
    const QByteArray url = urlOf(m_folder + QLatin1Char('/') + sRemote, false);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBlock);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // The bytes come in pieces of half a megabyte rather than 16 KB: fewer
    // calls and writes.
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, DownloadBuffer);
    perform();
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    if (m_lastCode != CURLE_OK || transfer.received() != size) {
        file.discard();
        return fallar(motiuDescarrega(sRemote, file.errorText(), transfer, m_lastCode));
    }
    // The last, partial block; the final report always names the whole size.
    emit FileTransferProgress(size, size);
    QCoreApplication::processEvents();
    // Stopped while the window took that in: the whole file goes all the same.
    if (m_aturada) {
        file.discard();
        return fallar({});
    }
    if (!file.commit())
        return fallar(file.errorText());
    CloseConnection();
    return true;
}
