#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

// The language of the FTP client's status texts: "cat" or "esp"; any other
// value silences them.
inline QString Idioma;

// A small FTP client: connects to a server, changes to a folder, learns the
// size of a remote file and downloads it, telling its owner what it does
// through two signals. Transfers are passive and binary. The session is
// encrypted (FTPS) when the server offers it; a server that does not is used
// only when the installation allows plain FTP. Each exchange with the server
// runs on a thread of its own while the caller's windows go on; a server
// silent for the installation's update wait (an answer, or more of the file)
// ends the operation with "el servidor no respon", and while it is silent
// the status text says how long it has been. The owner may stop the client
// at any moment (aturar).
class cFTP : public QObject {
    Q_OBJECT
public:
    static constexpr int BlockSize = 255;

    explicit cFTP(QObject* parent = nullptr);
    ~cFTP() override;
    cFTP(const cFTP&) = delete;
    cFTP& operator=(const cFTP&) = delete;

    void CloseConnection();
    // Connects and logs in; true when the server accepted the user. A
    // connection already open is closed first.
    bool OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword);
    // Downloads the remote file of the current folder into sLocal (both names
    // are trimmed in the caller's variables). The file is written under a
    // temporary name and takes its own name only when complete, so a broken
    // transfer leaves no half file. A file larger than the installation's
    // update limit is refused. Closes the connection on success.
    bool FTPDownloadFile(QString& sLocal, QString& sRemote);
    // True when the server's folder was changed.
    bool SetFTPDirectory(const QString& sDir);
    // The size in bytes; -1 when the file is not there, -2 on another failure.
    qint64 GetFTPFileSize(const QString& sFile);

    // Stops the exchange that runs and refuses every later one: its
    // connections are shut at once, so the exchange ends within moments
    // whatever the server does, a download in progress leaves no file, and
    // the operation fails (aturada()). Called on the owner's thread, from its
    // windows, while an operation waits for the server.
    void aturar();
    // True once aturar() was called.
    bool aturada() const { return m_aturada; }

    // The libcurl code of the last failed operation, for the logs and tests.
    int lastCurlCode() const { return m_lastCode; }
    // Why the last operation failed, in a sentence for the user; empty after
    // one that succeeded.
    const QString& motiu() const { return m_motiu; }
    // True when the last download was refused for the size of the remote
    // file, over the installation's update limit.
    bool massaGran() const { return m_massaGran; }

    // Why a remote file of `mida` bytes is refused: it is larger than the
    // installation's update limit (both sizes said). Empty when it is not.
    static QString motiuMidaMaxima(qint64 mida);

signals:
    void FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);
    void EstatFTP(const QString& text);

private:
    enum class Estat { Inicialitzant, Connectant, Preparant, Mida, Descarrega, Tancant };
    void estat(Estat which);
    // Tells that the server has been silent for this many seconds.
    void esperant(qint64 seconds);
    // Runs the exchange set on the handle; its libcurl code, also kept.
    int perform();
    QByteArray urlOf(const QString& path, bool folder) const;
    void configureSession();
    int performNoBody(const QByteArray& url);
    // Fails the operation with this reason, or with the stop's when the
    // owner stopped the client.
    bool fallar(const QString& motiu);

    struct Curl;
    std::unique_ptr<Curl> m_curl;
    QString m_server;
    QString m_user;
    QString m_password;
    QString m_folder;
    int m_lastCode = 0;
    QString m_motiu;
    bool m_massaGran = false;
    std::atomic<bool> m_aturada{false};
};
