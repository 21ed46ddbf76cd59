#pragma once

// A throw-away MariaDB server for one test: its own data folder and socket
// in a temporary folder, listening on port 3306 of a loopback address of its
// own (127.x.y.z), so that several copies of the suite can run at once and
// the connection strings need no port. started() is false, with the reason
// in error(), when it could not start; the test must then fail.

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

class MariaDbServer {
public:
    MariaDbServer() {
        const QString data = m_dir.filePath(QStringLiteral("data"));
        if (!run(QStringLiteral("mariadb-install-db"),
                 {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + data,
                  QStringLiteral("--user=root"), QStringLiteral("--skip-test-db"),
                  QStringLiteral("--auth-root-authentication-method=normal")},
                 {}, 180000))
            return;
        for (int attempt = 0; attempt < 5 && m_address.isEmpty(); ++attempt)
            arrencar(data, direccioLoopback());
    }

    ~MariaDbServer() {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(30000)) {
            m_server.kill();
            m_server.waitForFinished(10000);
        }
    }

    bool started() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }
    QString error() const { return m_error; }

    // Runs SQL as the server's administrator; false with error() on failure.
    bool sql(const QString& statements) {
        return run(QStringLiteral("mariadb"),
                   {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + socket(),
                    QStringLiteral("-uroot")},
                   statements.toUtf8(), 60000);
    }

    // A loopback address of the 127.0.0.0/8 block other than 127.0.0.1.
    static QString direccioLoopback() {
        auto* random = QRandomGenerator::global();
        return QStringLiteral("127.%1.%2.%3")
            .arg(random->bounded(1, 255))
            .arg(random->bounded(1, 255))
            .arg(random->bounded(2, 255));
    }

private:
    QString socket() const { return m_dir.filePath(QStringLiteral("s.sock")); }

    void arrencar(const QString& data, const QString& address) {
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.setStandardOutputFile(m_dir.filePath(QStringLiteral("server.log")));
        // The server lives in /usr/sbin, which a plain user's PATH may lack.
        QString program = QStandardPaths::findExecutable(QStringLiteral("mariadbd"));
        if (program.isEmpty())
            program = QStandardPaths::findExecutable(QStringLiteral("mariadbd"),
                                                     {QStringLiteral("/usr/sbin")});
        m_server.start(program.isEmpty() ? QStringLiteral("mariadbd") : program,
                       {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + data,
                        QStringLiteral("--socket=") + socket(), QStringLiteral("--port=3306"),
                        QStringLiteral("--bind-address=") + address, QStringLiteral("--user=root"),
                        QStringLiteral("--skip-log-bin"), QStringLiteral("--skip-name-resolve"),
                        QStringLiteral("--innodb-buffer-pool-size=16M"),
                        QStringLiteral("--pid-file=") + m_dir.filePath(QStringLiteral("pid"))});
        if (!m_server.waitForStarted(30000)) {
            m_error = m_server.errorString();
            return;
        }
        for (int i = 0; i < 240 && m_server.state() == QProcess::Running; ++i) {
            if (QFile::exists(socket()) && sql(QStringLiteral("SELECT 1;"))) {
                m_address = address;
                return;
            }
            QThread::msleep(250);
        }
        QFile log(m_dir.filePath(QStringLiteral("server.log")));
        m_error = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000))
                                                : QStringLiteral("the server did not start");
        m_server.kill();
        m_server.waitForFinished(10000);
    }

    bool run(const QString& program, const QStringList& arguments, const QByteArray& input,
             int ms) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForStarted(30000)) {
            m_error = program + QStringLiteral(": ") + process.errorString();
            return false;
        }
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(ms) || process.exitCode() != 0) {
            m_error = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll());
            return false;
        }
        return true;
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_address;
    QString m_error;
};
